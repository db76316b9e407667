// The order of the design steps: which steps run at which moment of the
// dialogue, one function for each moment, and one function that takes every
// entered value at once, in the entry page's order, with the checks of each
// moment (for the command line, the Python module and the tests).
//
// The screens store each entered value in the record and call the function
// of its moment; the checks of design_problems.h say beforehand whether the
// value has a result.
#pragma once

#include <optional>
#include <string>

#include "design/antenna_design.h"
#include "design/design_problems.h"
#include "design/entered_values.h"

namespace zelbo {

// Entry page, outer broad side entered: steps 1 to 4.  The caller then tests
// guide_below_cutoff.
void steps_after_broad_side(AntennaDesign& d);
// Entry page, outer height entered: step 5.
void steps_after_height(AntennaDesign& d);
// Entry page, bandwidth entered: step 6.
void steps_after_bandwidth(AntennaDesign& d);
// Entry page or pattern change screen, pattern answered: step 7.  False for a
// pattern_kind that is neither "R" nor "H" (the record stays as it was).
bool steps_after_pattern(AntennaDesign& d);
// Slot count accepted (entry page, pattern and slot-count change screens):
// the slot limit, and, unless the count is above it, the guide wavelength.
// False when too_many_slots holds; the guide wavelength is then not
// computed, as the dialogue goes back to the bandwidth.
bool steps_after_slot_count(AntennaDesign& d);
// Dimension change screen, broad side entered: steps 1 and 2.  The caller
// then tests guide_below_cutoff.
void steps_after_changed_broad_side(AntennaDesign& d);
// Dimension change screen, height entered: step 5, the slot limit, step 8.
void steps_after_changed_height(AntennaDesign& d);
// Frequency change screen: the slot limit, step 1, step 8.
void steps_after_changed_frequency(AntennaDesign& d);
// Minimum length accepted, or a change screen complete: the design
// calculation.
void steps_for_results(AntennaDesign& d);

struct EnteredDesign {
    AntennaDesign design;                  // as far as the entry got
    std::optional<DesignRefusal> refusal;  // empty: the design was calculated
    // The slot length and offset as the formulas give them; the record holds
    // them times the inputs' slot factors.
    float formula_slot_length_mm = 0;
    float formula_offset_x_mm = 0;
};

// Whether the entry stops at the first refusal, as the dialogue does, or
// runs every step whatever the checks would say: what the formulas give for
// values the dialogue refuses, for the tests of those checks.
enum class EntryChecks { stop_at_refusal, none };

// The entry page's way through the values, walking the table of
// entered_values.h: each value stored in its order, the steps of its moment
// and the check of its moment on the record as it goes (each check once),
// and the design calculation once at the end, with its check.  Stops at the
// first refusal, where the dialogue would ask again, unless the checks are
// left out.
EnteredDesign enter_design(const DesignInputs& in, EntryChecks checks = EntryChecks::stop_at_refusal);

// The same entry into a result kept from an entry before, for a run of
// many designs that need no fresh record each: a design that is calculated
// ends with every field and the refusal as enter_design gives them; a
// design refused at its slot limit keeps, in the fields that the entry
// does not reach, what they held before.
void enter_design_into(EnteredDesign& e, const DesignInputs& in);

// The same entry in two parts, for a run of designs that differ only from
// one value on (a sweep): the entry up to the value at index `row` of the
// table (not including it), checked, and the entry from there on over what
// the first part gave for the same values before it.  A refusal in the
// first part stays the refusal of the whole.
EnteredDesign enter_design_before(const DesignInputs& in, std::size_t row);
EnteredDesign enter_design_from(EnteredDesign before, const DesignInputs& in, std::size_t row,
                                EntryChecks checks = EntryChecks::stop_at_refusal);

}  // namespace zelbo
