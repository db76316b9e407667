// The entry in two parts (as a sweep makes it, the first part once for many
// rows) gives what the entry in one go gives, at every split and for
// accepted and refused designs alike.
#include <gtest/gtest.h>

#include <cmath>

#include "design/design_steps.h"
#include "design/record_fields.h"

namespace zelbo::testing {
namespace {

bool same_float(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

void expect_same_entry(const EnteredDesign& whole, const EnteredDesign& split) {
    ASSERT_EQ(whole.refusal.has_value(), split.refusal.has_value());
    if (whole.refusal) {
        EXPECT_EQ(whole.refusal->value, split.refusal->value);
        EXPECT_EQ(whole.refusal->problem, split.refusal->problem);
    }
    for (const RecordField& f : entered_fields()) EXPECT_TRUE(same_float(whole.design.*f.field, split.design.*f.field));
    for (const RecordField& f : derived_fields())
        EXPECT_TRUE(same_float(whole.design.*f.field, split.design.*f.field)) << f.name;
    EXPECT_EQ(whole.design.slot_kind, split.design.slot_kind);
}

const DesignInputs designs[] = {
        {10, 1.27f, 25.4f, 12.7f, 0, 1, 100, "H", 16},      // accepted
        {2.4f, 1.5f, 94, 25, 0.5f, 2.5f, 50, "R", 8},       // with a foil
        {10, 1.27f, 25.4f, 12.7f, 0, 1, 100, "H", 60},      // too many slots
        {10, 1.27f, 16, 12.7f, 0, 1, 100, "H", 16},         // below cutoff
        {10, 1.27f, 25.4f, 12.7f, 0.5f, 0.5f, 100, "H", 8}, // permittivity below 1
        {10, 1.27f, 25.4f, 12.7f, 0, 1, 100, "H", 1e-45f},  // no result for the count
        {0, 1.27f, 25.4f, 12.7f, 0, 1, 100, "H", 16},       // frequency 0
        {10, 1.27f, 52.54f, 12.7f, 0, 1, 100, "H", 16},     // too wide for single slots
};

TEST(EntrySplit, EveryPartingGivesTheWholeEntry) {
    for (const DesignInputs& in : designs) {
        const EnteredDesign whole = enter_design(in);
        for (std::size_t row = 0; row <= entered_values().size(); ++row) {
            SCOPED_TRACE(row);
            expect_same_entry(whole, enter_design_from(enter_design_before(in, row), in, row));
        }
    }
}

// One result entered into again and again, as a run of many designs does:
// each design calculated comes out as from a fresh entry, whatever came
// before it, and each refusal is the fresh entry's.
TEST(EntryInto, AKeptResultGivesEachDesignAsAFreshEntry) {
    EnteredDesign kept;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t k = 0; k < std::size(designs); ++k) {
            const DesignInputs& in = designs[(k * (round + 1) + round) % std::size(designs)];
            SCOPED_TRACE(in.outer_width_mm);
            enter_design_into(kept, in);
            const EnteredDesign fresh = enter_design(in);
            ASSERT_EQ(fresh.refusal.has_value(), kept.refusal.has_value());
            if (fresh.refusal) {
                EXPECT_EQ(fresh.refusal->value, kept.refusal->value);
                EXPECT_EQ(fresh.refusal->problem, kept.refusal->problem);
                continue;
            }
            expect_same_entry(fresh, kept);
            EXPECT_EQ(fresh.formula_slot_length_mm, kept.formula_slot_length_mm);
            EXPECT_EQ(fresh.formula_offset_x_mm, kept.formula_offset_x_mm);
        }
    }
}

}  // namespace
}  // namespace zelbo::testing
