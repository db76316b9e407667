// The German reasons the entry and change screens give when they refuse a
// value, as the texts they show (code page 437): one for each problem the
// design checks name, the cutoff message with half the wavelength and the
// two lines of the slot limit.  The command line and the Python module give
// the same reasons.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "design/antenna_design.h"
#include "design/design_problems.h"

namespace zelbo {

// The message of a problem, for the message row of the page.
std::string_view design_problem_message(DesignProblem p);

// The broad side below cutoff, with half the free-space wavelength of the
// design as it stands (lambda0_mm computed): " Innenmaß A des Hohlleiters
// kleiner Lambda0 /2 = 15  mm ".
std::string cutoff_message(const AntennaDesign& d);

// Too many slots for the required bandwidth: the two lines of rows 22 and
// 23, with max_slots and the bandwidth.
std::array<std::string, 2> slot_limit_lines(const AntennaDesign& d);

}  // namespace zelbo
