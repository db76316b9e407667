#include "cli/design_fields.h"

#include "design/design_conditions.h"
#include "design/shown_values.h"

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

#define ZELBO_FIELD(name) {#name, [](const AntennaDesign& d) { return d.name; }}
#define ZELBO_SHOWN(name) {#name, [](const AntennaDesign& d) { return name(d); }}

constexpr ComputedField computed[] = {
    ZELBO_FIELD(lambda0_mm),
    ZELBO_FIELD(inner_width_mm),
    ZELBO_FIELD(width_mismatch),
    ZELBO_FIELD(single_slot_correction),
    ZELBO_FIELD(inner_height_mm),
    ZELBO_FIELD(bandwidth_ghz),
    ZELBO_FIELD(slot_factor),
    ZELBO_FIELD(max_slots),
    ZELBO_FIELD(lambda_g_mm),
    ZELBO_FIELD(slot_conductance),
    ZELBO_FIELD(conductance_coefficient),
    ZELBO_FIELD(offset_sine),
    ZELBO_FIELD(offset_angle_rad),
    ZELBO_FIELD(offset_x_mm),
    ZELBO_FIELD(reference_offset_mm),
    ZELBO_FIELD(slot_length_basic_mm),
    ZELBO_FIELD(slot_length_scaled_mm),
    ZELBO_FIELD(slot_length_wall_mm),
    ZELBO_FIELD(offset_ratio),
    ZELBO_FIELD(height_slope),
    ZELBO_FIELD(height_correction),
    ZELBO_FIELD(slot_length_height_mm),
    ZELBO_FIELD(foil_decay_per_mm),
    ZELBO_FIELD(foil_limit_factor),
    ZELBO_FIELD(slot_length_mm),
    ZELBO_FIELD(slot_width_mm),
    ZELBO_FIELD(directivity_ratio),
    ZELBO_FIELD(gain_dbi),
    ZELBO_FIELD(beamwidth_deg),
    ZELBO_FIELD(antenna_bandwidth_ghz),
    ZELBO_FIELD(width_deviation_pct),
    ZELBO_FIELD(format_deviation_pct),
    ZELBO_SHOWN(inner_ratio),
    ZELBO_SHOWN(min_length_mm),
    ZELBO_SHOWN(slot_spacing_mm),
    ZELBO_SHOWN(short_distance_mm),
    ZELBO_SHOWN(adapter_distance_mm),
    ZELBO_SHOWN(guide_ratio),
    ZELBO_SHOWN(gain_dbd),
    ZELBO_SHOWN(antenna_bandwidth_mhz),
};

#undef ZELBO_FIELD
#undef ZELBO_SHOWN

constexpr WarningField warnings[] = {
    {"width_warning", width_warning},
    {"format_warning", format_warning},
};

}  // namespace

std::span<const EnteredField> entered_fields_before_pattern() { return entered; }
std::span<const ComputedField> computed_fields() { return computed; }
std::span<const WarningField> warning_fields() { return warnings; }

}  // namespace zelbo
