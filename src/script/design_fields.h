// The named values of a design, in the order the command line writes them:
// the entered values, every computed value of the design record and the
// values the screens work out from it, and the two warnings.  The names
// carry their units; JSON, CSV and the Python module all take them from here.
#pragma once

#include <span>
#include <string_view>

#include "design/antenna_design.h"
#include "design/design_steps.h"
#include "design/record_fields.h"

namespace zelbo {

// An entered number; the pattern answer is written between bandwidth_mhz and
// slot_count as "pattern_kind".
struct EnteredField {
    const char* name;
    float DesignInputs::*value;
};

struct WarningField {
    const char* name;
    bool (*value)(const AntennaDesign&);
};

// freq_ghz, wall_mm, outer_width_mm, outer_height_mm, foil_mm, foil_er,
// bandwidth_mhz (the entry order up to the pattern) ...
std::span<const EnteredField> entered_fields_before_pattern();
// ... and slot_count after it.
inline constexpr EnteredField slot_count_field{"slot_count", &DesignInputs::slot_count};
inline constexpr const char* pattern_field_name = "pattern_kind";

// Every field the steps compute (derived_fields of design/record_fields.h),
// then the shown values.  The slot kind, a text, is written as "slot_kind"
// after the computed field named here.
inline constexpr std::string_view slot_kind_after = "bandwidth_ghz";
inline constexpr const char* slot_kind_field_name = "slot_kind";

// width_warning, format_warning.
std::span<const WarningField> warning_fields();

// The number of an entered value in the inputs (not for the pattern).
float& input_number(DesignInputs& in, EnteredValue v);
float input_number(const DesignInputs& in, EnteredValue v);

}  // namespace zelbo
