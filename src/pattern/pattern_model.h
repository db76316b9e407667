// The vertical radiation pattern of the slot array: N equal, in-phase slots
// half a guide wavelength apart on a vertical line, each with an optional
// cosine series as its element factor.  Every real is a float, rounded after
// each step.
#pragma once

#include <array>
#include <vector>

#include "design/antenna_design.h"

namespace zelbo {

inline constexpr int pattern_slot_table_size = 65;     // entries 0 to 64, entry 0 holds no slot
inline constexpr int pattern_element_table_size = 11;  // orders 0 to 10

// Degree-to-radian factor of the plot (held in double, unlike pi_approx).
inline constexpr double plot_pi = 3.1415926;
inline constexpr float pattern_two_pi = 6.283f;
inline constexpr float pattern_db_factor = 8.685799f;

// Above this many slots the array sum is taken in its closed form
// |sin(N u / 2) / (N sin(u / 2))| instead of slot by slot: the same level to
// float rounding, and a plot that stays quick however many slots the
// bandwidth allows.
inline constexpr int pattern_summed_slots_max = 2048;

// Returned for a direction where the field is exactly 0 (or there is no slot
// at all): far below any level scale, so the curve leaves the field there.
inline constexpr float pattern_no_field_db = -1000.0f;

struct PatternModel {
    std::array<float, pattern_element_table_size> element_cos{};
    std::array<float, pattern_element_table_size> element_sin{};
    float element_order = 0;
    float element_norm = 0;
    std::array<float, pattern_slot_table_size> slot_amplitude{};
    std::array<float, pattern_slot_table_size> slot_phase{};
    float slot_count = 0;  // N as the design has it (a real; slots 1 .. whole part of N)
    float amplitude_sum = 0;
    float spacing_ratio = 0;
};

// Fills the element series, the slot tables and sums, and the spacing ratio
// s = 0.5 * lambda_g / lambda0.  Slots beyond the 64 of the tables carry the
// same amplitude 1 and phase 0, so they are summed without a table entry.
PatternModel prepare_pattern(const AntennaDesign& design, float element_order);

// The sample angles in radians: from -phi/2 in steps of phi/360 while not
// beyond +phi/2 (361 angles, or 360 when the rounding carries the last one
// past the end).
std::vector<float> pattern_angles(float phi_range_rad);

// The level in dB below the maximum at elevation theta (0 at the horizon).
float pattern_level_db(const PatternModel& model, float theta_rad);

// phi_deg * 3.1415926 / 180 as a float.
float plot_degrees_to_radians(float degrees);

}  // namespace zelbo
