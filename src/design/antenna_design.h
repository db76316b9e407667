// The one record of the antenna being designed: entered parameters, derived
// fields, results and the two report flags.  Every number is a float; the
// formulas evaluate each step in long double and round once when storing.
#pragma once

#include <string>

namespace zelbo {

// Constants of the formulas, each held as the float of its decimal value.
inline constexpr float light_speed_mm_ghz = 300.0f;   // not 299.79
inline constexpr float pi_approx = 3.14159f;          // 3.14159012, not full pi
inline constexpr float nominal_width_freq = 218.44f;  // 172 mm * 1.27 GHz
inline constexpr float reference_width_mm = 172.0f;
inline constexpr float nominal_format = 4.095f;
inline constexpr float width_warning_limit_pct = 10.0f;
inline constexpr float format_warning_limit_pct = 15.0f;
inline constexpr float dipole_gain_db = 2.15f;
inline constexpr float sector_gain_db = 5.0f;

struct AntennaDesign {
    // Entered parameters.
    float freq_ghz = 0;
    float wall_mm = 0;
    float outer_width_mm = 0;
    float outer_height_mm = 0;
    float foil_mm = 0;
    float foil_er = 0;
    float bandwidth_mhz = 0;
    // The answer to the pattern question as typed and stored, a text (the
    // dialogue keeps what was entered until it is checked: "R" or "H" once
    // answered validly, in CP437).
    std::string pattern_kind;
    float slot_count = 0;

    // Derived while entering.
    float lambda0_mm = 0;
    float inner_width_mm = 0;
    float width_mismatch = 0;
    float single_slot_correction = 0;
    float inner_height_mm = 0;
    float bandwidth_ghz = 0;
    std::string slot_kind;  // "Doppelschlitze" or "Einzelschlitze"
    float slot_factor = 0;
    float max_slots = 0;
    float lambda_g_mm = 0;

    // Results of the design calculation.
    float slot_conductance = 0;
    float conductance_coefficient = 0;
    float offset_sine = 0;
    float offset_angle_rad = 0;
    float offset_x_mm = 0;
    float reference_offset_mm = 0;
    float slot_length_basic_mm = 0;
    float slot_length_scaled_mm = 0;
    float slot_length_wall_mm = 0;
    float offset_ratio = 0;
    float height_slope = 0;
    float height_correction = 0;
    float slot_length_height_mm = 0;
    float foil_decay_per_mm = 0;
    float foil_limit_factor = 0;
    float slot_length_mm = 0;
    float slot_width_mm = 0;
    float directivity_ratio = 0;
    float gain_dbi = 0;
    float beamwidth_deg = 0;
    float antenna_bandwidth_ghz = 0;
    float width_deviation_pct = 0;
    float format_deviation_pct = 0;

    // Run flags of the two report variants: 1 once that report has been
    // written, which leaves out its preface from then on.  Reals like every
    // other field of the record: the report asks "not 1", so a value the
    // record never held (a fresh record, 0) still gets the preface.
    float preface_printed = 0;
    float preface_filed = 0;
};

}  // namespace zelbo
