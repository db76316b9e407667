// Entered values for which the formulas have no value.  The entry and change
// screens ask these checks where a value is entered and refuse the value with
// the message of the problem, so that no NaN or infinity ever reaches a
// field of the design record or a shown value.
//
// Each check covers the values entered up to its moment, in the order of the
// entry page (frequency, wall, outer broad side, outer height, foil
// thickness, foil permittivity, bandwidth, pattern, slot count), and includes the checks before it.  It
// works on a copy of the record, runs the steps of its moment there, and
// leaves the record itself untouched, so a screen may ask it before or after
// running those steps itself.
//
// The simple range rules that the screens answer with a beep alone (a
// frequency, wall, inner height, bandwidth or slot count not above 0) have
// their own problems too, so that a passed check really means a computable
// design; too_many_slots is not a problem here, it keeps its own message.
#pragma once

#include <optional>

#include "design/antenna_design.h"

namespace zelbo {

enum class DesignProblem {
    frequency_not_positive,
    frequency_out_of_range,  // 300 / f, 12.7 / f or f itself beyond the float range
    wall_not_positive,
    wall_out_of_range,
    width_out_of_range,   // inner width, mismatch or guide wavelength not finite
    guide_too_narrow,     // guide_below_cutoff
    guide_at_cutoff,      // inner width exactly lambda0 / 2: no guide wavelength
    height_not_positive,  // inner height not above 0
    height_out_of_range,
    foil_out_of_range,            // foil constants or foil length factor not finite
    foil_thickness_negative,      // a cover foil has no negative thickness
    foil_permittivity_negative,   // no square root of the permittivity
    foil_permittivity_below_one,  // with a foil (foil_mm != 0)
    bandwidth_not_positive,
    bandwidth_out_of_range,           // bandwidth in GHz or max_slots not finite
    pattern_not_chosen,               // pattern_kind neither "R" nor "H"
    guide_too_wide_for_single_slots,  // single_slot_correction not above 0: no slot factor
    slot_count_not_positive,
    slot_count_out_of_range,
    too_few_slots,        // 1 / N not below the largest conductance: no offset
    result_out_of_range,  // any other result or shown value beyond the float range
};

// The problems that the permittivity alone can remove (a permittivity of at
// least 1 with a foil): the screens ask for it again, the command line names it.
bool names_the_permittivity(DesignProblem p);

// The checks of one moment alone, each on the record as it stands once the
// steps of that moment have run and the moments before it have passed:
// enter_design asks each of them once, on the record as it goes.
//
// frequency: lambda0_mm computed.
std::optional<DesignProblem> frequency_problem(const AntennaDesign& d);
std::optional<DesignProblem> wall_problem(const AntennaDesign& d);
// Steps 1 to 4 done; the guide wavelength of step 8 is worked out here, the
// record keeps its own.
std::optional<DesignProblem> width_problem(const AntennaDesign& d);
// Step 5 done.
std::optional<DesignProblem> height_problem(const AntennaDesign& d);
std::optional<DesignProblem> foil_thickness_problem(const AntennaDesign& d);
// The foil constants of step 19 computed.
std::optional<DesignProblem> permittivity_problem(const AntennaDesign& d);
// Step 6 and max_slots done.
std::optional<DesignProblem> bandwidth_problem(const AntennaDesign& d);
// Step 7 done: the slot factor it gave.
std::optional<DesignProblem> pattern_problem(const AntennaDesign& d);
// The slot count itself (the slot limit is not a problem here).
std::optional<DesignProblem> slot_count_problem(const AntennaDesign& d);
// After the design calculation: every field and shown value finite, and
// the offset exists.
std::optional<DesignProblem> calculation_problem(const AntennaDesign& d);

// The checks of the screens, each covering every moment up to its own on
// copies of the record.
//
// Frequency entered.  (The frequency change screen asks design_problem,
// which covers the new frequency together with the stored waveguide.)
std::optional<DesignProblem> problem_after_frequency(const AntennaDesign& d);
// Wall thickness entered.
std::optional<DesignProblem> problem_after_wall(const AntennaDesign& d);
// Outer broad side entered: steps 1 to 4 and the guide wavelength of step 8;
// names guide_too_narrow where guide_below_cutoff holds, and guide_at_cutoff
// where the inner width is exactly lambda0 / 2.
std::optional<DesignProblem> problem_after_width(const AntennaDesign& d);
// Outer height entered: inner height above 0, inner ratio finite.
std::optional<DesignProblem> problem_after_height(const AntennaDesign& d);
// Foil thickness entered: a number, and not below 0.
std::optional<DesignProblem> problem_after_foil_thickness(const AntennaDesign& d);
// Foil thickness and permittivity entered (the thickness check included).
std::optional<DesignProblem> problem_after_foil(const AntennaDesign& d);
// Required bandwidth entered: bandwidth in GHz and max_slots.
std::optional<DesignProblem> problem_after_bandwidth(const AntennaDesign& d);
// Pattern answered: the slot factor that step 7 gives from the stored
// single_slot_correction.
std::optional<DesignProblem> problem_after_pattern(const AntennaDesign& d);

// The whole design, after the slot count is entered, and on every change
// screen before the calculation: max_slots, the guide wavelength and the
// design calculation on a copy (with the stored slot_factor, which the
// change screens keep) give only finite fields and shown values, and the
// offset exists.
std::optional<DesignProblem> design_problem(const AntennaDesign& d);

}  // namespace zelbo
