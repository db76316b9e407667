// --vary of the sweep: the values of one entered value, either
// NAME=FROM:TO:STEP (from FROM in steps of STEP while not beyond TO) or a
// list NAME=A,B,C (for the pattern too: pattern=R,H).
#pragma once

#include <string_view>

#include "script/sweep_rows.h"

namespace zelbo {

// Throws UsageError for an unknown NAME, a missing part, a step of 0 or one
// that leads away from TO, a value that is not a number (or neither R nor H
// for the pattern).
SweepRange parse_sweep_range(std::string_view text);

}  // namespace zelbo
