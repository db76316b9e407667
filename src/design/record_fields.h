// The numbers of the design record and the shown values by name, with
// their units in the names: for the command line's JSON and CSV, the Python
// module and the tests that walk every value.
#pragma once

#include <span>

#include "design/antenna_design.h"

namespace zelbo {

struct RecordField {
    const char* name;
    float AntennaDesign::*field;
};

struct ShownValue {
    const char* name;
    float (*value)(const AntennaDesign&);
};

// The entered numbers in the entry page's order: freq_ghz ... bandwidth_mhz,
// slot_count.
std::span<const RecordField> entered_fields();

// Every number the steps compute, in the order they set them first:
// lambda0_mm ... format_deviation_pct (the report flags are not among them).
std::span<const RecordField> derived_fields();

// The values the screens work out from the record when they show them:
// inner_ratio ... antenna_bandwidth_mhz.
std::span<const ShownValue> shown_values();

}  // namespace zelbo
