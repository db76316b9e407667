// The graphic of the pattern plot: frame, scales, texts and the curve, drawn
// into a GraphicsDisplay; the plot screen shows it, the command line and the
// Python module write it as PNG.
#pragma once

#include <initializer_list>
#include <string_view>

#include "console/console.h"
#include "design/antenna_design.h"
#include "pattern/graphics_display.h"
#include "pattern/pattern_model.h"
#include "pattern/plot_colours.h"

namespace zelbo {

// The two display ranges of one plot.
struct PlotRanges {
    float phi_range_deg = 180;
    float phi_range_rad = 0;
    float db_range = 40;
};

// The ranges for the entered values: 0 stands for the default (180 degrees,
// 40 dB), an angle above 180 is cut to 180, and a value that would leave the
// plot window empty (an angle whose half in radians is 0, a depth of -3 dB)
// is taken as the default too.
PlotRanges plot_ranges_for(float phi_entered_deg, float db_entered);
float plot_angle_range_for(float phi_entered_deg);
float plot_db_range_for(float db_entered);

// Where the plot's texts go: the character grid of the graphic, with a
// cursor that moves as the console's does while the plot is shown (a
// character behind column 80 goes to the next row; the rows do not scroll).
struct PlotText {
    GraphicsDisplay& g;
    Cursor cursor;
};

void new_text_line(PlotText& t);
// As move_cursor: a place off the rows 1-24 or columns 1-80 is a fatal failure.
void move_to(PlotText& t, int row, int col);
// As show_text and show_picture on the screen.
void put_text(PlotText& t, std::string_view text, LineEnd end);
void put_picture(PlotText& t, std::string_view picture, std::initializer_list<float> values, LineEnd end);

// Clears g and draws the field, its frame, the
// axes, the title box and both scales.
void draw_frame(PlotText& c, float y_top, float db_range, float y_bottom, float x_right, float x_left,
                const PlotColours& colours);

// The level scale of depth d on the horizon line: ticks at every dB from
// -3 dB to d (long ones at every fifth) and labels at every 10 dB above the
// bottom axis, drawn only where they stay visible, so that any depth is
// quick and the graphic is the same as if every one had been drawn.
void draw_level_scale(PlotText& c, float d);

// The title, the results and the units written into the graphic.
void show_plot_texts(PlotText& c, const AntennaDesign& d);

// The curve from the left end of the bottom axis through every sample.
void draw_pattern_curve(GraphicsDisplay& g, const PatternModel& model, float phi_range_rad, float db_range);

// The whole graphic for a design: frame, texts and curve.
void draw_pattern_graphic(PlotText& c, const AntennaDesign& d, const PatternModel& model, const PlotRanges& ranges,
                          const PlotColours& colours);

// The plot screen's image of the design for the ranges and colours.
GraphicsFrame pattern_image(const AntennaDesign& d, const PlotRanges& ranges, const PlotColours& colours);

// The same on a console: it is switched to graphics in g (enter_graphics)
// and writes into g from here on, until leave_graphics; its cursor stands
// where the plot's texts left it.
void draw_frame(Console& c, GraphicsDisplay& g, float y_top, float db_range, float y_bottom, float x_right,
                float x_left, const PlotColours& colours);
void draw_level_scale(Console& c, GraphicsDisplay& g, float d);
void draw_pattern_graphic(Console& c, GraphicsDisplay& g, const AntennaDesign& d, const PatternModel& model,
                          const PlotRanges& ranges, const PlotColours& colours);

}  // namespace zelbo
