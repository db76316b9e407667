/*
 * Answers yes-or-no questions about the design record by comparing its stored fields, and changes
 * none of them.
 */
#include "design/design_conditions.h"

#include <cmath>

#include "design/extended_precision.h"

namespace zelbo {

// Equality passes: 12 slots with max_slots 12 are not too many. A NaN on either side also gives
// false.
bool too_many_slots(const AntennaDesign& d) { return d.slot_count > d.max_slots; }

bool guide_below_cutoff(const AntennaDesign& d) { return ext_of(d.lambda0_mm) / 2 > ext_of(d.inner_width_mm); }

bool width_warning(const AntennaDesign& d) { return std::fabs(d.width_deviation_pct) > width_warning_limit_pct; }

bool format_warning(const AntennaDesign& d) { return std::fabs(d.format_deviation_pct) > format_warning_limit_pct; }

bool foil_present(const AntennaDesign& d) { return d.foil_mm != 0; }

bool sector_pattern(const AntennaDesign& d) { return d.pattern_kind == "H"; }

bool omni_pattern(const AntennaDesign& d) { return d.pattern_kind == "R"; }

}  // namespace zelbo
