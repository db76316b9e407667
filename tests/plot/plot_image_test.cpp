#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "pattern/graphics_display.h"
#include "pattern/plot_drawing.h"
#include "plot_fixture.h"
#include "support/console_fixture.h"

namespace zelbo {
namespace {

using testing::grid_text;
using testing::plot_image;
using testing::worked_plot_design;

const std::string golden_dir = std::string(ZELBO_TEST_DATA) + "/plot/golden/";

struct GoldenCase {
    const char* file;
    float phi_deg;
    float db;
    PlotColours colours;
};

TEST(PlotImage, MatchesGoldenImages) {
    const GoldenCase cases[] = {
        {"defaults.png", 0, 0, {}},
        {"negative_range.png", -90, 0, {}},
        {"depth_20.png", 0, 20, {}},
        {"colours_14_1_1.png", 0, 0, {14, 1, 1}},
    };
    for (const GoldenCase& c : cases) {
        const GraphicsFrame f = plot_image(worked_plot_design(), c.phi_deg, c.db, c.colours);
        EXPECT_EQ(testing::compare_with_golden_png(f, golden_dir + c.file), "") << c.file;
    }
}

// World points of the default plot (180 degrees, 40 dB): y = 0 lies on pixel
// row 2 + round(40 * 343 / 43) = 321, the horizon on pixel column 319.
TEST(PlotImage, AxesFrameAndTextCellsAtKnownPoints) {
    const GraphicsFrame f = plot_image(worked_plot_design(), 0, 0);
    for (int x = 2; x <= 636; ++x) EXPECT_EQ(f.pixel(x, 321), 1) << "bottom axis at x " << x;
    for (int y = 2; y <= 321; ++y) EXPECT_EQ(f.pixel(319, y), 1) << "horizon at y " << y;
    for (int y = 336; y <= 345; ++y) EXPECT_EQ(f.pixel(319, y), 1) << "horizon below the labels at y " << y;
    // The label "  +0.0" in columns 37-42 of row 24 (pixel rows 322-335) cuts
    // the horizon: its "0" in column 40 leaves the cell's last pixel column
    // in attribute 0.  Only the level tick of -1 dB (row 329), drawn after
    // the angle labels, crosses it.
    for (int y = 322; y <= 335; ++y) EXPECT_EQ(f.pixel(319, y), y == 329 ? 1 : 0) << "text cell at y " << y;
    for (int x = 316; x <= 322; ++x) EXPECT_EQ(f.pixel(x, 329), 1) << "tick at x " << x;
    EXPECT_EQ(grid_text(f, 24, 40, 40), "0");

    for (int y = 1; y <= 346; ++y) {
        EXPECT_EQ(f.pixel(1, y), 1) << "frame left at y " << y;
        EXPECT_EQ(f.pixel(637, y), 1) << "frame right at y " << y;
    }
    for (int x = 1; x <= 637; ++x) {
        EXPECT_EQ(f.pixel(x, 1), 1) << "frame top at x " << x;
        EXPECT_EQ(f.pixel(x, 346), 1) << "frame bottom at x " << x;
    }
    EXPECT_EQ(f.pixel(0, 0), 0);
    EXPECT_EQ(f.pixel(639, 349), 0);
    EXPECT_EQ(f.pixel(200, 200), 7);  // the field, away from every line
    EXPECT_EQ(f.background_palette, 7);
    EXPECT_EQ(f.fill_attribute, 7);

    // The title box: its lower edge at y = 40 * 19 / 22 (pixel row 46) from
    // the left edge to 30 % of the width, its right edge up to the top.
    const int box_x = 2 + 190;  // xl + xr * 24 / 40 lies 0.3 of 634 pixels in
    EXPECT_EQ(f.pixel(3, 46), 1);
    EXPECT_EQ(f.pixel(box_x, 46), 1);
    EXPECT_EQ(f.pixel(box_x + 2, 46), 7);
    EXPECT_EQ(f.pixel(box_x, 20), 1);
    // Curve at the horizon: 0 dB at the top edge of the field.
    EXPECT_EQ(f.pixel(319, 2), 1);
}

TEST(PlotImage, DefaultScaleLabels) {
    const GraphicsFrame f = plot_image(worked_plot_design(), 0, 0);
    EXPECT_EQ(grid_text(f, 24, 2, 7), " -90.0");
    EXPECT_EQ(grid_text(f, 24, 12, 17), " -60.0");
    EXPECT_EQ(grid_text(f, 24, 25, 30), " -30.0");
    EXPECT_EQ(grid_text(f, 24, 37, 42), "  +0.0");
    EXPECT_EQ(grid_text(f, 24, 50, 55), " +30.0");
    EXPECT_EQ(grid_text(f, 24, 63, 68), " +60.0");
    EXPECT_EQ(grid_text(f, 24, 74, 79), " +90.0");
    EXPECT_EQ(grid_text(f, 24, 1, 1), "·");
    EXPECT_EQ(grid_text(f, 18, 34, 37), " -30");
    EXPECT_EQ(grid_text(f, 12, 34, 37), " -20");
    EXPECT_EQ(grid_text(f, 6, 34, 37), " -10");
    EXPECT_EQ(grid_text(f, 1, 34, 37), "····");  // no label for 0 dB

    EXPECT_EQ(grid_text(f, 2, 6, 24), " Vertikaldiagramm  ");
    EXPECT_EQ(grid_text(f, 3, 6, 24), " 0 Grad = Horizont ");
    EXPECT_EQ(grid_text(f, 2, 50, 75), " 3dB Öffnungswinkel: 4.8° ");
    EXPECT_EQ(grid_text(f, 3, 50, 75), " Gewinn/isotrop:  18.3dBi ");
    EXPECT_EQ(grid_text(f, 12, 45, 52), "P rel/dB");
    EXPECT_EQ(grid_text(f, 22, 74, 79), " Grad ");
    EXPECT_EQ(grid_text(f, 7, 6, 25), " Schlitzanzahl : 16 ");
}

TEST(PlotImage, AngleTickSteps) {
    const GraphicsFrame ninety = plot_image(worked_plot_design(), 90, 0);
    // Ticks every 10 degrees up to 40 (50 lies beyond the half range of 45).
    for (const char* label : {"-40.0", "-30.0", "-20.0", "-10.0", "+0.0", "+10.0", "+20.0", "+30.0", "+40.0"})
        EXPECT_NE(grid_text(ninety, 24, 1, 80).find(label), std::string::npos) << label;
    EXPECT_EQ(grid_text(ninety, 24, 1, 80).find("50.0"), std::string::npos);

    const GraphicsFrame hundred = plot_image(worked_plot_design(), 100, 0);
    const std::string row = grid_text(hundred, 24, 1, 80);
    EXPECT_NE(row.find("-30.0"), std::string::npos);
    EXPECT_NE(row.find("+30.0"), std::string::npos);
    EXPECT_EQ(row.find("60.0"), std::string::npos);
    EXPECT_EQ(row.find("10.0"), std::string::npos);

    const GraphicsFrame fortyfive = plot_image(worked_plot_design(), 45, 0);
    for (const char* label : {"-20.0", "-15.0", "-5.0", "+5.0", "+20.0"})
        EXPECT_NE(grid_text(fortyfive, 24, 1, 80).find(label), std::string::npos) << label;
    EXPECT_EQ(grid_text(fortyfive, 24, 1, 80).find("25.0"), std::string::npos);
}

TEST(PlotImage, DepthTwentyHasOneLevelLabelAndLongTicksEveryFive) {
    const GraphicsFrame f = plot_image(worked_plot_design(), 0, 20);
    EXPECT_EQ(grid_text(f, 12, 34, 37), " -10");
    for (int row = 1; row <= 25; ++row) {
        if (row == 12) continue;
        EXPECT_EQ(grid_text(f, row, 34, 34), "·") << row;
    }
    // y = M lies on pixel row 2 + round((20 - M) * 343 / 23); the long ticks
    // reach 0.07 rad (14 pixels) beside the horizon, the short ones 0.03 (6).
    // (Above 12 dB the main lobe of the curve runs beside the horizon.)
    for (int m = -3; m <= 12; ++m) {
        const int y = 2 + static_cast<int>(std::nearbyint((20.0 - m) * 343 / 23));
        if (y >= 2 && y <= 345 && (y < 322 || y > 335)) {
            const bool long_tick = m % 5 == 0;
            EXPECT_EQ(f.pixel(319 + 10, y) == 1, long_tick) << m;
            EXPECT_EQ(f.pixel(319 + 5, y), 1) << m;
        }
    }
}

TEST(PlotImage, NegativeRangeIsMirroredWithoutAngleScale) {
    const GraphicsFrame f = plot_image(worked_plot_design(), -90, 0);
    for (int col = 1; col <= 80; ++col) EXPECT_EQ(grid_text(f, 24, col, col), "·") << col;
    // The title box stands at the right edge.
    EXPECT_EQ(f.pixel(630, 46), 1);
    EXPECT_EQ(f.pixel(10, 46), 7);
    EXPECT_EQ(grid_text(f, 18, 34, 37), " -30");
}

TEST(PlotImage, ColourFileColours) {
    const GraphicsFrame f = plot_image(worked_plot_design(), 0, 0, {14, 1, 1});
    EXPECT_EQ(f.background_palette, 1);
    EXPECT_EQ(f.pixel(200, 200), 1);   // the field
    EXPECT_EQ(f.pixel(1, 100), 1);     // the frame stays in attribute 1
    EXPECT_EQ(f.pixel(100, 321), 14);  // the bottom axis in the foreground
    EXPECT_EQ(f.text.at(24, 3).fg, 14);

    const GraphicsFrame white = plot_image(worked_plot_design(), 0, 0, {15, 0, 15});
    EXPECT_EQ(white.pixel(200, 200), 15);
    EXPECT_EQ(white.pixel(100, 321), 15);
    EXPECT_EQ(white.background_palette, 0);
}

TEST(PlotImage, OneSlotCurveRunsAlongTheTop) {
    AntennaDesign d = worked_plot_design();
    d.slot_count = 1;
    const GraphicsFrame f = plot_image(d, 0, 0);
    for (int x = 300; x <= 400; ++x) EXPECT_EQ(f.pixel(x, 2), 1) << x;
    // The first segment rises from the left end of the bottom axis.
    EXPECT_EQ(f.pixel(2, 200), 1);
}

TEST(PlotImage, EmptyWorldRangesTakeTheDefaults) {
    EXPECT_EQ(plot_ranges_for(0, 0).phi_range_deg, 180);
    EXPECT_EQ(plot_ranges_for(200, 0).phi_range_deg, 180);
    EXPECT_EQ(plot_ranges_for(1e-44f, 0).phi_range_deg, 180);
    EXPECT_EQ(plot_ranges_for(-90, 0).phi_range_deg, -90);
    EXPECT_EQ(plot_ranges_for(0, -3).db_range, 40);
    EXPECT_EQ(plot_ranges_for(0, -2.5f).db_range, -2.5f);
    EXPECT_EQ(plot_ranges_for(0, -3).phi_range_rad, plot_ranges_for(0, 0).phi_range_rad);
}

// No angle range the prompt takes ends the program: the smallest ranges of
// either sign, bit pattern by bit pattern, then every power of two up to
// the ordinary ones, are drawn or taken as the default.
TEST(PlotImage, EveryTinyAngleRangeIsDrawnOrTheDefault) {
    std::vector<float> ranges;
    for (std::uint32_t bits = 1; bits <= 300; ++bits) ranges.push_back(std::bit_cast<float>(bits));
    for (float phi = std::bit_cast<float>(std::uint32_t{301}); phi < 1; phi *= 2) ranges.push_back(phi);
    for (const float phi : ranges) {
        for (const float signed_phi : {phi, -phi}) {
            const PlotRanges r = plot_ranges_for(signed_phi, 0);
            EXPECT_TRUE(r.phi_range_deg == signed_phi || r.phi_range_deg == 180) << signed_phi;
            EXPECT_NO_THROW(plot_image(worked_plot_design(), signed_phi, 0)) << signed_phi;
        }
    }
}

TEST(PlotImage, ExtremeDepthsFinish) {
    for (const float db : {-3.4e38f, -50.0f, -3.5f, 5.0f, 1e5f, 1e30f, 3.4e38f}) {
        const GraphicsFrame f = plot_image(worked_plot_design(), 0, db);
        EXPECT_EQ(f.pixel(1, 1), 1) << db;
    }
}

// The level scale as the plain loops draw it: every tick from -3 dB up and
// every label, one over the other, while the float counter still counts.
void draw_every_level_mark(Console& c, GraphicsDisplay& g, float d) {
    using Wide = long double;
    auto to_float = [](Wide v) { return static_cast<float>(v); };
    for (float m = -3; m <= d;) {
        draw_line(g, -0.03f, m, 0.03f, m);
        const Wide fifth = Wide{m} / 5;
        if (std::floor(fifth) == fifth) draw_line(g, -0.07f, m, 0.07f, m);
        const float next = to_float(Wide{m} + 1);
        if (next == m) break;
        m = next;
    }
    const float last = to_float(Wide{d} / 10);
    for (float m = 1; m <= last;) {
        const float r = to_float(23 - (10 / Wide{d}) * Wide{m} * 23 + Wide{0.4f});
        if (r < 1) break;
        move_cursor(c, static_cast<int>(std::nearbyint(r)), 34);
        show_picture(c, "+###", {to_float(-Wide{d} + 10 * Wide{m})}, LineEnd::yes);
        const float next = to_float(Wide{m} + 1);
        if (next == m) break;
        m = next;
    }
}

GraphicsFrame level_scale_image(float d, bool every_mark) {
    testing::ConsoleFixture fx;
    GraphicsDisplay g;
    const LeaveGraphicsOnExit leave(fx.console);
    enter_graphics(fx.console, g);
    set_plot_colours(g, 15, 7);
    set_viewport(g, 2, 2, 636, 345, 7, 1);
    set_world(g, -1.5f, -3, 1.5f, d);
    if (every_mark)
        draw_every_level_mark(fx.console, g, d);
    else
        draw_level_scale(fx.console, g, d);
    return g.image;
}

// Any depth draws the scale that drawing every tick and label gives, pixel
// for pixel and character for character: depths without labels, with
// labels of three digits, of more ("%-1000"), and in exponent form.
TEST(PlotImage, LevelScaleOfAnyDepthAsIfEveryMarkWereDrawn) {
    std::vector<float> depths = {-50.0f, -3.0f,   -2.5f,   0.0f,    7.0f,    10.0f,   40.0f,   97.5f,    230.0f,
                                 999.0f, 1000.0f, 1009.9f, 1234.5f, 2999.0f, 4321.0f, 9999.5f, 123456.0f};
    // The exponent forms begin at ten million dB: a million labels, too slow
    // to draw one by one under the sanitizers.
#if !defined(__SANITIZE_ADDRESS__)
    depths.push_back(10000500.0f);
#endif
    for (const float d : depths) {
        const GraphicsFrame fast = level_scale_image(d, false);
        const GraphicsFrame every = level_scale_image(d, true);
        EXPECT_TRUE(fast.pixels == every.pixels) << d;
        EXPECT_EQ(fast.text_written, every.text_written) << d;
        EXPECT_TRUE(fast.text.cells == every.text.cells) << d;
    }
}

TEST(PlotImage, DeepestScalesKeepTheirLastLabels) {
    // 10^30 dB: 2^24 labels, all in row 23, all of the same value.
    const GraphicsFrame f = level_scale_image(1e30f, false);
    EXPECT_EQ(grid_text(f, 23, 34, 41), "%-1E+30·");
    EXPECT_EQ(grid_text(f, 22, 34, 41), "········");
}

}  // namespace
}  // namespace zelbo
