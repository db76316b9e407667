// The answer to the pattern question: "R" (omnidirectional, double slots) or
// "H" (sector/half-round, single slots), in either case.
#pragma once

#include <string>

#include "console/console.h"
#include "design/antenna_design.h"
#include "design/design_conditions.h"

namespace zelbo {

// Whether the stored answer can be taken: another text gets the wrong-entry
// message, a pattern the design has no result for (single slots in too wide
// a guide) its reason on row 23, which sets message_shown.
bool pattern_accepted(Console& c, const AntennaDesign& d, bool& message_shown);

}  // namespace zelbo
