// Edge cases of the design steps and the named conditions.
#include <gtest/gtest.h>

#include <cmath>

#include "text/cp437.h"
#include "design/design_conditions.h"
#include "design/geometry.h"
#include "design/performance.h"
#include "readout/problem_messages.h"
#include "design_entry.h"

namespace zelbo::testing {
namespace {

// The values are positional: frequency, wall thickness, outer width and height, foil thickness and
// permittivity come first, and the slot count is last. The inside is the outside less two walls,
// here 25.4 - 2 * 1.27 = 22.86 mm wide.
const DesignInputs single_slot_guide{10, 1.27f, 25.4f, 12.7f, 0, 1, 100, "H", 16};
const DesignInputs foil_guide{2.4f, 1.5f, 94, 25, 0.5f, 2.5f, 50, "H", 8};

// A refused entry is reported with its problem text but does not stop the test, because the
// expectation is not fatal. The design is returned even then, so later expectations may fail as a
// consequence.
AntennaDesign calculated(const DesignInputs& in) {
    const CheckedDesign e = enter_checked(in);
    EXPECT_TRUE(e.calculated) << (e.problem ? design_problem_message(*e.problem) : "");
    return e.design;
}

// The field tables hold pointers to members, so the loops check every listed number. The two
// preface values and the texts are checked by name in addition.
TEST(DesignRecord, StartsAtZeroWithEmptyTexts) {
    const AntennaDesign d;
    for (const auto& f : entered_fields()) EXPECT_EQ(d.*f.field, 0.0f) << f.name;
    for (const auto& f : derived_fields()) EXPECT_EQ(d.*f.field, 0.0f) << f.name;
    EXPECT_EQ(d.preface_printed, 0.0f);
    EXPECT_EQ(d.preface_filed, 0.0f);
    EXPECT_TRUE(d.pattern_kind.empty());
    EXPECT_TRUE(d.slot_kind.empty());
}

// Equality is exact, so the foil correction must be a factor of exactly 1 here, not merely close
// to it. Permittivity 1 achieves this even with a foil 0.5 mm thick.
TEST(FoilCorrection, WithoutFoilTheLengthIsTheHeightCorrectedOne) {
    struct Case {
        const char* name;
        float foil_mm;
        float foil_er;
    };
    for (const Case c : {Case{"thickness 0", 0, 2.5f}, Case{"permittivity 1", 0.5f, 1},
                         Case{"thickness 0, permittivity 0 (empty line)", 0, 0}}) {
        SCOPED_TRACE(c.name);
        DesignInputs in = foil_guide;
        in.foil_mm = c.foil_mm;
        in.foil_er = c.foil_er;
        const AntennaDesign d = calculated(in);
        EXPECT_EQ(d.slot_length_mm, d.slot_length_height_mm);
    }
    DesignInputs no_foil = foil_guide;
    no_foil.foil_er = 1;
    const AntennaDesign d = calculated(no_foil);
    EXPECT_EQ(d.foil_limit_factor, 1.0f);
    EXPECT_EQ(d.foil_decay_per_mm, 0.0f);
}

TEST(FoilCorrection, ThickerFoilShortensTheSlotTowardsTheLimitFactor) {
    // The starting value is the length before the foil correction, so even the thinnest foil has
    // to shorten the slot.
    DesignInputs in = foil_guide;
    float previous = calculated(in).slot_length_height_mm;
    for (float thickness : {0.5f, 2.0f, 10.0f, 1000.0f}) {
        in.foil_mm = thickness;
        const AntennaDesign d = calculated(in);
        EXPECT_LT(d.slot_length_mm, previous) << thickness;
        // The limit is approached from above. The factor 0.99999 leaves room for float rounding at
        // 1000 mm, where the length practically equals the limit.
        EXPECT_GE(d.slot_length_mm, d.slot_length_height_mm * d.foil_limit_factor * 0.99999f) << thickness;
        previous = d.slot_length_mm;
    }
}

TEST(ReferenceGuide, NominalScalingGivesTheBareSingleSlotFactor) {
    // 172 mm inside at 1.27 GHz: the mismatch is only the rounding of f and
    // of 218.44 to float.
    const AntennaDesign d = calculated({1.27f, 1, 174, 44, 0, 1, 10, "H", 16});
    EXPECT_EQ(d.inner_width_mm, 172.0f);
    // The mismatch has to be tiny but not zero, between 1e-9 and 1e-7 in size. The correction must
    // still come out as exactly 1, so that the slot factor is the bare 2.09.
    EXPECT_NE(d.width_mismatch, 0.0f);
    EXPECT_LT(std::fabs(d.width_mismatch), 1e-7f);
    EXPECT_GT(std::fabs(d.width_mismatch), 1e-9f);
    EXPECT_EQ(d.single_slot_correction, 1.0f);
    EXPECT_EQ(d.slot_factor, 2.09f);
}

TEST(HeightCorrection, VanishesAtTheNominalHeightRatio) {
    // a = 32 and b = 0.244 * 32 are both exact floats, so b / (a * 0.244) is 1.
    const float b = 0.244f * 32;
    // Two walls of 0.0625 take away 0.125, a binary fraction that floats hold exactly. Adding it
    // to 32 or to about 7.808 and subtracting it again loses no bits, so the inner sizes return
    // unchanged.
    const AntennaDesign d = calculated({10, 0.0625f, 32.125f, b + 0.125f, 0, 1, 100, "R", 16});
    // The sizes are asserted first, because the exact zero below means nothing if either of them
    // is off by a rounding step.
    ASSERT_EQ(d.inner_width_mm, 32.0f);
    ASSERT_EQ(d.inner_height_mm, b);
    EXPECT_EQ(d.height_correction, 0.0f);
    EXPECT_EQ(d.slot_length_height_mm, d.slot_length_wall_mm);
}

// Equal to the limit is allowed, and the comparison uses the count unrounded: 24.5 is too many,
// and so is the smallest float step above 24. The copies are changed directly, so the condition is
// tested without another pass through the entry.
TEST(SlotLimit, ExactlyMaxSlotsPassesAndAnyMoreIsTooMany) {
    DesignInputs in = foil_guide;
    in.slot_count = 24;
    const CheckedDesign at_limit = enter_checked(in);
    ASSERT_TRUE(at_limit.calculated);
    EXPECT_EQ(at_limit.design.max_slots, 24.0f);
    EXPECT_FALSE(too_many_slots(at_limit.design));

    AntennaDesign over = at_limit.design;
    over.slot_count = 24.5f;
    EXPECT_TRUE(too_many_slots(over));
    over.slot_count = 24.000002f;  // the next float above 24
    EXPECT_TRUE(too_many_slots(over));
}

// The limits are 10 and 15 percent, compared strictly and by absolute value, each with its own
// warning. The values 10.000001 and 15.000001 are the next floats above them.
TEST(Warnings, LimitsThemselvesGiveNoWarningAndTheSignDoesNotMatter) {
    struct Case {
        float width_pct;
        float format_pct;
        bool width;
        bool format;
    };
    for (const Case c :
         {Case{10, 15, false, false}, Case{-10, -15, false, false}, Case{10.000001f, 15.000001f, true, true},
          Case{-12, -16, true, true}, Case{12, 0, true, false}, Case{0, -45.0549f, false, true}}) {
        AntennaDesign d;
        d.width_deviation_pct = c.width_pct;
        d.format_deviation_pct = c.format_pct;
        EXPECT_EQ(width_warning(d), c.width) << c.width_pct;
        EXPECT_EQ(format_warning(d), c.format) << c.format_pct;
    }
}

// The cutoff width is half the wavelength: for 30 mm that is 15 mm, which still passes, while the
// next float below does not. A foil counts as present when its thickness is not zero, so a
// negative one does too.
TEST(Conditions, CutoffIsStrictFoilAndPatternReadTheirFields) {
    AntennaDesign d;
    d.lambda0_mm = 30;
    d.inner_width_mm = 15;
    EXPECT_FALSE(guide_below_cutoff(d));
    d.inner_width_mm = 14.999999f;
    EXPECT_TRUE(guide_below_cutoff(d));

    EXPECT_FALSE(foil_present(d));
    d.foil_mm = -0.5f;
    EXPECT_TRUE(foil_present(d));

    d.pattern_kind = "H";
    EXPECT_TRUE(sector_pattern(d));
    EXPECT_FALSE(omni_pattern(d));
    d.pattern_kind = "R";
    EXPECT_TRUE(omni_pattern(d));
    EXPECT_FALSE(sector_pattern(d));
    d.pattern_kind = "h";  // the entry screen stores the upper-case letter
    EXPECT_FALSE(omni_pattern(d));
    EXPECT_FALSE(sector_pattern(d));
}

// An unknown pattern returns false and must leave both the slot kind and its factor untouched. The
// full word "Rundstrahler" is unknown as well, since the whole text has to be "R" or "H".
TEST(SlotKind, FollowsThePatternAndAnyOtherAnswerKeepsTheOldOne) {
    AntennaDesign d = calculated(single_slot_guide);
    EXPECT_EQ(d.slot_kind, "Einzelschlitze"_cp);
    d.pattern_kind = "Rundstrahler";
    EXPECT_FALSE(choose_slot_kind(d));
    EXPECT_EQ(d.slot_kind, "Einzelschlitze"_cp);
    EXPECT_EQ(d.slot_factor, calculated(single_slot_guide).slot_factor);
    d.pattern_kind = "R";
    EXPECT_TRUE(choose_slot_kind(d));
    EXPECT_EQ(d.slot_kind, "Doppelschlitze"_cp);
    EXPECT_EQ(d.slot_factor, 3.5f);
}

TEST(SectorPattern, AddsFiveDecibelsAndNothingElseOfThePerformance) {
    const AntennaDesign sector = calculated(single_slot_guide);
    DesignInputs omni_in = single_slot_guide;
    omni_in.pattern_kind = "R";
    const AntennaDesign omni = calculated(omni_in);
    // The difference of two rounded floats may miss 5 by a few steps, so this comparison is
    // tolerant. The values below must not depend on the pattern at all and are compared exactly.
    EXPECT_FLOAT_EQ(sector.gain_dbi - omni.gain_dbi, 5.0f);
    EXPECT_EQ(sector.directivity_ratio, omni.directivity_ratio);
    EXPECT_EQ(sector.beamwidth_deg, omni.beamwidth_deg);
    EXPECT_EQ(sector.antenna_bandwidth_ghz, omni.antenna_bandwidth_ghz);
}

TEST(SlotCount, AFractionalCountIsUsedAsEntered) {
    DesignInputs in = single_slot_guide;
    in.slot_count = 8.5f;
    const AntennaDesign d = calculated(in);
    EXPECT_EQ(d.slot_count, 8.5f);
    // The bandwidth is 5 / 8.5, about 0.588 GHz; a count rounded to 8 or 9 would give 0.625 or
    // 0.556. Dividing in long double leaves the one rounding to float at the end.
    EXPECT_EQ(d.antenna_bandwidth_ghz, static_cast<float>(5.0L / 8.5L));
}

}  // namespace
}  // namespace zelbo::testing
