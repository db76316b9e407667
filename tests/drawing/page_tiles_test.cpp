// The print template's pages: every point of the sheet on some page, each
// page's window the paper less its margins and footer, neighbours
// overlapping by the stated overlap, and no more pages than needed.
#include <gtest/gtest.h>

#if ZELBO_HAVE_DRAWING

#include <cmath>

#include "drawing/page_tiles.h"

namespace zelbo {
namespace {

struct TileCase {
    const char* name;
    SheetBox extent;
    PaperSize paper;
};

class PageTiles : public ::testing::TestWithParam<TileCase> {};

TEST_P(PageTiles, CoverTheSheetWithOverlap) {
    const TileCase& c = GetParam();
    const PageLayout l = page_layout(c.extent, c.paper);
    ASSERT_EQ(l.tiles.size(), static_cast<std::size_t>(l.columns * l.rows));
    double w = 0, h = 0;
    paper_size_mm(c.paper, w, h);
    EXPECT_TRUE((l.paper_width_mm == w && l.paper_height_mm == h) || (l.paper_width_mm == h && l.paper_height_mm == w));
    const double window_w = l.paper_width_mm - 2 * page_margin_mm;
    const double window_h = l.paper_height_mm - 2 * page_margin_mm - page_footer_mm;
    for (const PageTile& t : l.tiles) {
        EXPECT_NEAR(t.window_right_mm - t.window_left_mm, window_w, 1e-9);
        EXPECT_NEAR(t.window_top_mm - t.window_bottom_mm, window_h, 1e-9);
        EXPECT_EQ(t.number, t.row * l.columns + t.column + 1);
        if (t.column > 0) {
            const PageTile& before = l.tiles[static_cast<std::size_t>(t.number - 2)];
            EXPECT_NEAR(before.window_left_mm - t.window_left_mm, window_w - page_overlap_mm, 1e-9);
        }
    }
    // Every point of the sheet lies on a page, away from its window's edge
    // where it is near a neighbour.
    for (double x = c.extent.min_x_mm; x <= c.extent.max_x_mm; x += (c.extent.max_x_mm - c.extent.min_x_mm) / 97) {
        for (double y = c.extent.min_y_mm; y <= c.extent.max_y_mm; y += (c.extent.max_y_mm - c.extent.min_y_mm) / 31) {
            bool on_a_page = false;
            for (const PageTile& t : l.tiles) {
                on_a_page = on_a_page || (x >= t.window_left_mm && x <= t.window_right_mm && y >= t.window_bottom_mm &&
                                          y <= t.window_top_mm);
            }
            EXPECT_TRUE(on_a_page) << x << "," << y;
        }
    }
    // One page fewer along the guide would reach no further than the
    // sheet's end (the layout keeps a few millimetres around it).
    const double length = l.tiles.front().window_right_mm - c.extent.min_x_mm;
    if (l.columns > 1) {
        EXPECT_GE(length, window_w + (l.columns - 2) * (window_w - page_overlap_mm));
    }
    EXPECT_EQ(l.column_marks_x_mm.size(), static_cast<std::size_t>(l.columns - 1));
    EXPECT_EQ(l.row_marks_y_mm.size(), static_cast<std::size_t>(l.rows - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, PageTiles,
    ::testing::Values(TileCase{"small", {-60, -40, 2, 20}, PaperSize::a4},
                      TileCase{"long", {-1320, -70, 2, 30}, PaperSize::a4},
                      TileCase{"long_letter", {-1320, -70, 2, 30}, PaperSize::letter},
                      TileCase{"tall_and_long", {-900, -420, 2, 60}, PaperSize::a4},
                      TileCase{"tall", {-150, -600, 2, 60}, PaperSize::a3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageTilesChoice, LandscapeForALongSheet) {
    const PageLayout l = page_layout({-1000, -60, 2, 30}, PaperSize::a4);
    EXPECT_EQ(l.paper_width_mm, 297);
    EXPECT_EQ(l.rows, 1);
}

}  // namespace
}  // namespace zelbo

#else

TEST(PageTiles, NeedTheDrawingLayer) { GTEST_SKIP() << "this build has no drawing layer"; }

#endif
