// The plot's graphics screen: a 640 x 350 image of colour attributes with a
// clipping viewport, world coordinates, points and lines, and the 80 x 25
// grid of 8 x 14 character cells that the console writes into while the plot
// is shown.
#pragma once

#include "console/console.h"
#include "console/graphics_frame.h"

namespace zelbo {

struct PixelRect {
    int x1 = 0, y1 = 0, x2 = GraphicsFrame::width - 1, y2 = GraphicsFrame::height - 1;
};

// The world rectangle mapped onto the viewport: x_min at the left edge,
// y_min at the bottom edge.
struct WorldWindow {
    double x_min = 0, x_max = 1, y_min = 0, y_max = 1;
    bool set = false;
};

struct GraphicsDisplay : GraphicsText {
    GraphicsFrame image;
    int foreground = 15;
    PixelRect viewport;
    WorldWindow world;
    double current_x = 0, current_y = 0;  // the current point, world coordinates

    void put_char(int row, int col, unsigned char ch) override;
    const GraphicsFrame& frame() const override { return image; }
};

// A blank image, the foreground 15, the whole screen as viewport, no world.
void clear_graphics(GraphicsDisplay& g);
// Clears the image and sends the console's characters to its text grid.
void enter_graphics(Console& c, GraphicsDisplay& g);
// Back to the text screen.
void leave_graphics(Console& c);

// Leaves graphics when the scope ends, however it ends (the plot's end, the
// program's end, a failure), so the text screen is never left switched off.
struct LeaveGraphicsOnExit {
    Console& console;
    explicit LeaveGraphicsOnExit(Console& c) : console(c) {}
    ~LeaveGraphicsOnExit() { leave_graphics(console); }
    LeaveGraphicsOnExit(const LeaveGraphicsOnExit&) = delete;
    LeaveGraphicsOnExit& operator=(const LeaveGraphicsOnExit&) = delete;
};

void set_plot_colours(GraphicsDisplay& g, int foreground, int background_palette);
// Viewport (x1, y1)-(x2, y2) in pixels, filled with `fill`, framed one pixel
// outside in `border`.
void set_viewport(GraphicsDisplay& g, int x1, int y1, int x2, int y2, int fill, int border);
// False (and the mapping unchanged) when the x or the y values are equal.
bool set_world(GraphicsDisplay& g, float x_a, float y_a, float x_b, float y_b);

struct PixelPoint {
    double x = 0, y = 0;  // whole numbers, perhaps far outside the screen
};
// Pixel of a world point: the products rounded to whole numbers, halves to even.
PixelPoint world_to_pixel(const GraphicsDisplay& g, double x, double y);

void plot_point(GraphicsDisplay& g, float x, float y);
void draw_line(GraphicsDisplay& g, float x1, float y1, float x2, float y2);
void line_to(GraphicsDisplay& g, float x, float y);

// One character into its 8 x 14 cell (rows 1-25, columns 1-80): its pixels
// in the foreground, the rest of the cell in attribute 0.
void put_text_char(GraphicsDisplay& g, int row, int col, unsigned char ch);

}  // namespace zelbo
