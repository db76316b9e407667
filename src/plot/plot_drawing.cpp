/*
 * Draws the vertical pattern as a curve over angle, with frame, scales and result texts. Lines use
 * world units, radians across and dB above the bottom axis upwards, while texts use the console's
 * rows and columns. draw_pattern_graphic begins with draw_frame, which enters graphics mode and
 * sets the colours, viewport and world that the later steps rely on. Intermediate results are kept
 * in long double and rounded to float when stored.
 */
#include "plot/plot_drawing.h"

#include <cmath>

#include "text/cp437.h"

namespace zelbo {

namespace {

using Wide = long double;

float to_float(Wide v) { return static_cast<float>(v); }

int whole(float v) { return static_cast<int>(std::nearbyint(v)); }

// The angle scale: ticks on the bottom axis and their labels on row 24.
void draw_angle_scale(Console& c, GraphicsDisplay& g, float xr) {
    // xr is half the range in radians, so this is the full width in degrees: pi/2 gives 180.
    const float w = to_float(Wide{xr} * 360 / Wide{plot_pi});
    const float h = to_float(Wide{w} / 2);
    float t = 45;
    if (w <= 180) t = 30;
    if (w <= 90) t = 10;
    if (w <= 45) t = 5;
    for (float k = 0; k <= h; k = to_float(Wide{k} + Wide{t})) {
        const float x_plus = to_float(Wide{xr} * Wide{k} / Wide{h});
        draw_line(g, x_plus, 0.31f, x_plus, -0.3f);
        const float x_minus = to_float(-Wide{k} * Wide{xr} / Wide{h});
        draw_line(g, x_minus, 0.3f, x_minus, -0.3f);

        // The full width is spread over 80 columns: with w = 180, k = 30 gives floor(60 * 80 /
        // 180) - 1 = 25 here, and its partner on the right floor(120 * 80 / 180) - 3 = 50.
        float col = to_float(std::floor((Wide{h} - Wide{k}) * 80 / Wide{w}) - 1);
        if (col < 1) col = 2;
        move_cursor(c, 24, whole(col));
        if (k != 0) show_picture(c, "+###.#", {-k}, LineEnd::no);

        col = to_float(std::floor((Wide{h} + Wide{k}) * 80 / Wide{w}) - 3);
        // The label is six characters wide, so from column 74 it ends in column 79; at k = h the
        // uncut 77 would run past column 80.
        if (col > 74) col = 74;
        move_cursor(c, 24, whole(col));
        show_picture(c, "+###.#", {k}, LineEnd::no);
    }
}

// Short ticks at every dB of the horizon line, long ones at every fifth.
// Ticks that fall on the pixel row of the tick before them are not drawn
// again (they would set the same pixels).
void draw_level_ticks(GraphicsDisplay& g, float d) {
    double short_row = -1, long_row = -1;
    for (float m = -3; m <= d;) {
        const double row = world_to_pixel(g, 0, m).y;
        if (row != short_row) {
            draw_line(g, -0.03f, m, 0.03f, m);
            short_row = row;
        }
        const Wide fifth = Wide{m} / 5;
        if (std::floor(fifth) == fifth && row != long_row) {
            draw_line(g, -0.07f, m, 0.07f, m);
            long_row = row;
        }
        // At 16777216 adding 1 rounds back to the same float, and without the break below a deeper
        // range would loop forever.
        const float next = to_float(Wide{m} + 1);
        if (next == m) break;  // past the whole numbers of a float
        m = next;
    }
}

// The level labels at 10, 20, ... dB above the bottom axis.
void show_level_labels(Console& c, float d) {
    const float last = to_float(Wide{d} / 10);
    for (float m = 1; m <= last;) {
        // For d = 40 this gives 17.65, 11.9 and 6.15, so -30, -20 and -10 stand on rows 18, 12 and
        // 6; m = 4 gives 0.4 and ends the loop, as there is no row 0 to move to.
        const float r = to_float(23 - (10 / Wide{d}) * Wide{m} * 23 + Wide{0.4f});
        if (r < 1) break;
        move_cursor(c, whole(r), 34);
        show_picture(c, "+###", {to_float(-Wide{d} + 10 * Wide{m})}, LineEnd::yes);
        const float next = to_float(Wide{m} + 1);
        if (next == m) break;
        m = next;
    }
}

}  // namespace

float plot_angle_range_for(float phi) {
    if (phi == 0 || phi > 180) phi = 180;
    if (plot_degrees_to_radians(phi) == 0) phi = 180;  // too small an angle to span the window
    return phi;
}

float plot_db_range_for(float db) {
    if (db == 0 || db == -3) db = 40;  // -3 dB would leave no height between bottom and top
    return db;
}

PlotRanges plot_ranges_for(float phi_entered_deg, float db_entered) {
    PlotRanges r;
    r.phi_range_deg = plot_angle_range_for(phi_entered_deg);
    r.phi_range_rad = plot_degrees_to_radians(r.phi_range_deg);
    r.db_range = plot_db_range_for(db_entered);
    return r;
}

void draw_frame(Console& c, GraphicsDisplay& g, float y_top, float db_range, float y_bottom, float x_right,
                float x_left, const PlotColours& colours) {
    const float d = db_range;
    const float xl = x_left;
    const float xr = x_right;

    enter_graphics(c, g);
    set_plot_colours(g, colours.foreground, colours.background);
    set_viewport(g, 2, 2, 636, 345, colours.fill, 1);
    set_world(g, xl, y_bottom, xr, y_top);

    draw_line(g, xl, 0, xr, 0);
    draw_line(g, 0, -3, 0, d);
    // For d = 40 the lower edge of the title box lies at about 34.5, and its right edge 0.4 * xr
    // left of the centre; line_to goes on from that corner to the top.
    const float box_y = to_float(Wide{d} * 19 / 22);
    const float box_x = to_float(Wide{xl} + Wide{xr} * 24 / 40);
    draw_line(g, xl, box_y, box_x, box_y);
    line_to(g, box_x, d);

    draw_angle_scale(c, g, xr);
    draw_level_ticks(g, d);
    show_level_labels(c, d);
}

void show_plot_texts(Console& c, const AntennaDesign& d) {
    move_cursor(c, 2, 6);
    show_text(c, " Vertikaldiagramm  "_cp, LineEnd::no);
    move_cursor(c, 3, 6);
    show_text(c, " 0 Grad = Horizont "_cp, LineEnd::no);
    move_cursor(c, 2, 50);
    show_picture(c, " 3dB Öffnungswinkel:##.#° "_cp, {d.beamwidth_deg}, LineEnd::yes);
    move_cursor(c, 3, 50);
    show_picture(c, " Gewinn/isotrop:  ##.#dBi "_cp, {d.gain_dbi}, LineEnd::yes);
    move_cursor(c, 12, 45);
    show_text(c, "P rel/dB"_cp, LineEnd::no);
    move_cursor(c, 22, 74);
    show_text(c, " Grad "_cp, LineEnd::no);
    move_cursor(c, 7, 6);
    show_picture(c, " Schlitzanzahl : ## "_cp, {d.slot_count}, LineEnd::yes);
}

// Adding the depth turns a level into a height above the bottom axis: -10 dB at a depth of 40 is
// drawn at 30. The first line starts at the display's current point, so the caller sets that
// beforehand.
void draw_pattern_curve(GraphicsDisplay& g, const PatternModel& model, float phi_range_rad, float db_range) {
    for (const float theta : pattern_angles(phi_range_rad))
        line_to(g, theta, to_float(Wide{pattern_level_db(model, theta)} + Wide{db_range}));
}

void draw_pattern_graphic(Console& c, GraphicsDisplay& g, const AntennaDesign& d, const PatternModel& model,
                          const PlotRanges& ranges, const PlotColours& colours) {
    const float xr = to_float(Wide{ranges.phi_range_rad} / 2);
    const float xl = to_float(-Wide{ranges.phi_range_rad} / 2);
    draw_frame(c, g, ranges.db_range, ranges.db_range, -3, xr, xl, colours);
    plot_point(g, xl, 0);
    show_plot_texts(c, d);
    draw_pattern_curve(g, model, ranges.phi_range_rad, ranges.db_range);
}

}  // namespace zelbo
