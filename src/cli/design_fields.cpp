/*
 * Ties field names to the members or functions that yield their values, so that callers can walk
 * the entered numbers and the warnings in one fixed order.
 */
#include "cli/design_fields.h"

#include "design/design_conditions.h"

namespace zelbo {

namespace {

constexpr EnteredField entered[] = {
    {"freq_ghz", &DesignInputs::freq_ghz},
    {"wall_mm", &DesignInputs::wall_mm},
    {"outer_width_mm", &DesignInputs::outer_width_mm},
    {"outer_height_mm", &DesignInputs::outer_height_mm},
    {"foil_mm", &DesignInputs::foil_mm},
    {"foil_er", &DesignInputs::foil_er},
    {"bandwidth_mhz", &DesignInputs::bandwidth_mhz},
};

constexpr WarningField warnings[] = {
    {"width_warning", width_warning},
    {"format_warning", format_warning},
};

}  // namespace

// The spans view static arrays and stay valid for the program's whole run.
std::span<const EnteredField> entered_fields_before_pattern() { return entered; }
std::span<const WarningField> warning_fields() { return warnings; }

}  // namespace zelbo
