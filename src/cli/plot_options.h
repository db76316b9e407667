// The plot's ranges and colours as options, with the rules of the range
// prompts and of the colour file.
#pragma once

#include <string_view>

#include "pattern/plot_colours.h"
#include "pattern/plot_drawing.h"

namespace zelbo {

// --angle and --depth read as the range prompts read them: 0 is the
// default, an angle above 180 is cut to 180.
PlotRanges plot_ranges_option(std::string_view angle, std::string_view depth);

// --colours L,B,F: three numbers taken as the colour file takes them; a
// colour the display cannot show (which the colour file answers with the
// defaults) throws UsageError.
PlotColours plot_colours_option(std::string_view text);

}  // namespace zelbo
