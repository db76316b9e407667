// The worked designs: single slots, the same guide with double slots, and a
// guide with a cover foil, each quantity to the six significant digits they
// are known to.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "design/shown_values.h"
#include "readout/problem_messages.h"
#include "design_entry.h"

namespace zelbo::testing {
namespace {

std::optional<float> quantity(const AntennaDesign& d, std::string_view name) {
    for (const auto& f : derived_fields())
        if (name == f.name) return d.*f.field;
    const std::pair<std::string_view, float (*)(const AntennaDesign&)> shown[] = {
        {"inner_ratio", inner_ratio},
        {"min_length_mm", min_length_mm},
        {"slot_spacing_mm", slot_spacing_mm},
        {"guide_ratio", guide_ratio},
        {"gain_dbd", gain_dbd},
        {"antenna_bandwidth_mhz", antenna_bandwidth_mhz},
    };
    for (const auto& [shown_name, value] : shown)
        if (name == shown_name) return value(d);
    return std::nullopt;
}

// A number to six significant digits, as the worked designs give them.
std::string six_digits(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.5e", v);
    return text;
}

struct Example {
    const char* name;
    DesignInputs inputs;
    std::vector<std::pair<const char*, const char*>> expected;
};

const DesignInputs single_slot_guide{10, 1.27f, 25.4f, 12.7f, 0, 1, 100, "H", 16};

DesignInputs with_pattern(DesignInputs in, const char* pattern) {
    in.pattern_kind = pattern;
    return in;
}

const Example examples[] = {
    {"single slots",
     single_slot_guide,
     {{"lambda0_mm", "30"},
      {"inner_width_mm", "22.86"},
      {"inner_height_mm", "10.16"},
      {"width_mismatch", "-0.0465116"},
      {"single_slot_correction", "0.952747"},
      {"slot_factor", "2.19366"},
      {"lambda_g_mm", "39.7554"},
      {"slot_conductance", "0.0625"},
      {"conductance_coefficient", "0.924589"},
      {"offset_sine", "0.259995"},
      {"offset_angle_rad", "0.263018"},
      {"offset_x_mm", "1.91387"},
      {"reference_offset_mm", "14.4000"},
      {"slot_length_basic_mm", "14.4849"},
      {"slot_length_scaled_mm", "14.2913"},
      {"slot_length_wall_mm", "14.7753"},
      {"offset_ratio", "0.0837211"},
      {"height_slope", "-0.0414343"},
      {"height_correction", "-0.0340380"},
      {"slot_length_height_mm", "14.2724"},
      {"foil_limit_factor", "1"},
      {"slot_length_mm", "14.2724"},
      {"slot_width_mm", "1.27"},
      {"max_slots", "50"},
      {"min_length_mm", "340.461"},
      {"directivity_ratio", "21.2029"},
      {"gain_dbi", "18.2639"},
      {"gain_dbd", "16.1139"},
      {"beamwidth_deg", "4.78237"},
      {"antenna_bandwidth_ghz", "0.3125"},
      {"antenna_bandwidth_mhz", "312.5"},
      {"width_deviation_pct", "4.65116"},
      {"format_deviation_pct", "-45.0549"}}},
    {"double slots in the same guide",
     with_pattern(single_slot_guide, "R"),
     {{"slot_factor", "3.5"},
      {"conductance_coefficient", "1.47519"},
      {"offset_x_mm", "1.50854"},
      {"reference_offset_mm", "11.3504"},
      {"slot_length_basic_mm", "14.6773"},
      {"slot_length_mm", "14.5142"},
      {"gain_dbi", "13.2639"},
      {"beamwidth_deg", "4.78237"},
      {"antenna_bandwidth_mhz", "312.5"}}},
    {"cover foil",
     {2.4f, 1.5f, 94, 25, 0.5f, 2.5f, 50, "H", 8},
     {{"lambda0_mm", "125.000"},
      {"inner_width_mm", "91"},
      {"inner_height_mm", "22"},
      {"width_mismatch", "0.000183088"},
      {"slot_factor", "2.08961"},
      {"lambda_g_mm", "171.979"},
      {"conductance_coefficient", "2.05838"},
      {"offset_x_mm", "7.21243"},
      {"reference_offset_mm", "13.6323"},
      {"slot_length_basic_mm", "61.1050"},
      {"slot_length_scaled_mm", "60.2881"},
      {"slot_length_wall_mm", "60.8669"},
      {"height_correction", "0.000370199"},
      {"slot_length_height_mm", "60.8894"},
      {"foil_decay_per_mm", "0.0948683"},
      {"foil_limit_factor", "0.755929"},
      {"slot_length_mm", "58.2645"},
      {"slot_width_mm", "5.29167"},
      {"max_slots", "24"},
      {"gain_dbi", "15.4165"},
      {"beamwidth_deg", "9.21262"},
      {"width_deviation_pct", "-0.0183088"},
      {"format_deviation_pct", "1.01011"}}},
};

TEST(WorkedDesigns, EveryQuantityToSixDigits) {
    for (const auto& example : examples) {
        SCOPED_TRACE(example.name);
        const CheckedDesign e = enter_checked(example.inputs);
        ASSERT_FALSE(e.problem.has_value()) << design_problem_message(*e.problem);
        ASSERT_TRUE(e.calculated);
        for (const auto& [name, text] : example.expected) {
            const auto value = quantity(e.design, name);
            ASSERT_TRUE(value.has_value()) << name;
            EXPECT_EQ(six_digits(*value), six_digits(std::strtod(text, nullptr)))
                << name << " = " << *value << ", expected " << text;
        }
    }
}

}  // namespace
}  // namespace zelbo::testing
