// What the dialogue shows and writes for a calculated design, from the same
// text and image functions the screens use: the result lines of the result
// screen, the report of "F" or "D", the plot image and the pattern.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/graphics_frame.h"
#include "console/terminal.h"
#include "design/antenna_design.h"
#include "pattern/plot_colours.h"
#include "pattern/plot_drawing.h"

namespace zelbo {

// The 13 result lines as the result screen shows them, in UTF-8, without
// the blanks at their ends.
std::vector<std::string> result_lines(const AntennaDesign& d);

enum class ReportKind { file, printer };

// The report's bytes in code page 437, exactly as "F" (file) or "D"
// (printer) writes them for a design reported for the first time, with the
// date line from the clock reading.
std::string report_bytes(const AntennaDesign& d, ReportKind kind, const ClockReading& clock);

// The plot screen's image for the ranges and colours.
GraphicsFrame plot_frame(const AntennaDesign& d, const PlotRanges& ranges, const PlotColours& colours);

// PNG bytes of the image, each pixel scale x scale.
std::string plot_png(const GraphicsFrame& frame, int scale);

// The colours for three numbers, taken as the colour file takes them;
// nullopt for a colour the display cannot show (which the colour file
// answers with the defaults).
std::optional<PlotColours> plot_colours_of(float lines, float background, float fill);

// The pattern at the plot's sample angles: angles in degrees, levels in dB
// below the maximum.
struct PatternSamples {
    std::vector<float> angle_deg;
    std::vector<float> level_db;
};
PatternSamples pattern_samples(const AntennaDesign& d, const PlotRanges& ranges);

}  // namespace zelbo
