#include "dialogue/value_lines.h"

#include "design/design_conditions.h"
#include "dialogue/colour_roles.h"

namespace zelbo {

void show_value_lines(Console& c, Target t, const AntennaDesign& d, std::span<const ValueLine> lines) {
    for (const ValueLine& line : lines) {
        if (line.only_with_foil && !foil_present(d)) continue;
        if (line.warned_by && t == Target::screen)
            set_colours(c, line.warned_by(d) ? ColourRole::warning : ColourRole::page);
        show_picture(c, t, line.picture, {line.value(d)}, LineEnd::yes);
    }
}

}  // namespace zelbo
