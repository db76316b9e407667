// The checks that refuse entered values for which the formulas have no
// value, their messages, and a run over many random designs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>

#include "text/cp437.h"
#include "design/design_conditions.h"
#include "design/geometry.h"
#include "readout/problem_messages.h"
#include "design_entry.h"

namespace zelbo::testing {
namespace {

using P = DesignProblem;

const DesignInputs single_slot_guide{10, 1.27f, 25.4f, 12.7f, 0, 1, 100, "H", 16};
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

struct Refusal {
    const char* name;
    DesignInputs inputs;
    std::optional<P> problem;
};

DesignInputs with(DesignInputs in, float DesignInputs::*field, float value) {
    in.*field = value;
    return in;
}

DesignInputs with_pattern(DesignInputs in, const char* pattern) {
    in.pattern_kind = pattern;
    return in;
}

const DesignInputs g = single_slot_guide;
using I = DesignInputs;

const Refusal refusals[] = {
    {"frequency 0", with(g, &I::freq_ghz, 0), P::frequency_not_positive},
    {"negative frequency", with(g, &I::freq_ghz, -5), P::frequency_not_positive},
    {"frequency too small for lambda0", with(g, &I::freq_ghz, 1e-38f), P::frequency_out_of_range},
    {"infinite frequency", with(g, &I::freq_ghz, inf), P::frequency_out_of_range},
    {"frequency NaN", with(g, &I::freq_ghz, nan), P::frequency_out_of_range},
    {"wall 0", with(g, &I::wall_mm, 0), P::wall_not_positive},
    {"broad side below cutoff", with(g, &I::outer_width_mm, 16), P::guide_too_narrow},
    {"inner broad side exactly lambda0 / 2", with(with(g, &I::wall_mm, 1), &I::outer_width_mm, 17), P::guide_at_cutoff},
    {"inner broad side beyond the float range", with(with(g, &I::wall_mm, 3e38f), &I::outer_width_mm, -3e38f),
     P::width_out_of_range},
    {"inner height 0", with(g, &I::outer_height_mm, 2.54f), P::height_not_positive},
    {"inner ratio beyond the float range", with(with(g, &I::wall_mm, 1e-45f), &I::outer_height_mm, 1e-44f),
     P::height_out_of_range},
    {"negative permittivity", with(g, &I::foil_er, -1), P::foil_permittivity_negative},
    {"permittivity below 1 with a foil", with(with(g, &I::foil_mm, 0.5f), &I::foil_er, 0.5f),
     P::foil_permittivity_below_one},
    {"permittivity below 1 without a foil", with(g, &I::foil_er, 0.5f), std::nullopt},
    {"permittivity too large for the foil constants", with(g, &I::foil_er, 1e30f), P::foil_out_of_range},
    {"thin negative foil", with(with(g, &I::foil_mm, -0.5f), &I::foil_er, 2.5f), P::foil_thickness_negative},
    {"thick negative foil", with(with(g, &I::foil_mm, -1e4f), &I::foil_er, 2.5f), P::foil_thickness_negative},
    {"negative foil without permittivity", with(g, &I::foil_mm, -1), P::foil_thickness_negative},
    {"foil thickness NaN", with(g, &I::foil_mm, nan), P::foil_out_of_range},
    {"bandwidth 0", with(g, &I::bandwidth_mhz, 0), P::bandwidth_not_positive},
    {"bandwidth vanishing in GHz", with(g, &I::bandwidth_mhz, 1e-44f), P::bandwidth_out_of_range},
    {"bandwidth too small for max_slots", with(g, &I::bandwidth_mhz, 1e-40f), P::bandwidth_out_of_range},
    {"single slots in a guide twice too wide", with(g, &I::outer_width_mm, 52.54f), P::guide_too_wide_for_single_slots},
    {"double slots in the same guide", with_pattern(with(g, &I::outer_width_mm, 52.54f), "R"), std::nullopt},
    {"pattern not answered", with_pattern(g, "X"), P::pattern_not_chosen},
    {"slot count 0", with(g, &I::slot_count, 0), P::slot_count_not_positive},
    {"one slot cannot take the whole conductance", with(g, &I::slot_count, 1), P::too_few_slots},
    {"two slots can", with(g, &I::slot_count, 2), std::nullopt},
    {"slot count too small for 1 / N", with(g, &I::slot_count, 1e-45f), P::slot_count_out_of_range},
    {"results beyond the float range", with(with(g, &I::bandwidth_mhz, 1.6e-35f), &I::slot_count, 3e38f),
     P::result_out_of_range},
    // The deviation from the nominal scaling overflows: for the broad side.
    {"broad side too wide for the width deviation", with_pattern(with(g, &I::outer_width_mm, 3e38f), "R"),
     P::width_out_of_range},
};

TEST(DesignChecks, EachProblemIsNamedWhereItsValueIsEntered) {
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        const CheckedDesign e = enter_checked(r.inputs);
        EXPECT_EQ(e.problem, r.problem) << (e.problem ? design_problem_message(*e.problem) : "none");
        EXPECT_EQ(e.calculated, !r.problem.has_value());
        EXPECT_TRUE(non_finite_values(e.design, e.calculated).empty());
    }
}

TEST(DesignChecks, CutoffEqualityPassesTheConditionButNotTheCheck) {
    AntennaDesign d;
    d.freq_ghz = 10;
    d.wall_mm = 1;
    d.outer_width_mm = 17;
    steps_after_broad_side(d);
    EXPECT_FALSE(guide_below_cutoff(d));
    EXPECT_EQ(problem_after_width(d), P::guide_at_cutoff);
}

TEST(DesignChecks, ChangeScreensAreCheckedWithTheirStoredSlotFactor) {
    const AntennaDesign before = enter_checked(single_slot_guide).design;
    AntennaDesign d = before;
    d.freq_ghz = 5;  // lambda0 / 2 = 30 > 22.86
    EXPECT_EQ(design_problem(d), P::guide_too_narrow);
    d.freq_ghz = 0;
    EXPECT_EQ(design_problem(d), P::frequency_not_positive);

    // A taller guide weakens every slot, until one slot in sixteen no longer
    // reaches its conductance at any offset.
    d = before;
    d.outer_height_mm = 160;
    EXPECT_EQ(problem_after_height(d), std::nullopt);
    EXPECT_EQ(design_problem(d), P::too_few_slots);

    // The stored slot factor counts, not the one the pattern would give now.
    d = before;
    d.slot_factor = 0;
    EXPECT_EQ(design_problem(d), P::guide_too_wide_for_single_slots);
}

TEST(DesignChecks, MessagesAreShortGermanLinesOfTheirOwn) {
    std::set<std::string_view> seen;
    for (int i = 0; i <= static_cast<int>(P::result_out_of_range); ++i) {
        const auto message = design_problem_message(static_cast<P>(i));
        SCOPED_TRACE(cp437_to_utf8(message));
        EXPECT_LT(message.size(), 60u);
        ASSERT_FALSE(message.empty());
        EXPECT_EQ(message.front(), ' ');
        EXPECT_TRUE(seen.insert(message).second);
    }
    EXPECT_EQ(design_problem_message(P::too_few_slots), " Anzahl der Schlitze erhöhen (kein Mittenversatz) !"_cp);
}

// Problems that mean "some field or shown value would not be a number";
// the others are rules about what an entry may be.
bool is_range_problem(P p) {
    switch (p) {
        case P::frequency_out_of_range:
        case P::wall_out_of_range:
        case P::width_out_of_range:
        case P::guide_at_cutoff:
        case P::height_out_of_range:
        case P::foil_out_of_range:
        case P::bandwidth_out_of_range:
        case P::guide_too_wide_for_single_slots:
        case P::slot_count_out_of_range:
        case P::too_few_slots:
        case P::result_out_of_range: return true;
        default: return false;
    }
}

// Mostly sensible designs, now and then one entry replaced by an extreme.
class RandomDesigns {
public:
    explicit RandomDesigns(unsigned seed) : random_(seed) {}

    DesignInputs next() {
        DesignInputs in;
        in.freq_ghz = log_uniform(0.3f, 100);
        in.wall_mm = log_uniform(0.05f, 10);
        const float nominal = 218.44f / in.freq_ghz;
        in.outer_width_mm = nominal * uniform(0.6f, 2.2f) + 2 * in.wall_mm;
        in.outer_height_mm = (in.outer_width_mm - 2 * in.wall_mm) * uniform(0.02f, 1) + 2 * in.wall_mm;
        in.foil_mm = chance(0.5) ? 0 : log_uniform(0.01f, 20);
        in.foil_er = chance(0.1) ? uniform(0, 1) : uniform(1, 12);
        in.bandwidth_mhz = log_uniform(1, 5000);
        in.pattern_kind = chance(0.02) ? "X" : chance(0.5) ? "R" : "H";
        const float max_slots = 0.5f * in.freq_ghz / (in.bandwidth_mhz / 1000);
        in.slot_count = chance(0.5) ? std::round(uniform(1, 40)) : uniform(0.5f, max_slots);
        for (float DesignInputs::*field : {&I::freq_ghz, &I::wall_mm, &I::outer_width_mm, &I::outer_height_mm,
                                           &I::foil_mm, &I::foil_er, &I::bandwidth_mhz, &I::slot_count})
            if (chance(0.03)) in.*field = extreme();
        return in;
    }

private:
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
    float log_uniform(float lo, float hi) { return std::exp(uniform(std::log(lo), std::log(hi))); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    float extreme() {
        const float values[] = {0, -1, 1e-45f, 1e-38f, 1e-20f, 1e20f, 1e38f, 3.4e38f, -3e38f, inf, -inf, nan, -1e-30f};
        return values[std::uniform_int_distribution<std::size_t>(0, std::size(values) - 1)(random_)];
    }

    std::mt19937 random_;
};

bool has_no_value(const AntennaDesign& d) {
    for (const auto& f : entered_fields())
        if (!std::isfinite(d.*f.field)) return true;
    return !non_finite_values(d, true).empty() || !(d.offset_sine < 1);
}

TEST(DesignChecks, RandomDesignsAreFiniteOrRefusedForAReason) {
    RandomDesigns designs(20240611u);
    int calculated = 0;
    int too_many = 0;
    std::map<P, int> refused;
    for (int i = 0; i < 4000; ++i) {
        const DesignInputs in = designs.next();
        const CheckedDesign e = enter_checked(in);
        SCOPED_TRACE(::testing::Message()
                     << "design " << i << ": f " << in.freq_ghz << ", t " << in.wall_mm << ", A " << in.outer_width_mm
                     << ", B " << in.outer_height_mm << ", d " << in.foil_mm << ", er " << in.foil_er << ", bw "
                     << in.bandwidth_mhz << ", " << in.pattern_kind << ", N " << in.slot_count);
        // Steps run only after their check, so nothing derived is ever NaN
        // or infinite, refused or not.
        const auto bad = non_finite_values(e.design, e.calculated);
        EXPECT_TRUE(bad.empty()) << bad.front();
        EXPECT_EQ(e.calculated, !e.problem.has_value() && !e.too_many_slots);
        if (e.too_many_slots) {
            EXPECT_FALSE(e.problem.has_value());
            ++too_many;
            continue;
        }
        if (e.calculated) {
            ++calculated;
            EXPECT_LT(e.design.offset_sine, 1.0f);
            continue;
        }
        ++refused[*e.problem];
        // No false alarm: a range problem is one the unchecked steps run into.
        if (is_range_problem(*e.problem)) {
            EXPECT_TRUE(has_no_value(enter_unchecked(in))) << cp437_to_utf8(design_problem_message(*e.problem));
        }
    }
    EXPECT_GT(calculated, 1500);
    EXPECT_GT(too_many, 0);
    EXPECT_GT(refused[P::too_few_slots], 0);
    EXPECT_GT(refused[P::guide_too_narrow], 0);
    EXPECT_GT(refused[P::frequency_out_of_range], 0);
}

}  // namespace
}  // namespace zelbo::testing
