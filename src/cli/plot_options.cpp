/*
 * Turns the texts of the plot options into ranges and colours. The numbers are read by
 * option_number, and the limits come from the shared plot rules.
 */
#include "cli/plot_options.h"

#include <cmath>
#include <string>

#include "cli/design_options.h"
#include "script/record_text.h"
#include "script/script_outputs.h"
#include "cli/usage_error.h"

namespace zelbo {

PlotRanges plot_ranges_option(std::string_view angle, std::string_view depth) {
    const float phi = option_number("--angle", angle);
    return plot_ranges_for(phi, option_number("--depth", depth));
}

PlotColours plot_colours_option(std::string_view text) {
    float values[3];
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = text.find(',', start);
        // The first two items must end at a comma and the third must not: "1,7" fails at the
        // second item, "1,7,7,2" at the third.
        if ((i < 2) != (comma != std::string_view::npos))
            throw UsageError{"--colours: three numbers L,B,F, not \"" + std::string(text) + "\""};
        const std::string_view item = text.substr(start, i < 2 ? comma - start : std::string_view::npos);
        values[i] = option_number("--colours", item);
        // After the last item comma is npos and this wraps to 0, but the loop ends there.
        start = comma + 1;
    }
    const auto colours = plot_colours_of(values[0], values[1], values[2]);
    if (!colours)
        throw UsageError{"--colours: lines 0 to 15, background 0 to 63, field 0 to 255, not " +
                         shortest_text(values[0]) + "," + shortest_text(values[1]) + "," + shortest_text(values[2])};
    return *colours;
}

}  // namespace zelbo
