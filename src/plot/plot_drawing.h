// The graphic of the pattern plot: frame, scales, texts and the curve.
#pragma once

#include "console/console.h"
#include "design/antenna_design.h"
#include "plot/graphics_display.h"
#include "plot/pattern_model.h"
#include "plot/plot_colours.h"

namespace zelbo {

// The two display ranges of one plot.
struct PlotRanges {
    float phi_range_deg = 180;
    float phi_range_rad = 0;
    float db_range = 40;
};

// The ranges for the entered values: 0 stands for the default (180 degrees,
// 40 dB), an angle above 180 is cut to 180, and a value that would leave the
// plot window empty (an angle whose radian value is 0, a depth of -3 dB) is
// taken as the default too.
PlotRanges plot_ranges_for(float phi_entered_deg, float db_entered);
float plot_angle_range_for(float phi_entered_deg);
float plot_db_range_for(float db_entered);

// Switches the console to graphics in g and draws the field, its frame, the
// axes, the title box and both scales.
void draw_frame(Console& c, GraphicsDisplay& g, float y_top, float db_range, float y_bottom, float x_right,
                float x_left, const PlotColours& colours);

// The level scale of depth d on the horizon line: ticks at every dB from
// -3 dB to d (long ones at every fifth) and labels at every 10 dB above the
// bottom axis, drawn only where they stay visible, so that any depth is
// quick and the graphic is the same as if every one had been drawn.
void draw_level_scale(Console& c, GraphicsDisplay& g, float d);

// The title, the results and the units written into the graphic.
void show_plot_texts(Console& c, const AntennaDesign& d);

// The curve from the left end of the bottom axis through every sample.
void draw_pattern_curve(GraphicsDisplay& g, const PatternModel& model, float phi_range_rad, float db_range);

// The whole graphic for a design: frame, texts and curve.  The console
// writes into g from here on, until leave_graphics.
void draw_pattern_graphic(Console& c, GraphicsDisplay& g, const AntennaDesign& d, const PatternModel& model,
                          const PlotRanges& ranges, const PlotColours& colours);

}  // namespace zelbo
