// Designs as the entry page makes them, for the design tests.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "design/antenna_design.h"
#include "design/design_problems.h"
#include "design/design_steps.h"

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
struct NamedField {
    const char* name;
    float AntennaDesign::*field;
};

#define ZELBO_FIELD(f) NamedField{#f, &AntennaDesign::f}

inline constexpr std::array entered_fields = {
    ZELBO_FIELD(freq_ghz), ZELBO_FIELD(wall_mm),     ZELBO_FIELD(outer_width_mm), ZELBO_FIELD(outer_height_mm),
    ZELBO_FIELD(foil_mm),  ZELBO_FIELD(foil_er),     ZELBO_FIELD(bandwidth_mhz),  ZELBO_FIELD(slot_count),
};

// All the others but the two report flags.
inline constexpr std::array derived_fields = {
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

// The names of the derived fields and shown values that are NaN or infinite.
std::vector<std::string> non_finite_values(const AntennaDesign& d, bool with_shown_values);

}  // namespace zelbo::testing
