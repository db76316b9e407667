#include "design_entry.h"

#include <cmath>

#include "design/geometry.h"
#include "design/performance.h"
#include "design/shown_values.h"

namespace zelbo::testing {

EnteredDesign enter_design(const DesignInputs& in) {
    EnteredDesign e;
    AntennaDesign& d = e.design;
    auto refused = [&](std::optional<DesignProblem> p) {
        e.problem = p;
        return p.has_value();
    };
    d.freq_ghz = in.freq_ghz;
    if (refused(problem_after_frequency(d))) return e;
    d.wall_mm = in.wall_mm;
    if (refused(problem_after_wall(d))) return e;
    d.outer_width_mm = in.outer_width_mm;
    if (refused(problem_after_width(d))) return e;
    compute_entry_geometry(d);
    d.outer_height_mm = in.outer_height_mm;
    if (refused(problem_after_height(d))) return e;
    compute_inner_height(d);
    d.foil_mm = in.foil_mm;
    d.foil_er = in.foil_er;
    if (refused(problem_after_foil(d))) return e;
    d.bandwidth_mhz = in.bandwidth_mhz;
    if (refused(problem_after_bandwidth(d))) return e;
    compute_bandwidth_ghz(d);
    d.pattern_kind = in.pattern_kind;
    if (refused(problem_after_pattern(d))) return e;
    choose_slot_kind(d);
    d.slot_count = in.slot_count;
    if (refused(design_problem(d))) return e;
    compute_max_slots(d);
    compute_guide_wavelength(d);
    run_design_calculation(d);
    e.calculated = true;
    return e;
}

AntennaDesign enter_unchecked(const DesignInputs& in) {
    AntennaDesign d;
    d.freq_ghz = in.freq_ghz;
    d.wall_mm = in.wall_mm;
    d.outer_width_mm = in.outer_width_mm;
    compute_entry_geometry(d);
    d.outer_height_mm = in.outer_height_mm;
    compute_inner_height(d);
    d.foil_mm = in.foil_mm;
    d.foil_er = in.foil_er;
    d.bandwidth_mhz = in.bandwidth_mhz;
    compute_bandwidth_ghz(d);
    d.pattern_kind = in.pattern_kind;
    choose_slot_kind(d);
    d.slot_count = in.slot_count;
    compute_max_slots(d);
    compute_guide_wavelength(d);
    run_design_calculation(d);
    return d;
}


std::vector<std::string> non_finite_values(const AntennaDesign& d, bool with_shown_values) {
    std::vector<std::string> bad;
    for (const auto& f : derived_fields)
        if (!std::isfinite(d.*f.field)) bad.emplace_back(f.name);
    if (!with_shown_values) return bad;
    const struct {
        const char* name;
        float (*value)(const AntennaDesign&);
    } shown[] = {
        {"inner_ratio", inner_ratio},         {"min_length_mm", min_length_mm},
        {"slot_spacing_mm", slot_spacing_mm}, {"short_distance_mm", short_distance_mm},
        {"adapter_distance_mm", adapter_distance_mm}, {"guide_ratio", guide_ratio},
        {"gain_dbd", gain_dbd},               {"antenna_bandwidth_mhz", antenna_bandwidth_mhz},
    };
    for (const auto& s : shown)
        if (!std::isfinite(s.value(d))) bad.emplace_back(s.name);
    return bad;
}

}  // namespace zelbo::testing
