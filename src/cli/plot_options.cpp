#include "cli/plot_options.h"

#include <cmath>
#include <string>

#include "cli/design_options.h"
#include "cli/record_text.h"
#include "cli/usage_error.h"

namespace zelbo {

PlotRanges plot_ranges_option(std::string_view angle, std::string_view depth) {
    const float phi = option_number("--angle", angle);
    return plot_ranges_for(phi, option_number("--depth", depth));
}

PlotColours plot_colours_of(float lines, float background, float fill) {
    // The colour file's own reading decides; only its fall-back to the
    // defaults for a colour out of range becomes a refusal here.
    const std::string text = shortest_text(lines) + "," + shortest_text(background) + "," + shortest_text(fill);
    const PlotColours colours = plot_colours_from_text(text);
    const auto whole = [](float x) { return std::nearbyint(static_cast<double>(x)); };
    const bool defaults_meant = whole(lines) == 1 && whole(background) == 7 && whole(fill) == 7;
    if (colours == PlotColours{} && !defaults_meant)
        throw UsageError{"--colours: lines 0 to 15, background 0 to 63, field 0 to 255, not " + text};
    return colours;
}

PlotColours plot_colours_option(std::string_view text) {
    float values[3];
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = text.find(',', start);
        if ((i < 2) != (comma != std::string_view::npos))
            throw UsageError{"--colours: three numbers L,B,F, not \"" + std::string(text) + "\""};
        const std::string_view item = text.substr(start, i < 2 ? comma - start : std::string_view::npos);
        values[i] = option_number("--colours", item);
        start = comma + 1;
    }
    return plot_colours_of(values[0], values[1], values[2]);
}

}  // namespace zelbo
