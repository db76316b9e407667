#include "design/record_fields.h"

#include <array>

#include "design/entered_values.h"
#include "design/shown_values.h"

namespace zelbo {

namespace {

#define ZELBO_FIELD(f) \
    RecordField { #f, &AntennaDesign::f }

// The numbers of the table of entered values, in its order.
constexpr std::size_t entered_number_count = [] {
    std::size_t n = 0;
    for (const EnteredValueRow& row : entered_value_rows) n += row.field != nullptr;
    return n;
}();

constexpr auto entered = [] {
    std::array<RecordField, entered_number_count> fields{};
    std::size_t i = 0;
    for (const EnteredValueRow& row : entered_value_rows)
        if (row.field) fields[i++] = RecordField{row.field_name.data(), row.field};
    return fields;
}();

constexpr RecordField derived[] = {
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
};

#undef ZELBO_FIELD
#define ZELBO_SHOWN(f) \
    ShownValue { #f, f }

constexpr ShownValue shown[] = {
    ZELBO_SHOWN(inner_ratio),       ZELBO_SHOWN(min_length_mm),         ZELBO_SHOWN(slot_spacing_mm),
    ZELBO_SHOWN(short_distance_mm), ZELBO_SHOWN(adapter_distance_mm),   ZELBO_SHOWN(guide_ratio),
    ZELBO_SHOWN(gain_dbd),          ZELBO_SHOWN(antenna_bandwidth_mhz),
};

#undef ZELBO_SHOWN

}  // namespace

std::span<const RecordField> entered_fields() { return entered; }
std::span<const RecordField> derived_fields() { return derived; }
std::span<const ShownValue> shown_values() { return shown; }

}  // namespace zelbo
