/*
 * Draws a plot into an image in memory: points and lines in world coordinates are mapped to
 * pixels, limited to the viewport and stored as 4-bit attributes, while characters are stamped
 * into the same image as glyphs. GraphicsDisplay carries the state the calls share: image,
 * viewport, world window, foreground and current point. enter_graphics resets that state and
 * attaches it to the console. The viewport and world window should be set before drawing, because
 * points and lines leave no pixels without a world window and are mapped with the settings in
 * force at the time of the call.
 */
#include "pattern/graphics_display.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "pattern/glyphs_8x14.h"

namespace zelbo {

namespace {

bool inside(const PixelRect& r, int x, int y) { return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2; }

// Pixels off the frame are dropped silently, which lets set_viewport draw a border around a
// viewport that touches the frame edge.
void set_pixel(GraphicsDisplay& g, int x, int y, int attribute) {
    if (x < 0 || y < 0 || x >= GraphicsFrame::width || y >= GraphicsFrame::height) return;
    g.image.pixel(x, y) = static_cast<std::uint8_t>(attribute & 15);
}

// Bresenham's line between two pixels, both ends included.
void raster_line(GraphicsDisplay& g, int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    // With dy kept negative, err weighs the steps in x and y against each other. From (0,0) to
    // (4,2), dx is 4, dy is -2 and err starts at 2; the pixels are (0,0), (1,1), (2,1), (3,2) and
    // (4,2).
    int err = dx + dy;
    for (;;) {
        if (inside(g.viewport, x0, y0)) set_pixel(g, x0, y0, g.foreground);
        if (x0 == x1 && y0 == y1) break;
        // Taken once for both tests, because the x step changes err before the y step is decided.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// One bit for each edge, so a point beyond a corner carries two, such as left_of and above.
enum : unsigned { left_of = 1, right_of = 2, above = 4, below = 8 };

unsigned outcode(const PixelRect& r, double x, double y) {
    unsigned code = 0;
    if (x < r.x1)
        code |= left_of;
    else if (x > r.x2)
        code |= right_of;
    // Pixel rows grow downwards, so a smaller y is above the viewport.
    if (y < r.y1)
        code |= above;
    else if (y > r.y2)
        code |= below;
    return code;
}

// Cohen-Sutherland: cuts the segment to the viewport; false when nothing of
// it lies inside.
bool clip_segment(const PixelRect& r, PixelPoint& a, PixelPoint& b) {
    unsigned ca = outcode(r, a.x, a.y);
    unsigned cb = outcode(r, b.x, b.y);
    for (;;) {
        if ((ca | cb) == 0) return true;
        // A shared bit means both ends lie beyond the same edge, so the segment cannot cross the
        // viewport.
        if ((ca & cb) != 0) return false;
        // Works on one outside end per pass. The other end is not beyond the edge chosen below, or
        // the test above would have returned, so the two ends differ in that coordinate and the
        // division is not by zero.
        const unsigned out = ca != 0 ? ca : cb;
        double x = 0, y = 0;
        if (out & below) {
            y = r.y2;
            x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
        } else if (out & above) {
            y = r.y1;
            x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
        } else if (out & right_of) {
            x = r.x2;
            y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        } else {
            x = r.x1;
            y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        }
        if (out == ca) {
            a = {x, y};
            ca = outcode(r, x, y);
        } else {
            b = {x, y};
            cb = outcode(r, x, y);
        }
    }
}

int clamped_pixel(double v, int lo, int hi) {
    // Clipped ends can be fractional, so they are rounded to the nearest pixel; clamping before
    // the cast keeps the result between lo and hi.
    return static_cast<int>(std::clamp(std::nearbyint(v), double(lo), double(hi)));
}

void segment(GraphicsDisplay& g, double x1, double y1, double x2, double y2) {
    if (!g.world.set) return;
    PixelPoint a = world_to_pixel(g, x1, y1);
    PixelPoint b = world_to_pixel(g, x2, y2);
    // NaN fails every comparison in outcode and would pass as a point inside the viewport, so it
    // has to be caught before clipping.
    if (std::isnan(a.x) || std::isnan(a.y) || std::isnan(b.x) || std::isnan(b.y)) return;
    if (!clip_segment(g.viewport, a, b)) return;
    const PixelRect& v = g.viewport;
    raster_line(g, clamped_pixel(a.x, v.x1, v.x2), clamped_pixel(a.y, v.y1, v.y2), clamped_pixel(b.x, v.x1, v.x2),
                clamped_pixel(b.y, v.y1, v.y2));
}

}  // namespace

void GraphicsDisplay::put_char(int row, int col, unsigned char ch) { put_text_char(*this, row, col, ch); }

void clear_graphics(GraphicsDisplay& g) {
    g.image = GraphicsFrame{};
    g.foreground = 15;
    g.viewport = PixelRect{};
    g.world = WorldWindow{};
    g.current_x = g.current_y = 0;
}

void enter_graphics(Console& c, GraphicsDisplay& g) {
    clear_graphics(g);
    // The console keeps the address of g, so g must stay alive until leave_graphics clears the
    // pointer.
    c.graphics = &g;
}

void leave_graphics(Console& c) { c.graphics = nullptr; }

void set_plot_colours(GraphicsDisplay& g, int foreground, int background_palette) {
    // Values out of range wrap rather than being refused: foreground 17 becomes 1.
    g.foreground = foreground & 15;
    g.image.background_palette = background_palette & 63;
}

void set_viewport(GraphicsDisplay& g, int x1, int y1, int x2, int y2, int fill, int border) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Clamping after the swap keeps the corners in order, and a rectangle wholly off the frame
    // shrinks to a line or a single pixel at its edge.
    x1 = std::clamp(x1, 0, GraphicsFrame::width - 1);
    x2 = std::clamp(x2, 0, GraphicsFrame::width - 1);
    y1 = std::clamp(y1, 0, GraphicsFrame::height - 1);
    y2 = std::clamp(y2, 0, GraphicsFrame::height - 1);
    g.viewport = PixelRect{x1, y1, x2, y2};
    g.image.fill_attribute = fill & 15;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) set_pixel(g, x, y, fill);
    // The border lies one pixel outside the viewport, corners included, so it takes no room from
    // the plot and later lines do not overwrite it.
    for (int x = x1 - 1; x <= x2 + 1; ++x) {
        set_pixel(g, x, y1 - 1, border);
        set_pixel(g, x, y2 + 1, border);
    }
    for (int y = y1; y <= y2; ++y) {
        set_pixel(g, x1 - 1, y, border);
        set_pixel(g, x2 + 1, y, border);
    }
}

bool set_world(GraphicsDisplay& g, float x_a, float y_a, float x_b, float y_b) {
    // Equal limits would make world_to_pixel divide by zero. On false the earlier window stays in
    // force.
    if (x_a == x_b || y_a == y_b) return false;
    g.world = WorldWindow{std::min(x_a, x_b), std::max(x_a, x_b), std::min(y_a, y_b), std::max(y_a, y_b), true};
    return true;
}

PixelPoint world_to_pixel(const GraphicsDisplay& g, double x, double y) {
    const WorldWindow& w = g.world;
    const PixelRect& v = g.viewport;
    // Needs a window accepted by set_world. With viewport columns 100 to 300 and world x from 0 to
    // 10, x = 2.5 gives 100 + 50 = 150.
    const double px = v.x1 + std::nearbyint((x - w.x_min) * (v.x2 - v.x1) / (w.x_max - w.x_min));
    // The y axis is turned over: with viewport rows 20 to 120 and world y from 0 to 10, y = 10
    // lands on row 20 and y = 2.5 on row 95.
    const double py = v.y1 + std::nearbyint((w.y_max - y) * (v.y2 - v.y1) / (w.y_max - w.y_min));
    return {px, py};
}

void plot_point(GraphicsDisplay& g, float x, float y) {
    // The current point moves even when nothing is drawn, so a following line_to still starts from
    // here.
    g.current_x = x;
    g.current_y = y;
    if (!g.world.set) return;
    const PixelPoint p = world_to_pixel(g, x, y);
    const PixelRect& v = g.viewport;
    // Tested as doubles before the casts, which also keeps NaN and values too large for int away
    // from them.
    if (p.x >= v.x1 && p.x <= v.x2 && p.y >= v.y1 && p.y <= v.y2)
        set_pixel(g, static_cast<int>(p.x), static_cast<int>(p.y), g.foreground);
}

void draw_line(GraphicsDisplay& g, float x1, float y1, float x2, float y2) {
    segment(g, x1, y1, x2, y2);
    g.current_x = x2;
    g.current_y = y2;
}

void line_to(GraphicsDisplay& g, float x, float y) {
    // The current point is held in world units, so after a new set_world it is read in the new
    // window.
    segment(g, g.current_x, g.current_y, x, y);
    g.current_x = x;
    g.current_y = y;
}

void put_text_char(GraphicsDisplay& g, int row, int col, unsigned char ch) {
    // Rows and columns count from 1, and a position off the text grid is ignored.
    if (row < 1 || row > TextScreen::rows || col < 1 || col > TextScreen::cols) return;
    const GlyphRows shape = glyph_8x14(ch);
    const int x0 = (col - 1) * GraphicsFrame::cell_width;
    const int y0 = (row - 1) * GraphicsFrame::cell_height;
    for (int dy = 0; dy < GraphicsFrame::cell_height; ++dy)
        for (int dx = 0; dx < GraphicsFrame::cell_width; ++dx) {
            const bool on = (shape[static_cast<std::size_t>(dy)] & (0x80u >> dx)) != 0;
            // Unset glyph bits are written as 0, so a character wipes whatever the plot had in its
            // cell; the viewport does not limit it.
            g.image.pixel(x0 + dx, y0 + dy) = static_cast<std::uint8_t>(on ? g.foreground : 0);
        }
    g.image.text.at(row, col) = ScreenCell{ch, static_cast<std::uint8_t>(g.foreground), 0};
    // The character is recorded as text beside its pixels. Bits run row by row from 0, so row 2,
    // column 1 is bit TextScreen::cols.
    g.image.text_written.set(static_cast<std::size_t>((row - 1) * TextScreen::cols + (col - 1)));
}

}  // namespace zelbo
