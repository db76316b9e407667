// The named values of a design, in the order the command line writes them:
// the entered values (the table of design/entered_values.h), every computed
// value of the design record and the values the screens work out from it,
// and the two warnings.  The names carry their units; JSON, CSV and the
// Python module all walk them here.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "text/cp437.h"
#include "design/antenna_design.h"
#include "design/entered_values.h"
#include "design/record_fields.h"

namespace zelbo {

struct WarningField {
    const char* name;
    bool (*value)(const AntennaDesign&);
};

// width_warning, format_warning.
std::span<const WarningField> warning_fields();

// The slot kind, a text, follows the computed field named here.
inline constexpr std::string_view slot_kind_after = "bandwidth_ghz";
inline constexpr std::string_view slot_kind_field_name = "slot_kind";

// Calls number(name, x) for each entered number and text(name, utf8) for
// the pattern, in the table's order.
template <typename Number, typename Text>
void each_entered_value(const DesignInputs& in, Number number, Text text) {
    for (const EnteredValueRow& row : entered_values()) {
        if (row.input)
            number(row.field_name, in.*row.input);
        else
            text(row.field_name, cp437_to_utf8(in.pattern_kind));
    }
}

// Calls number(name, x), text(name, utf8) and flag(name, b) for every
// computed value of a calculated design, in the order of zelbo calc --json.
template <typename Number, typename Text, typename Flag>
void each_computed_value(const AntennaDesign& d, Number number, Text text, Flag flag) {
    for (const RecordField& f : derived_fields()) {
        number(std::string_view(f.name), d.*f.field);
        if (f.name == slot_kind_after) text(slot_kind_field_name, cp437_to_utf8(d.slot_kind));
    }
    for (const ShownValue& f : shown_values()) number(std::string_view(f.name), f.value(d));
    for (const WarningField& f : warning_fields()) flag(std::string_view(f.name), f.value(d));
}

// A number handed over as a number (a Python float, a design file's value),
// stored as the dialogue stores a typed value: rounded once to single
// precision.  Nothing for NaN, or beyond the single-precision range (where
// the dialogue says "Überlauf").
std::optional<float> single_precision(double x);

// The number of an entered value in the inputs (not for the pattern).
float& input_number(DesignInputs& in, EnteredValue v);
float input_number(const DesignInputs& in, EnteredValue v);

}  // namespace zelbo
