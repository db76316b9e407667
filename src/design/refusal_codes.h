// Refusals as a program reads them: a stable code for each reason the entry
// would not take a design, and the limit the refused value crossed where
// there is one.  The codes never change once given; the screens' German
// sentences and the English ones of the scripts are worded apart from them.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "design/design_problems.h"
#include "design/design_steps.h"

namespace zelbo {

// The code of a problem ("below_cutoff", "no_offset", ...).
std::string_view problem_code(DesignProblem p);
// The code of too many slots for the bandwidth.
inline constexpr std::string_view too_many_slots_code = "too_many_slots";

// Every code, in the order of DesignProblem, too_many_slots last.
std::span<const std::string_view> refusal_codes();

// Where the code of a refusal stands in refusal_codes().
std::size_t refusal_code_index(const DesignRefusal& r);

struct RefusalCode {
    std::string_view code;
    // The limit, in the unit of the refused value: 0 for a value that must
    // be above 0, 1 for the permittivity, half the free-space wavelength
    // (mm) for the inner broad side below or at cutoff, the largest slot
    // count for too many slots; empty where no single number bounds it.
    std::optional<float> limit;
};

// The code and limit of an entered design that was refused.
RefusalCode refusal_code(const EnteredDesign& refused);

}  // namespace zelbo
