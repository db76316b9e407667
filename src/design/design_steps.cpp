#include "design/design_steps.h"

#include "design/design_conditions.h"
#include "design/geometry.h"
#include "design/performance.h"

namespace zelbo {

void steps_after_broad_side(AntennaDesign& d) { compute_entry_geometry(d); }

void steps_after_height(AntennaDesign& d) { compute_inner_height(d); }

void steps_after_bandwidth(AntennaDesign& d) { compute_bandwidth_ghz(d); }

bool steps_after_pattern(AntennaDesign& d) { return choose_slot_kind(d); }

bool steps_after_slot_count(AntennaDesign& d) {
    compute_max_slots(d);
    if (too_many_slots(d)) return false;
    compute_guide_wavelength(d);
    return true;
}

void steps_after_changed_broad_side(AntennaDesign& d) {
    compute_lambda0(d);
    compute_inner_width(d);
}

void steps_after_changed_height(AntennaDesign& d) {
    compute_inner_height(d);
    compute_max_slots(d);
    compute_guide_wavelength(d);
}

void steps_after_changed_frequency(AntennaDesign& d) {
    compute_max_slots(d);
    compute_lambda0(d);
    compute_guide_wavelength(d);
}

void steps_for_results(AntennaDesign& d) { run_design_calculation(d); }

EnteredDesign enter_design(const DesignInputs& in, EntryChecks checks) {
    EnteredDesign e;
    AntennaDesign& d = e.design;
    const bool checked = checks == EntryChecks::stop_at_refusal;
    auto refused = [&](EnteredValue value, std::optional<DesignProblem> p) {
        if (!checked || !p) return false;
        e.refusal = DesignRefusal{value, p};
        return true;
    };
    using V = EnteredValue;
    d.freq_ghz = in.freq_ghz;
    if (refused(V::frequency, problem_after_frequency(d))) return e;
    d.wall_mm = in.wall_mm;
    if (refused(V::wall, problem_after_wall(d))) return e;
    d.outer_width_mm = in.outer_width_mm;
    if (refused(V::width, problem_after_width(d))) return e;
    steps_after_broad_side(d);
    d.outer_height_mm = in.outer_height_mm;
    if (refused(V::height, problem_after_height(d))) return e;
    steps_after_height(d);
    d.foil_mm = in.foil_mm;
    d.foil_er = in.foil_er;
    if (const auto p = problem_after_foil(d); p && checked) {
        refused(names_the_permittivity(*p) ? V::permittivity : V::foil, p);
        return e;
    }
    d.bandwidth_mhz = in.bandwidth_mhz;
    if (refused(V::bandwidth, problem_after_bandwidth(d))) return e;
    steps_after_bandwidth(d);
    d.pattern_kind = in.pattern_kind;
    if (refused(V::pattern, problem_after_pattern(d))) return e;
    steps_after_pattern(d);
    d.slot_count = in.slot_count;
    if (!steps_after_slot_count(d) && checked) {
        e.refusal = DesignRefusal{V::slot_count, std::nullopt};
        return e;
    }
    if (refused(V::slot_count, design_problem(d))) return e;
    steps_for_results(d);
    return e;
}

}  // namespace zelbo
