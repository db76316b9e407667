// --vary NAME=FROM:TO:STEP of the sweep: the values of one entered number,
// from FROM in steps of STEP while not beyond TO.
#pragma once

#include <string_view>
#include <vector>

#include "design/design_steps.h"
#include "script/sweep_rows.h"

namespace zelbo {

// Throws UsageError for an unknown NAME (or the pattern), a missing part, a
// step of 0 or one that leads away from TO.
SweepRange parse_sweep_range(std::string_view text);

}  // namespace zelbo
