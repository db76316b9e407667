// The 13 result lines of a calculated design, as the result screen shows
// them below the entry or change screen.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "design/antenna_design.h"
#include "readout/value_lines.h"

namespace zelbo {

inline constexpr int result_line_count = 13;

// The lines as data; the two deviations outside the range of the formulas
// are warned by width_warning and format_warning.
std::span<const ValueLine> result_line_table();

// The lines' texts (code page 437, as the screen writes them from column 1).
std::vector<std::string> result_line_texts(const AntennaDesign& d);

}  // namespace zelbo
