// The print template: the sheet at 1:1 cut into windows of the paper's
// printable area, with an overlap between neighbours.  Pages are counted
// from the closed end (top right) along the guide to the feed end, then
// row by row downwards.
#pragma once

#include <vector>

#include "drawing/cut_sheet.h"
#include "drawing/drawing_options.h"

namespace zelbo {

inline constexpr double page_margin_mm = 10;
inline constexpr double page_footer_mm = 20;  // the scale bar and the page number
inline constexpr double page_overlap_mm = 15;
inline constexpr double scale_bar_mm = 100;

struct PageTile {
    int number = 1;                // 1 ...
    int column = 0, row = 0;       // 0 at the closed end, 0 at the top
    double window_left_mm = 0;     // the sheet's part on this page, sheet coordinates
    double window_right_mm = 0;
    double window_top_mm = 0;
    double window_bottom_mm = 0;
};

struct PageLayout {
    double paper_width_mm = 0;     // as the page is printed: landscape or portrait
    double paper_height_mm = 0;
    int columns = 1, rows = 1;
    std::vector<PageTile> tiles;
    std::vector<double> column_marks_x_mm;  // the middle of each overlap, sheet x
    std::vector<double> row_marks_y_mm;
};

// The paper's size in millimetres, portrait.
void paper_size_mm(PaperSize paper, double& width_mm, double& height_mm);

// The tiles of the sheet on the paper, in landscape or portrait, whichever
// needs fewer pages (landscape when equal).
PageLayout page_layout(const SheetBox& extent, PaperSize paper);

}  // namespace zelbo
