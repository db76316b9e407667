/*
 * Runs test inputs through the design entry and reduces the outcome to flags, or lists the names
 * of results that are infinite or NaN.
 */
#include "design_entry.h"

#include <cmath>

namespace zelbo::testing {

CheckedDesign enter_checked(const DesignInputs& in) {
    const EnteredDesign e = enter_design(in);
    CheckedDesign c{e.design, std::nullopt, false, !e.refusal};
    if (e.refusal) {
        c.problem = e.refusal->problem;
        // A refusal that carries no problem means too many slots.
        c.too_many_slots = !e.refusal->problem;
    }
    return c;
}

AntennaDesign enter_unchecked(const DesignInputs& in) { return enter_design(in, EntryChecks::none).design; }

std::vector<std::string> non_finite_values(const AntennaDesign& d, bool with_shown_values) {
    std::vector<std::string> bad;
    for (const auto& f : derived_fields())
        if (!std::isfinite(d.*f.field)) bad.emplace_back(f.name);
    // Shown values are computed from the design on demand, so callers can leave them out.
    if (!with_shown_values) return bad;
    for (const ShownValue& s : shown_values())
        if (!std::isfinite(s.value(d))) bad.emplace_back(s.name);
    return bad;
}

}  // namespace zelbo::testing
