/*
 * Draws reflection curves in dB over frequency into a graphics frame. The depth of the scale is
 * chosen first from the samples in the frequency range, because the world coordinates, the grid
 * and the scale texts depend on it. Grid, marks and curves are then drawn in world coordinates,
 * and the title, legend and scales are set in character cells. The foreground colour is shared
 * state of the display, so it is set before each group of lines.
 */
#include "script/response_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "pattern/graphics_display.h"

namespace zelbo {

namespace {

constexpr int white_palette = 63;
constexpr int text_colour = 1;   // blue, as the pattern plot's lines
constexpr int grid_colour = 7;   // light grey
constexpr int mark_colour = 8;   // dark grey: VSWR 2 and f0
constexpr int curve_colours[] = {4, 2, 5, 3, 6, 9, 13, 10, 12, 11};

// The plot field in character cells (rows and columns 1-based) and pixels.
constexpr int field_top_row = 4, field_bottom_row = 21, field_left_col = 8, field_right_col = 78;
// The field runs from the first pixel of its left column to the last pixel of its right one, and
// likewise for the rows, so that lines and scale texts share one raster.
constexpr int x1_px = (field_left_col - 1) * GraphicsFrame::cell_width;
constexpr int x2_px = field_right_col * GraphicsFrame::cell_width - 1;
constexpr int y1_px = (field_top_row - 1) * GraphicsFrame::cell_height;
constexpr int y2_px = field_bottom_row * GraphicsFrame::cell_height - 1;

// Bytes from 128 up show as "?", so an umlaut in UTF-8 takes two cells. The text is not cut here;
// callers keep it within the screen.
void text_at(GraphicsDisplay& g, int row, int col, const std::string& s, int colour) {
    g.foreground = colour;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(s[i]);
        put_text_char(g, row, col + static_cast<int>(i), ch < 128 ? ch : '?');
    }
}

// Gives the next round step at or above span / wanted. A span of 2 with 6 wanted gives 0.333, so p
// is 0.1; 0.25 is too small and the step becomes 0.5. The span must be above 0 for the logarithm.
double nice_step(double span, int wanted) {
    const double raw = span / wanted;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * p >= raw) return m * p;
    return 10 * p;
}

std::string number_text(double v, double step) {
    int decimals = 0;
    // Counts the decimals the step needs, 6 at most: 0.25 becomes whole after two shifts, so 9.5
    // is written "9.50" and all texts of a scale have the same decimals.
    while (decimals < 6 && std::fabs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    char t[32];
    std::snprintf(t, sizeof t, "%.*f", decimals, v);
    return t;
}

// Dashes along a horizontal or vertical world line.
void dashed(GraphicsDisplay& g, double xa, double ya, double xb, double yb, int pieces) {
    // Only the even pieces are drawn, the odd ones are the gaps: 70 pieces make 35 dashes.
    for (int i = 0; i < pieces; i += 2) {
        const double t0 = static_cast<double>(i) / pieces, t1 = static_cast<double>(i + 1) / pieces;
        draw_line(g, static_cast<float>(xa + (xb - xa) * t0), static_cast<float>(ya + (yb - ya) * t0),
                  static_cast<float>(xa + (xb - xa) * t1), static_cast<float>(ya + (yb - ya) * t1));
    }
}

}  // namespace

GraphicsFrame response_frame(const std::string& title, std::span<const ResponseCurve> curves, double from,
                             double to, double f0) {
    GraphicsDisplay g;
    set_plot_colours(g, text_colour, white_palette);
    for (auto& p : g.image.pixels) p = 0;

    // The depth: down to the deepest sample shown, in steps of 10 dB, from
    // 20 to 60 dB.
    double deepest = 0;
    for (const ResponseCurve& c : curves)
        for (std::size_t i = 0; i < c.freq_ghz.size(); ++i)
            if (c.freq_ghz[i] >= from && c.freq_ghz[i] <= to && std::isfinite(c.s11_db[i]))
                deepest = std::min(deepest, c.s11_db[i]);
    // The added 1 dB keeps the lowest point off the bottom edge: -23.4 dB gives a depth of 30,
    // -29.5 dB gives 40. Without samples in range deepest stays 0 and the depth is 20.
    const double depth = std::clamp(std::ceil((-deepest + 1) / 10) * 10, 20.0, 60.0);

    set_viewport(g, x1_px, y1_px, x2_px, y2_px, 15, text_colour);
    set_world(g, static_cast<float>(from), static_cast<float>(-depth), static_cast<float>(to), 0.0f);

    // Grid and scales.
    const double y_step = depth > 30 ? 10 : 5;
    const double x_step = nice_step(to - from, 6);
    g.foreground = grid_colour;
    for (double y = -y_step; y > -depth + 1e-9; y -= y_step) draw_line(g, from, y, to, y);
    // The first multiple of the step inside the range: from 9.3 with step 0.25 it is 9.5. The
    // small allowance keeps a start that lies on a multiple from being rounded up to the next one.
    const double x_first = std::ceil(from / x_step - 1e-9) * x_step;
    for (double x = x_first; x <= to + 1e-9 * x_step; x += x_step) draw_line(g, x, -depth, x, 0);
    g.foreground = mark_colour;
    // VSWR 2 means a reflection of (2 - 1) / (2 + 1) = 1/3, which is -9.54 dB.
    const double vswr2_db = 20 * std::log10(1.0 / 3);
    dashed(g, from, vswr2_db, to, vswr2_db, 70);
    if (f0 > from && f0 < to) dashed(g, f0, -depth, f0, 0, 36);

    for (std::size_t k = 0; k < curves.size(); ++k) {
        const ResponseCurve& c = curves[k];
        g.foreground = curve_colours[k % std::size(curve_colours)];
        bool started = false;
        for (std::size_t i = 0; i < c.freq_ghz.size(); ++i) {
            // Samples that are not finite or lie very deep are put 5 dB below the bottom edge, so
            // the curve dips out of the field there and goes on afterwards.
            const double y = std::isfinite(c.s11_db[i]) ? std::max(c.s11_db[i], -depth - 5) : -depth - 5;
            if (!started) {
                // A line from the first sample to itself sets the point from which line_to goes
                // on; without it a curve would be joined to whatever was drawn before.
                draw_line(g, static_cast<float>(c.freq_ghz[i]), static_cast<float>(y), static_cast<float>(c.freq_ghz[i]),
                          static_cast<float>(y));
                started = true;
            } else {
                line_to(g, static_cast<float>(c.freq_ghz[i]), static_cast<float>(y));
            }
        }
    }

    // Texts: the title, the legend, the scales.
    text_at(g, 1, 2, title.substr(0, 78), text_colour);
    int col = 2;
    for (std::size_t k = 0; k < curves.size() && col < 78; ++k) {
        const std::string entry = "-- " + curves[k].label;
        // Cuts the entry so that it ends at column 78 at the latest.
        text_at(g, 2, col, entry.substr(0, static_cast<std::size_t>(79 - col)), curve_colours[k % std::size(curve_colours)]);
        col += static_cast<int>(entry.size()) + 3;
    }
    text_at(g, 3, 1, "dB", text_colour);
    const int field_rows = field_bottom_row - field_top_row + 1;
    for (double y = 0; y >= -depth - 1e-9; y -= y_step) {
        // The 18 rows share the depth evenly. With a depth of 20, -10 dB falls on row 13; 0 dB
        // works out as row 3 and -20 dB as row 22, which the clamp below brings back to rows 4 and
        // 21.
        const int row = field_top_row + static_cast<int>(std::lround(-y / depth * field_rows - 0.5));
        const std::string t = number_text(y, y_step);
        // Sets the number flush right, ending at column 6 with one blank before the field.
        text_at(g, std::clamp(row, field_top_row, field_bottom_row), field_left_col - 1 - static_cast<int>(t.size()), t,
                text_colour);
    }
    const int field_cols = field_right_col - field_left_col + 1;
    for (double x = x_first; x <= to + 1e-9 * x_step; x += x_step) {
        const std::string t = number_text(x, x_step);
        const int centre = field_left_col + static_cast<int>(std::lround((x - from) / (to - from) * field_cols));
        // Centres the number under its grid line but keeps all of it within columns 1 to 80.
        const int start = std::clamp(centre - static_cast<int>(t.size()) / 2, 1, 81 - static_cast<int>(t.size()));
        text_at(g, field_bottom_row + 2, start, t, text_colour);
    }
    text_at(g, field_bottom_row + 3, 70, "f / GHz", text_colour);
    text_at(g, field_bottom_row + 3, 2, "- - VSWR 2 (-9.54 dB), f0", mark_colour);
    return g.image;
}

}  // namespace zelbo
