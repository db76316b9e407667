// Lines that show one value of the design each, as data: the picture of the
// line, where its value comes from, and whether it is shown at all.  The
// change screens show the design as it stands with them, the result screen
// its results, the report its blocks of values.
#pragma once

#include <span>
#include <string_view>

#include "console/console.h"
#include "design/antenna_design.h"

namespace zelbo {

struct ValueLine {
    std::string_view picture;                           // for show_picture, with one field
    float (*value)(const AntennaDesign&);               // a field of the record or a shown value
    bool only_with_foil = false;                        // left out when the design has no foil
    bool (*warned_by)(const AntennaDesign&) = nullptr;  // on the screen in the warning colours
                                                        // when it holds, else in the page colours
};

// A field of the record as the value of a line.
template <float AntennaDesign::*field>
float field_value(const AntennaDesign& d) {
    return d.*field;
}

// The lines one after the other, each with a line end.
void show_value_lines(Console& c, Target t, const AntennaDesign& d, std::span<const ValueLine> lines);
inline void show_value_lines(Console& c, const AntennaDesign& d, std::span<const ValueLine> lines) {
    show_value_lines(c, Target::screen, d, lines);
}

}  // namespace zelbo
