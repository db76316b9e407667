/*
 * Reads a line's value through its function pointer and fills the picture; the foil test is
 * separate, so callers must ask it themselves.
 */
#include "readout/value_lines.h"

#include "console/number_forms.h"
#include "design/design_conditions.h"

namespace zelbo {

std::string value_line_text(const ValueLine& line, const AntennaDesign& d) {
    const float value = line.value(d);
    return picture_text(line.picture, std::span<const float>(&value, 1));
}

bool value_line_shown(const ValueLine& line, const AntennaDesign& d) { return !line.only_with_foil || foil_present(d); }

}  // namespace zelbo
