// The German reason the screens give for an entered value without a
// result, one for each problem the design checks name.
#pragma once

#include <string_view>

#include "design/design_problems.h"

namespace zelbo {

// The message of a problem, in CP437, for the message rows of the page.
std::string_view design_problem_message(DesignProblem p);

}  // namespace zelbo
