// --vary of the sweep: the values of one entered value, either
// NAME=FROM:TO:STEP (from FROM in steps of STEP while not beyond TO) or a
// list NAME=A,B,C (for the pattern too: pattern=R,H).  A long range is not
// held in memory: its values are worked out as the sweep reaches them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/design_steps.h"

namespace zelbo {

struct SweepRange {
    EnteredValue value;
    std::vector<float> values;          // a list, or a range short enough to hold
    std::vector<std::string> patterns;  // pattern=R,H: "R" or "H" each
    // A range not held: value i is FROM + i STEP, read as typed.
    double from = 0;
    double step = 0;
    std::uint64_t count = 0;
};

// Throws UsageError for an unknown NAME, a missing part, a step of 0 or one
// that leads away from TO, a value that is not a number (or neither R nor H
// for the pattern).
SweepRange parse_sweep_range(std::string_view text);

// How many values the range has.
std::uint64_t range_size(const SweepRange& r);
// Sets value i of the range in the inputs.
void set_range_value(DesignInputs& in, const SweepRange& r, std::uint64_t i);

}  // namespace zelbo
