/*
 * Finds a reason why the entered design cannot be calculated, or nullopt when there is none. The
 * plain checks judge a record whose derived fields are already computed. The problem_after
 * functions first ask the function for the entry before theirs, then run the steps of their own
 * moment, where it has some, on a copy and hand that to the matching check. design_problem adds
 * the pattern and the slot count, recomputes the results and tests them against a table of fields
 * and the shown values. The caller's record is never changed.
 */
#include "design/design_problems.h"

#include <cmath>

#include "design/design_conditions.h"
#include "design/design_steps.h"
#include "design/extended_precision.h"
#include "design/geometry.h"
#include "design/performance.h"
#include "design/record_fields.h"
#include "design/shown_values.h"

namespace zelbo {

namespace {

using P = DesignProblem;

bool finite(float v) { return std::isfinite(v); }

// A field of the record and the problem named when it comes out NaN or
// infinite, in the order the steps set them.
struct CheckedField {
    // A pointer to member, so the one table can be applied to whichever record calculation_problem
    // is given.
    float AntennaDesign::*field;
    DesignProblem problem;
};

// The order decides which problem is named. A NaN or infinity spreads into the fields computed
// from it, so the earliest bad field lies nearest the cause: with lambda0_mm infinite the
// frequency is named, even if lambda_g_mm is spoilt too.
constexpr CheckedField calculated_fields[] = {
    {&AntennaDesign::lambda0_mm, P::frequency_out_of_range},
    {&AntennaDesign::inner_width_mm, P::width_out_of_range},
    {&AntennaDesign::inner_height_mm, P::height_out_of_range},
    {&AntennaDesign::bandwidth_ghz, P::bandwidth_out_of_range},
    {&AntennaDesign::max_slots, P::bandwidth_out_of_range},
    {&AntennaDesign::lambda_g_mm, P::width_out_of_range},
    {&AntennaDesign::slot_conductance, P::slot_count_out_of_range},
    {&AntennaDesign::conductance_coefficient, P::result_out_of_range},
    {&AntennaDesign::offset_sine, P::too_few_slots},
    {&AntennaDesign::offset_angle_rad, P::result_out_of_range},
    {&AntennaDesign::offset_x_mm, P::result_out_of_range},
    {&AntennaDesign::reference_offset_mm, P::result_out_of_range},
    {&AntennaDesign::width_mismatch, P::width_out_of_range},
    {&AntennaDesign::slot_length_basic_mm, P::result_out_of_range},
    {&AntennaDesign::slot_length_scaled_mm, P::result_out_of_range},
    {&AntennaDesign::slot_length_wall_mm, P::result_out_of_range},
    {&AntennaDesign::offset_ratio, P::result_out_of_range},
    {&AntennaDesign::height_slope, P::result_out_of_range},
    {&AntennaDesign::height_correction, P::result_out_of_range},
    {&AntennaDesign::slot_length_height_mm, P::result_out_of_range},
    {&AntennaDesign::foil_decay_per_mm, P::foil_out_of_range},
    {&AntennaDesign::foil_limit_factor, P::foil_out_of_range},
    {&AntennaDesign::slot_length_mm, P::foil_out_of_range},
    {&AntennaDesign::slot_width_mm, P::frequency_out_of_range},
    {&AntennaDesign::directivity_ratio, P::result_out_of_range},
    {&AntennaDesign::gain_dbi, P::result_out_of_range},
    {&AntennaDesign::beamwidth_deg, P::result_out_of_range},
    {&AntennaDesign::antenna_bandwidth_ghz, P::result_out_of_range},
    {&AntennaDesign::width_deviation_pct, P::result_out_of_range},
    {&AntennaDesign::format_deviation_pct, P::result_out_of_range},
};

}  // namespace

// False for foil_out_of_range, which the thickness check returns as well and which therefore does
// not point to one entry.
bool names_the_permittivity(DesignProblem p) {
    return p == P::foil_permittivity_negative || p == P::foil_permittivity_below_one;
}

// The checks of each moment on the record with the moment's steps done.

std::optional<DesignProblem> frequency_problem(const AntennaDesign& d) {
    // Finiteness is tested before the sign because a NaN makes "<= 0" false and would pass as a
    // valid entry.
    if (!finite(d.freq_ghz)) return P::frequency_out_of_range;
    if (d.freq_ghz <= 0) return P::frequency_not_positive;
    // A finite, positive entry does not guarantee a finite wavelength, so the derived field gets
    // its own test.
    if (!finite(d.lambda0_mm)) return P::frequency_out_of_range;
    return std::nullopt;
}

std::optional<DesignProblem> wall_problem(const AntennaDesign& d) {
    if (!finite(d.wall_mm)) return P::wall_out_of_range;
    if (d.wall_mm <= 0) return P::wall_not_positive;
    return std::nullopt;
}

std::optional<DesignProblem> width_problem(const AntennaDesign& d) {
    if (!finite(d.outer_width_mm)) return P::width_out_of_range;
    if (!finite(d.inner_width_mm)) return P::width_out_of_range;
    // With lambda0_mm 300 the half wavelength is 150: an inner width of 140 is too narrow, 150 is
    // exactly at cutoff, 151 goes on. Both tests stand before the guide wavelength, which has no
    // finite value at cutoff and would give the less exact width_out_of_range.
    if (guide_below_cutoff(d)) return P::guide_too_narrow;
    if (ext_of(d.lambda0_mm) / 2 == ext_of(d.inner_width_mm)) return P::guide_at_cutoff;
    if (!finite(d.width_mismatch) || !finite(d.single_slot_correction)) return P::width_out_of_range;
    if (!finite(guide_wavelength_mm(d))) return P::width_out_of_range;
    // The deviation from the nominal scaling depends on nothing entered
    // later: out of range, it is for the broad side (or the frequency) to mend.
    if (!finite(width_deviation_of(d))) return P::width_out_of_range;
    return std::nullopt;
}

std::optional<DesignProblem> height_problem(const AntennaDesign& d) {
    if (!finite(d.outer_height_mm)) return P::height_out_of_range;
    if (!finite(d.inner_height_mm)) return P::height_out_of_range;
    // The sign test is on the derived inner height, not on the entry, so a positive outer height
    // can still be refused here.
    if (d.inner_height_mm <= 0) return P::height_not_positive;
    if (!finite(inner_ratio(d))) return P::height_out_of_range;
    // Likewise the deviation from the nominal format, for the height.
    if (!finite(format_deviation_of(d))) return P::height_out_of_range;
    return std::nullopt;
}

std::optional<DesignProblem> foil_thickness_problem(const AntennaDesign& d) {
    if (!finite(d.foil_mm)) return P::foil_out_of_range;
    // Zero is valid and means that there is no foil, as foil_present reads it.
    if (d.foil_mm < 0) return P::foil_thickness_negative;
    return std::nullopt;
}

std::optional<DesignProblem> permittivity_problem(const AntennaDesign& d) {
    if (!finite(d.foil_er)) return P::foil_out_of_range;
    if (d.foil_er < 0) return P::foil_permittivity_negative;
    // Values from 0 to below 1 are refused only with a foil: 0.5 passes this test when foil_mm is
    // 0, but not when it is 0.1. A negative value has been refused either way.
    if (foil_present(d) && d.foil_er < 1) return P::foil_permittivity_below_one;
    if (!finite(d.foil_decay_per_mm) || !finite(d.foil_limit_factor)) return P::foil_out_of_range;
    // With a permittivity of at least 1 and a thickness of at least 0 the
    // length factor lies between q and 1.
    return std::nullopt;
}

std::optional<DesignProblem> bandwidth_problem(const AntennaDesign& d) {
    if (!finite(d.bandwidth_mhz)) return P::bandwidth_out_of_range;
    if (d.bandwidth_mhz <= 0) return P::bandwidth_not_positive;
    if (d.bandwidth_ghz == 0) return P::bandwidth_out_of_range;  // below the float range
    if (!finite(d.max_slots)) return P::bandwidth_out_of_range;
    return std::nullopt;
}

std::optional<DesignProblem> pattern_problem(const AntennaDesign& d) {
    if (!omni_pattern(d) && !sector_pattern(d)) return P::pattern_not_chosen;
    // slot_factor must already be computed for the chosen pattern. An unusable factor is blamed on
    // the guide width only for "H"; for "R" it counts as no pattern chosen.
    if (!finite(d.slot_factor) || d.slot_factor <= 0)
        return sector_pattern(d) ? P::guide_too_wide_for_single_slots : P::pattern_not_chosen;
    return std::nullopt;
}

std::optional<DesignProblem> slot_count_problem(const AntennaDesign& d) {
    if (!finite(d.slot_count)) return P::slot_count_out_of_range;
    // Fractions pass, and so does a count above max_slots: that is the separate condition
    // too_many_slots, not a problem reported here.
    if (d.slot_count <= 0) return P::slot_count_not_positive;
    return std::nullopt;
}

// Stops at the first bad field. An offset_sine of 1.2 is finite, yet it ends the loop with
// too_few_slots before offset_angle_rad is looked at, since no angle has such a sine.
std::optional<DesignProblem> calculation_problem(const AntennaDesign& d) {
    for (const auto& checked : calculated_fields) {
        if (!finite(d.*checked.field)) return checked.problem;
        // sin(pi x / a) = 1 would put the slot on the side wall; above 1
        // there is no offset at all.
        if (checked.field == &AntennaDesign::offset_sine && d.offset_sine >= 1) return P::too_few_slots;
    }
    // Finite fields do not prove that a value worked out from them for display is finite, so the
    // shown values are tested too.
    for (const ShownValue& shown : shown_values())
        if (!finite(shown.value(d))) return P::result_out_of_range;
    return std::nullopt;
}

// The checks of the screens: every moment up to theirs, each on a copy with
// the steps of its moment done.

std::optional<DesignProblem> problem_after_frequency(const AntennaDesign& d) {
    AntennaDesign c = d;
    compute_lambda0(c);
    return frequency_problem(c);
}

std::optional<DesignProblem> problem_after_wall(const AntennaDesign& d) {
    // A problem found earlier ends the chain: with both frequency and wall negative, the frequency
    // is named.
    if (auto p = problem_after_frequency(d)) return p;
    return wall_problem(d);
}

std::optional<DesignProblem> problem_after_width(const AntennaDesign& d) {
    if (auto p = problem_after_wall(d)) return p;
    AntennaDesign c = d;
    steps_after_broad_side(c);
    return width_problem(c);
}

std::optional<DesignProblem> problem_after_height(const AntennaDesign& d) {
    if (auto p = problem_after_width(d)) return p;
    // The copy made in problem_after_width was local to it, so the broad side's steps are run
    // again before those for the height.
    AntennaDesign c = d;
    steps_after_broad_side(c);
    steps_after_height(c);
    return height_problem(c);
}

std::optional<DesignProblem> problem_after_foil_thickness(const AntennaDesign& d) {
    if (auto p = problem_after_height(d)) return p;
    return foil_thickness_problem(d);
}

std::optional<DesignProblem> problem_after_foil(const AntennaDesign& d) {
    if (auto p = problem_after_foil_thickness(d)) return p;
    AntennaDesign c = d;
    compute_foil_constants(c);
    return permittivity_problem(c);
}

std::optional<DesignProblem> problem_after_bandwidth(const AntennaDesign& d) {
    if (auto p = problem_after_foil(d)) return p;
    AntennaDesign c = d;
    steps_after_bandwidth(c);
    compute_max_slots(c);
    return bandwidth_problem(c);
}

std::optional<DesignProblem> problem_after_pattern(const AntennaDesign& d) {
    if (auto p = problem_after_bandwidth(d)) return p;
    AntennaDesign c = d;
    // Runs the pattern's steps before judging slot_factor, whereas design_problem judges the
    // factor as stored.
    steps_after_pattern(c);
    return pattern_problem(c);
}

std::optional<DesignProblem> design_problem(const AntennaDesign& d) {
    // The chain is entered at the bandwidth, not at problem_after_pattern, so the stored
    // slot_factor is what counts: a record still holding its initial 0 is refused by
    // pattern_problem.
    if (auto p = problem_after_bandwidth(d)) return p;
    if (auto p = pattern_problem(d)) return p;
    if (auto p = slot_count_problem(d)) return p;

    // Every step a change screen runs before the calculation, then the
    // calculation itself; single_slot_correction and slot_factor stay as
    // stored.
    AntennaDesign c = d;
    steps_after_changed_broad_side(c);
    steps_after_bandwidth(c);
    steps_after_changed_height(c);
    // The entries have passed their checks by now, so whatever calculation_problem still finds
    // lies in values derived from them.
    steps_for_results(c);
    return calculation_problem(c);
}

}  // namespace zelbo
