#include "pattern/plot_drawing.h"

#include <algorithm>
#include <memory>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "text/cp437.h"
#include "console/failure.h"
#include "console/number_forms.h"

namespace zelbo {

namespace {

using Wide = long double;

float to_float(Wide v) { return static_cast<float>(v); }

int nearest_int(float v) { return static_cast<int>(std::nearbyint(v)); }

// The console's way of writing while the plot is shown: a character behind
// the last column goes to the next row, and the rows do not scroll.
void put_char(PlotText& t, unsigned char ch) {
    if (t.cursor.col > TextScreen::cols) new_text_line(t);
    t.g.put_char(t.cursor.row, t.cursor.col, ch);
    ++t.cursor.col;
}

void put_chars(PlotText& t, std::string_view text, LineEnd end) {
    for (const char ch : text) put_char(t, static_cast<unsigned char>(ch));
    if (end == LineEnd::yes) new_text_line(t);
}

// The angle scale: ticks on the bottom axis and their labels on row 24.
void draw_angle_scale(PlotText& c, GraphicsDisplay& g, float xr) {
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

        float col = to_float(std::floor((Wide{h} - Wide{k}) * 80 / Wide{w}) - 1);
        if (col < 1) col = 2;
        move_to(c, 24, nearest_int(col));
        if (k != 0) put_picture(c, "+###.#", {-k}, LineEnd::no);

        col = to_float(std::floor((Wide{h} + Wide{k}) * 80 / Wide{w}) - 3);
        if (col > 74) col = 74;
        move_to(c, 24, nearest_int(col));
        put_picture(c, "+###.#", {k}, LineEnd::no);
    }
}

// The level scale counts whole dB in a float, which stops at 2^24: past it
// a step of 1 leaves the count where it is.
constexpr long last_float_count = 1L << 24;

// The last whole number up to v that such a count reaches.
long whole_count(float v) { return static_cast<long>(std::min(std::floor(double{v}), double(last_float_count))); }

// The largest m in [lo, hi] for which `holds` is true, given that it holds
// for all m up to some point and for none after it; lo - 1 when it holds for
// none.
template <typename Holds>
long last_holding(long lo, long hi, Holds holds) {
    long found = lo - 1;
    while (lo <= hi) {
        const long mid = lo + (hi - lo) / 2;
        if (holds(mid)) {
            found = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return found;
}

double level_row(const GraphicsDisplay& g, long m) { return world_to_pixel(g, 0, static_cast<float>(m)).y; }

// The ticks of a scale whose levels are first + step * k (k = 0 .. count-1):
// the pixel row of a level falls as the level rises, and a tick is drawn
// once on each pixel row it reaches (a second one would set the same pixels).
void draw_ticks_once_a_row(GraphicsDisplay& g, long first, long step, long count, float half_width) {
    for (long k = 0; k < count;) {
        const float m = static_cast<float>(first + step * k);
        const double row = level_row(g, first + step * k);
        draw_line(g, -half_width, m, half_width, m);
        k = last_holding(k + 1, count - 1, [&](long j) { return level_row(g, first + step * j) == row; }) + 1;
    }
}

// Short ticks at every dB of the horizon line from -3 dB to the depth, long
// ones at every fifth.
void draw_level_ticks(GraphicsDisplay& g, float d) {
    if (!(d >= -3)) return;
    const long last = whole_count(d);
    draw_ticks_once_a_row(g, -3, 1, last + 4, 0.03f);
    if (last >= 0) draw_ticks_once_a_row(g, 0, 5, last / 5 + 1, 0.07f);
}

// The level labels at 10, 20, ... dB above the bottom axis: label m stands
// in row nearest_int(r(m)) from column 34 on.  Rows fall as m rises; a row can
// receive millions of labels of a deep scale, of which only those stay
// visible that are wider than every later one of their row.
struct LevelLabels {
    float d = 0;

    float row_value(long m) const { return to_float(23 - (10 / Wide{d}) * static_cast<Wide>(m) * 23 + Wide{0.4f}); }
    int row(long m) const { return nearest_int(row_value(m)); }
    float value(long m) const { return to_float(-Wide{d} + 10 * static_cast<Wide>(m)); }
    std::string text(long m) const {
        const float v = value(m);
        return picture_text("+###", std::span<const float>(&v, 1));
    }
    // The first label of the run of those that show the same value as m.
    long first_of_value(long lo, long m) const {
        const float v = value(m);
        return last_holding(lo, m, [&](long j) { return value(j) != v; }) + 1;
    }
};

// The widest a label can be: "%-1.234567E+12".
constexpr std::size_t widest_label = 14;

// The last label in [lo, hi] wider than `width`, or lo - 1.  Up to seven
// digits a label is the wider the larger its magnitude, and magnitudes fall
// as m rises; the exponent forms of larger magnitudes (which come first)
// drop trailing zeros, so among them each value is looked at in turn.
long previous_wider(const LevelLabels& labels, long lo, long hi, std::size_t width) {
    auto exponent_form = [&](long m) { return labels.text(m).find('E') != std::string::npos; };
    const long last_exponent = last_holding(lo, hi, exponent_form);
    const long found = last_holding(last_exponent + 1, hi, [&](long m) { return labels.text(m).size() > width; });
    if (found > last_exponent) return found;
    for (long m = last_exponent; m >= lo; m = labels.first_of_value(lo, m) - 1)
        if (labels.text(m).size() > width) return m;
    return lo - 1;
}

void show_level_labels(PlotText& c, float d) {
    const float last_m = to_float(Wide{d} / 10);
    if (!(last_m >= 1)) return;
    const LevelLabels labels{d};
    const long last_count = whole_count(last_m);
    const long last = last_holding(1, last_count, [&](long m) { return labels.row_value(m) >= 1; });
    for (long first = 1; first <= last;) {
        const int row = labels.row(first);
        const long end = last_holding(first, last, [&](long m) { return labels.row(m) == row; });
        std::vector<long> shown = {end};
        std::size_t width = labels.text(end).size();
        for (long m = end; width < widest_label;) {
            m = previous_wider(labels, first, m - 1, width);
            if (m < first) break;
            shown.push_back(m);
            width = labels.text(m).size();
        }
        for (auto m = shown.rbegin(); m != shown.rend(); ++m) {
            move_to(c, row, 34);
            put_picture(c, "+###", {labels.value(*m)}, LineEnd::yes);
        }
        first = end + 1;
    }
}

}  // namespace

void new_text_line(PlotText& t) {
    t.cursor.col = 1;
    if (t.cursor.row < TextScreen::scroll_last_row) ++t.cursor.row;
}

void move_to(PlotText& t, int row, int col) {
    if (row < 1 || row > TextScreen::scroll_last_row || col < 1 || col > TextScreen::cols)
        fatal_failure(Failure::illegal_function_call, "move_cursor");
    t.cursor = Cursor{row, col};
}

void put_text(PlotText& t, std::string_view text, LineEnd end) {
    // A text that does not fit the rest of the row starts on the next one,
    // unless the row is still empty.
    const int room = TextScreen::cols - t.cursor.col + 1;
    if (static_cast<long>(text.size()) > room && t.cursor.col != 1) new_text_line(t);
    put_chars(t, text, end);
}

void put_picture(PlotText& t, std::string_view picture, std::initializer_list<float> values, LineEnd end) {
    put_chars(t, picture_text(picture, std::span<const float>(values.begin(), values.size())), end);
}

namespace {

// Half the angle range in radians: the plot's world reaches from minus it
// to it.
float half_range_rad(float phi_range_rad) { return to_float(Wide{phi_range_rad} / 2); }

}  // namespace

float plot_angle_range_for(float phi) {
    if (phi == 0 || phi > 180) phi = 180;
    // Too small an angle to span the window: its half in radians rounds to 0
    // (the window would have no width, the angle labels no place).
    if (half_range_rad(plot_degrees_to_radians(phi)) == 0) phi = 180;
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

void draw_frame(PlotText& c, float y_top, float db_range, float y_bottom, float x_right, float x_left,
                const PlotColours& colours) {
    GraphicsDisplay& g = c.g;
    const float d = db_range;
    const float xl = x_left;
    const float xr = x_right;

    clear_graphics(g);
    set_plot_colours(g, colours.foreground, colours.background);
    set_viewport(g, 2, 2, 636, 345, colours.fill, 1);
    set_world(g, xl, y_bottom, xr, y_top);

    draw_line(g, xl, 0, xr, 0);
    draw_line(g, 0, -3, 0, d);
    const float box_y = to_float(Wide{d} * 19 / 22);
    const float box_x = to_float(Wide{xl} + Wide{xr} * 24 / 40);
    draw_line(g, xl, box_y, box_x, box_y);
    line_to(g, box_x, d);

    draw_angle_scale(c, g, xr);
    draw_level_scale(c, d);
}

void draw_level_scale(PlotText& c, float d) {
    draw_level_ticks(c.g, d);
    show_level_labels(c, d);
}

void show_plot_texts(PlotText& c, const AntennaDesign& d) {
    move_to(c, 2, 6);
    put_text(c, " Vertikaldiagramm  "_cp, LineEnd::no);
    move_to(c, 3, 6);
    put_text(c, " 0 Grad = Horizont "_cp, LineEnd::no);
    move_to(c, 2, 50);
    put_picture(c, " 3dB Öffnungswinkel:##.#° "_cp, {d.beamwidth_deg}, LineEnd::yes);
    move_to(c, 3, 50);
    put_picture(c, " Gewinn/isotrop:  ##.#dBi "_cp, {d.gain_dbi}, LineEnd::yes);
    move_to(c, 12, 45);
    put_text(c, "P rel/dB"_cp, LineEnd::no);
    move_to(c, 22, 74);
    put_text(c, " Grad "_cp, LineEnd::no);
    move_to(c, 7, 6);
    put_picture(c, " Schlitzanzahl : ## "_cp, {d.slot_count}, LineEnd::yes);
}

void draw_pattern_curve(GraphicsDisplay& g, const PatternModel& model, float phi_range_rad, float db_range) {
    for (const float theta : pattern_angles(phi_range_rad))
        line_to(g, theta, to_float(Wide{pattern_level_db(model, theta)} + Wide{db_range}));
}

void draw_pattern_graphic(PlotText& c, const AntennaDesign& d, const PatternModel& model, const PlotRanges& ranges,
                          const PlotColours& colours) {
    const float xr = half_range_rad(ranges.phi_range_rad);
    const float xl = -xr;
    draw_frame(c, ranges.db_range, ranges.db_range, -3, xr, xl, colours);
    plot_point(c.g, xl, 0);
    show_plot_texts(c, d);
    draw_pattern_curve(c.g, model, ranges.phi_range_rad, ranges.db_range);
}

GraphicsFrame pattern_image(const AntennaDesign& d, const PlotRanges& ranges, const PlotColours& colours) {
    const auto g = std::make_unique<GraphicsDisplay>();
    PlotText text{*g, Cursor{}};
    draw_pattern_graphic(text, d, prepare_pattern(d, 0), ranges, colours);
    return std::move(g->image);
}

// The console's forms: the console writes into the graphic from here on,
// and its cursor stands where the plot's texts left it.

void draw_frame(Console& c, GraphicsDisplay& g, float y_top, float db_range, float y_bottom, float x_right,
                float x_left, const PlotColours& colours) {
    enter_graphics(c, g);
    PlotText text{g, c.cursor};
    draw_frame(text, y_top, db_range, y_bottom, x_right, x_left, colours);
    c.cursor = text.cursor;
}

void draw_level_scale(Console& c, GraphicsDisplay& g, float d) {
    PlotText text{g, c.cursor};
    draw_level_scale(text, d);
    c.cursor = text.cursor;
}

void draw_pattern_graphic(Console& c, GraphicsDisplay& g, const AntennaDesign& d, const PatternModel& model,
                          const PlotRanges& ranges, const PlotColours& colours) {
    enter_graphics(c, g);
    PlotText text{g, c.cursor};
    draw_pattern_graphic(text, d, model, ranges, colours);
    c.cursor = text.cursor;
}

}  // namespace zelbo
