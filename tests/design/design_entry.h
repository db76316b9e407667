// Designs as the entry page makes them, for the design tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "design/antenna_design.h"
#include "design/design_problems.h"
#include "design/design_steps.h"
#include "design/record_fields.h"

namespace zelbo::testing {

using zelbo::DesignInputs;

// The real entry order of design_steps.h, seen as a problem or a result.
struct CheckedDesign {
    AntennaDesign design;
    std::optional<DesignProblem> problem;  // the first check that refused, if any
    bool too_many_slots = false;           // refused for the slot limit instead
    bool calculated = false;               // the design calculation ran
};

CheckedDesign enter_checked(const DesignInputs& in);

// The same design, calculated through the steps of each moment without
// asking a single check.
AntennaDesign enter_unchecked(const DesignInputs& in);

// Every numeric field of the record with its name.
using NamedField = RecordField;

// The names of the derived fields and shown values that are NaN or infinite.
std::vector<std::string> non_finite_values(const AntennaDesign& d, bool with_shown_values);

}  // namespace zelbo::testing
