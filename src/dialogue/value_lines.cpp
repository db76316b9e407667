#include "dialogue/value_lines.h"

#include "dialogue/colour_roles.h"

namespace zelbo {

void show_value_lines(Console& c, Target t, const AntennaDesign& d, std::span<const ValueLine> lines) {
    for (const ValueLine& line : lines) {
        if (!value_line_shown(line, d)) continue;
        if (line.warned_by && t == Target::screen)
            set_colours(c, line.warned_by(d) ? ColourRole::warning : ColourRole::page);
        write_text(c, t, value_line_text(line, d), LineEnd::yes);
    }
}

}  // namespace zelbo
