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

TEST(EntrySplit, EveryPartingGivesTheWholeEntry) {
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
    for (const DesignInputs& in : designs) {
        const EnteredDesign whole = enter_design(in);
        for (std::size_t row = 0; row <= entered_values().size(); ++row) {
            SCOPED_TRACE(row);
            expect_same_entry(whole, enter_design_from(enter_design_before(in, row), in, row));
        }
    }
}

}  // namespace
}  // namespace zelbo::testing
