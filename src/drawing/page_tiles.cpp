/*
 * Splits the extent of a sheet into overlapping page windows at full size. page_layout has
 * layout_on work out both orientations and keeps one by its number of tiles. Windows and marks are
 * both set out from the top right corner of the rounded extent, in steps of a window less the
 * overlap, so a change to the step must reach both.
 */
#include "drawing/page_tiles.h"

#include <cmath>
#include <utility>

namespace zelbo {

void paper_size_mm(PaperSize paper, double& width_mm, double& height_mm) {
    switch (paper) {
        case PaperSize::a4: width_mm = 210, height_mm = 297; return;
        case PaperSize::a3: width_mm = 297, height_mm = 420; return;
        case PaperSize::letter: width_mm = 215.9, height_mm = 279.4; return;
    }
    // Reached only by a value outside the cases above, which then counts as A4.
    width_mm = 210, height_mm = 297;
}

namespace {

// Windows of `window` with `overlap` covering `length`.
int tiles_for(double length, double window) {
    if (length <= window) return 1;
    // The first window covers its full width, each further one only the part beyond the overlap.
    // For 600 mm and a window of 277 mm: 323 / 262 rounds up to 2, so 3 tiles.
    return 1 + static_cast<int>(std::ceil((length - window) / (window - page_overlap_mm)));
}

PageLayout layout_on(const SheetBox& e, double width, double height) {
    PageLayout l;
    l.paper_width_mm = width;
    l.paper_height_mm = height;
    const double window_w = width - 2 * page_margin_mm;
    const double window_h = height - 2 * page_margin_mm - page_footer_mm;
    // Whole millimetres at the sheet's right and top edge, so the windows
    // start at round positions.
    const double right = std::ceil(e.max_x_mm + 3);
    const double top = std::ceil(e.max_y_mm + 3);
    const double left = std::floor(e.min_x_mm - 3);
    const double bottom = std::floor(e.min_y_mm - 3);
    l.columns = tiles_for(right - left, window_w);
    l.rows = tiles_for(top - bottom, window_h);
    for (int c = 1; c < l.columns; ++c) {
        // On landscape A4 the second window starts at right - 262 and the first ends at right -
        // 277; the mark lies between them at right - 269.5.
        l.column_marks_x_mm.push_back(right - c * (window_w - page_overlap_mm) - page_overlap_mm / 2);
    }
    for (int r = 1; r < l.rows; ++r) {
        l.row_marks_y_mm.push_back(top - r * (window_h - page_overlap_mm) - page_overlap_mm / 2);
    }
    int number = 1;
    for (int r = 0; r < l.rows; ++r) {
        for (int c = 0; c < l.columns; ++c) {
            PageTile t;
            t.number = number++;
            t.column = c;
            t.row = r;
            t.window_right_mm = right - c * (window_w - page_overlap_mm);
            t.window_left_mm = t.window_right_mm - window_w;
            t.window_top_mm = top - r * (window_h - page_overlap_mm);
            t.window_bottom_mm = t.window_top_mm - window_h;
            l.tiles.push_back(t);
        }
    }
    return l;
}

}  // namespace

PageLayout page_layout(const SheetBox& extent, PaperSize paper) {
    double w = 0, h = 0;
    paper_size_mm(paper, w, h);
    PageLayout landscape = layout_on(extent, h, w);
    PageLayout portrait = layout_on(extent, w, h);
    return portrait.tiles.size() < landscape.tiles.size() ? std::move(portrait) : std::move(landscape);
}

}  // namespace zelbo
