#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "pattern/pattern_model.h"

namespace zelbo {
namespace {

AntennaDesign design_with(float slots, float lambda_g_mm, float lambda0_mm = 30.0f) {
    AntennaDesign d;
    d.slot_count = slots;
    d.lambda_g_mm = lambda_g_mm;
    d.lambda0_mm = lambda0_mm;
    return d;
}

float degrees(float deg) { return plot_degrees_to_radians(deg); }

// The array factor of n equal in-phase slots, in double, as a check of the
// slot loop: |sin(n u / 2) / (n sin(u / 2))| with u the phase step.
double closed_form_db(int n, double s, double theta) {
    const double u = std::sin(theta) * 6.283 * s;
    if (std::fabs(std::sin(u / 2)) < 1e-12) return 0;
    return 8.685799 * std::log(std::fabs(std::sin(n * u / 2) / (n * std::sin(u / 2))));
}

TEST(PatternModel, PreparationFillsTablesAndSums) {
    const PatternModel m = prepare_pattern(design_with(16, 39.7554f), 0);
    EXPECT_EQ(m.element_norm, 1.0f);
    EXPECT_EQ(m.element_cos[0], 1.0f);
    EXPECT_EQ(m.element_cos[1], 0.0f);
    EXPECT_EQ(m.amplitude_sum, 16.0f);
    EXPECT_EQ(m.slot_amplitude[0], 0.0f);
    EXPECT_EQ(m.slot_amplitude[16], 1.0f);
    EXPECT_EQ(m.slot_amplitude[17], 0.0f);
    EXPECT_NEAR(m.spacing_ratio, 0.66259f, 1e-5f);

    EXPECT_EQ(prepare_pattern(design_with(4.5f, 39.7554f), 0).amplitude_sum, 4.0f);
    EXPECT_EQ(prepare_pattern(design_with(100, 39.7554f), 0).amplitude_sum, 100.0f);
    EXPECT_EQ(prepare_pattern(design_with(16, 39.7554f), 2.5f).element_norm, 3.0f);
}

TEST(PatternModel, HorizonIsZeroAndPatternSymmetric) {
    for (const float slots : {1.0f, 2.0f, 4.5f, 16.0f, 64.0f, 100.0f}) {
        for (const float lg : {33.0f, 39.7554f, 59.0f}) {
            const PatternModel m = prepare_pattern(design_with(slots, lg), 0);
            EXPECT_EQ(pattern_level_db(m, 0.0f), 0.0f) << slots << " " << lg;
            for (const float deg : {0.5f, 3.0f, 17.0f, 45.0f, 89.5f}) {
                const float up = pattern_level_db(m, degrees(deg));
                EXPECT_LE(up, 1e-5f);
                EXPECT_NEAR(pattern_level_db(m, -degrees(deg)), up, 1e-4f) << slots << " " << deg;
            }
        }
    }
}

TEST(PatternModel, OneSlotIsFlat) {
    const PatternModel m = prepare_pattern(design_with(1, 39.7554f), 0);
    for (const float theta : pattern_angles(degrees(180))) EXPECT_EQ(pattern_level_db(m, theta), 0.0f) << theta;
}

TEST(PatternModel, TwoSlotsFallToMinusSixDbNearThirtyDegrees) {
    const PatternModel m = prepare_pattern(design_with(2, 39.6f), 0);  // s = 0.66
    EXPECT_NEAR(m.spacing_ratio, 0.66f, 1e-6f);
    EXPECT_NEAR(pattern_level_db(m, degrees(30)), -6.0f, 0.2f);
    EXPECT_NEAR(pattern_level_db(m, degrees(-30)), -6.0f, 0.2f);
    const double r = std::fabs(std::cos(0.5 * 6.283 * 0.66 * 0.5));
    EXPECT_NEAR(pattern_level_db(m, degrees(30)), 8.685799 * std::log(r), 1e-3);
}

TEST(PatternModel, WorkedCaseOfSixteenSlots) {
    const PatternModel m = prepare_pattern(design_with(16, 39.7554f), 0);
    EXPECT_NEAR(pattern_level_db(m, degrees(1)), -0.49f, 0.006f);
    EXPECT_NEAR(pattern_level_db(m, degrees(2)), -2.05f, 0.006f);
    EXPECT_NEAR(pattern_level_db(m, degrees(3)), -4.94f, 0.006f);
    EXPECT_NEAR(pattern_level_db(m, degrees(4)), -10.02f, 0.006f);
    // The first null lies near 5.41 degrees (sin theta = 1 / (N s)): the level
    // falls to its lowest there among the 0.01-degree samples around it.
    float lowest = 0, at = 0;
    for (float deg = 5.0f; deg <= 6.0f; deg += 0.01f) {
        const float level = pattern_level_db(m, degrees(deg));
        if (level < lowest) {
            lowest = level;
            at = deg;
        }
    }
    EXPECT_NEAR(at, 5.41f, 0.02f);
    EXPECT_LT(lowest, -40.0f);
    // The 3 dB points lie about 4.79 degrees apart.
    float half = 0;
    for (float deg = 2.0f; deg < 3.0f; deg += 0.001f)
        if (pattern_level_db(m, degrees(deg)) >= -3.0f) half = deg;
    EXPECT_NEAR(2 * half, 4.79f, 0.02f);
}

TEST(PatternModel, SlotLoopAgreesWithTheClosedForm) {
    for (const int n : {3, 16, 64, 65, 100}) {
        const PatternModel m = prepare_pattern(design_with(static_cast<float>(n), 39.7554f), 0);
        for (const float deg : {0.3f, 1.7f, 12.0f, 33.0f, 71.0f}) {
            const double expected = closed_form_db(n, m.spacing_ratio, degrees(deg));
            if (expected < -60) continue;  // near a null the float sums lose the digits
            EXPECT_NEAR(pattern_level_db(m, degrees(deg)), expected, 0.01) << n << " slots at " << deg;
        }
    }
}

TEST(PatternModel, LongArraysTakeTheClosedFormAndStayDefined) {
    // Just below and above the count up to which the slots are summed one by
    // one, the two ways agree; a count no table or loop could hold stays
    // quick and defined.
    for (const float n : {2048.0f, 2049.0f, 5000.5f, 4.7e14f}) {
        const PatternModel m = prepare_pattern(design_with(n, 39.7554f), 0);
        EXPECT_EQ(m.amplitude_sum, std::floor(n));
        EXPECT_EQ(pattern_level_db(m, 0.0f), 0.0f) << n;
        for (const float deg : {0.01f, 0.3f, 12.0f, 71.0f}) {
            const float level = pattern_level_db(m, degrees(deg));
            EXPECT_TRUE(std::isfinite(level)) << n << " slots at " << deg;
            EXPECT_EQ(level, pattern_level_db(m, degrees(-deg))) << n << " slots at " << deg;
            const double expected = closed_form_db(static_cast<int>(std::min(n, 1e9f)), m.spacing_ratio, degrees(deg));
            if (n < 1e9f && expected > -60) {
                EXPECT_NEAR(level, expected, 0.01) << n << " slots at " << deg;
            }
        }
    }
}

TEST(PatternModel, FractionalCountActsLikeItsWholePart) {
    const PatternModel four = prepare_pattern(design_with(4, 39.7554f), 0);
    const PatternModel four_and_half = prepare_pattern(design_with(4.5f, 39.7554f), 0);
    for (const float deg : {2.0f, 10.0f, 25.0f, 60.0f})
        EXPECT_NEAR(pattern_level_db(four_and_half, degrees(deg)), pattern_level_db(four, degrees(deg)), 1e-4f);
}

TEST(PatternModel, NoSlotOrNoFieldGivesALevelFarBelowThePlot) {
    const PatternModel none = prepare_pattern(design_with(0.5f, 39.7554f), 0);
    EXPECT_EQ(none.amplitude_sum, 0.0f);
    EXPECT_EQ(pattern_level_db(none, 0.0f), pattern_no_field_db);
    EXPECT_EQ(pattern_level_db(none, degrees(10)), pattern_no_field_db);

    // Two slots cancel where the phase difference is exactly pi; a hand-made
    // model whose sums are exactly 0 stands for it.
    PatternModel cancel = prepare_pattern(design_with(2, 39.7554f), 0);
    cancel.element_cos[0] = 0;  // an element without any field
    EXPECT_EQ(pattern_level_db(cancel, degrees(10)), pattern_no_field_db);
}

TEST(PatternAngles, CountsAndEnds) {
    const auto full = pattern_angles(degrees(180));
    ASSERT_EQ(full.size(), 361u);
    EXPECT_FLOAT_EQ(full.front(), -degrees(180) / 2);
    EXPECT_NEAR(full.back(), degrees(180) / 2, 1e-5f);
    EXPECT_NEAR(full[1] - full[0], degrees(0.5f), 1e-6f);

    EXPECT_EQ(pattern_angles(degrees(120)).size(), 360u);

    const auto reversed = pattern_angles(degrees(-90));
    ASSERT_GE(reversed.size(), 360u);
    EXPECT_FLOAT_EQ(reversed.front(), degrees(45));
    EXPECT_GT(reversed.front(), reversed.back());
    EXPECT_NEAR(reversed.back(), -degrees(45), 1e-5f);
}

TEST(PatternAngles, RangeTooSmallToStepStillEnds) {
    EXPECT_EQ(pattern_angles(0.0f).size(), 1u);
    EXPECT_LE(pattern_angles(1e-44f).size(), 400u);
}

}  // namespace
}  // namespace zelbo
