// The named conditions that the entry screens, the result screen and the
// reports test on the design record, each from the fields as they stand.
#pragma once

#include <string>

#include "design/antenna_design.h"

namespace zelbo {

bool too_many_slots(const AntennaDesign& d);      // slot_count > max_slots
bool guide_below_cutoff(const AntennaDesign& d);  // lambda0 / 2 > inner width
bool width_warning(const AntennaDesign& d);       // |width_deviation_pct| > 10
bool format_warning(const AntennaDesign& d);      // |format_deviation_pct| > 15
bool foil_present(const AntennaDesign& d);        // foil_mm != 0
bool sector_pattern(const AntennaDesign& d);      // pattern_kind "H"
bool omni_pattern(const AntennaDesign& d);        // pattern_kind "R"

// The answer to the pattern question, "R" (omnidirectional, double slots)
// or "H" (sector/half-round, single slots), in either case: "r" becomes "R"
// and "h" becomes "H"; any other text stays as it is.
inline std::string pattern_answer(std::string text) {
    if (text == "r") return "R";
    if (text == "h") return "H";
    return text;
}

inline bool is_pattern_answer(const std::string& text) { return text == "R" || text == "H"; }

}  // namespace zelbo
