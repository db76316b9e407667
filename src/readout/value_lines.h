// Lines that show one value of the design each, as data: the picture of the
// line, where its value comes from, and whether it is shown at all.  The
// result lines, the report's blocks of values and the change screens are
// tables of them.
#pragma once

#include <string>
#include <string_view>

#include "design/antenna_design.h"

namespace zelbo {

struct ValueLine {
    std::string_view picture;                           // a picture template with one field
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

// The line's picture filled with its value (code page 437, no line end).
std::string value_line_text(const ValueLine& line, const AntennaDesign& d);

// Whether the line is shown for the design (a foil line only with a foil).
bool value_line_shown(const ValueLine& line, const AntennaDesign& d);

}  // namespace zelbo
