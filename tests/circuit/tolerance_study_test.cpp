// The tolerance study: without tolerances every sample is the antenna as
// designed; with them the figures follow from the seed alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "circuit/tolerance_study.h"
#include "design/design_steps.h"

namespace zelbo::testing {
namespace {

// Takes designs through enter_design and cut_antenna, runs tolerance studies on the resulting
// antennas and compares the figures of their samples bit for bit, so even a last-digit difference
// between thread counts or repeated runs fails. Two further tests go below the study: one calls
// perturbed_antenna directly to bound the change of each slot, the other gives spread_of a plain
// ramp of numbers. A refused design is reported as a failure here, but the test goes on with the
// design returned.
AntennaDesign designed(const DesignInputs& in) {
    const EnteredDesign e = enter_design(in);
    EXPECT_FALSE(e.refusal.has_value());
    return e.design;
}

// Comparing bits differs from == in that a NaN equals an identical NaN, while 0.0 and -0.0 differ.
// Going field by field keeps any padding bytes out of the comparison.
bool same(const SampleFigures& a, const SampleFigures& b) {
    return std::memcmp(&a.best_match_ghz, &b.best_match_ghz, sizeof(double)) == 0 &&
           std::memcmp(&a.s11_f0_db, &b.s11_f0_db, sizeof(double)) == 0 &&
           std::memcmp(&a.vswr_f0, &b.vswr_f0, sizeof(double)) == 0 &&
           std::memcmp(&a.bandwidth_mhz, &b.bandwidth_mhz, sizeof(double)) == 0 &&
           a.band_clipped == b.band_clipped && a.meets_required_band == b.meets_required_band;
}

struct ZeroCase {
    const char* name;
    DesignInputs inputs;
    bool meets;  // the nominal antenna keeps VSWR <= 2 over the required band
};

TEST(ToleranceStudy, ZeroTolerancesGiveTheNominalFiguresAndAYieldOfOneOrZero) {
    // The first two cases differ only in the required bandwidth, so the opposite verdicts come
    // from the requirement and not from the antenna.
    const ZeroCase cases[] = {
        {"16 slots, 100 MHz required", {10, 1.27f, 25.4f, 12.7f, 0, 1, 100, "H", 16}, true},
        {"16 slots, 312 MHz required", {10, 1.27f, 25.4f, 12.7f, 0, 1, 312, "H", 16}, false},
        {"16 double slots, 100 MHz required", {10, 1.27f, 25.4f, 12.7f, 0, 1, 100, "R", 16}, true},
    };
    for (const ZeroCase& c : cases) {
        for (const auto dist : {ToleranceDistribution::uniform, ToleranceDistribution::normal}) {
            SCOPED_TRACE(c.name);
            const AntennaDesign d = designed(c.inputs);
            StudySettings s = study_settings(d, 300, 7);
            // Three threads share the 300 samples, so the equality must also hold when the work is
            // divided.
            s.threads = 3;
            const ToleranceStudy st = run_tolerance_study(cut_antenna(d), Tolerances{0, 0, 0, dist}, s);
            EXPECT_EQ(st.nominal.meets_required_band, c.meets);
            ASSERT_EQ(st.samples.size(), 300u);
            std::size_t meeting = 0;
            for (const SampleFigures& f : st.samples) {
                EXPECT_TRUE(same(f, st.nominal));
                // The bool adds 0 or 1; with all samples alike the count can only be 300 of 300 or
                // none.
                meeting += f.meets_required_band;
            }
            EXPECT_EQ(meeting, c.meets ? 300u : 0u);
            // The nominal figures are those of the antenna as designed.
            EXPECT_TRUE(same(st.nominal, sample_figures(cut_antenna(d), s)));
        }
    }
}

TEST(ToleranceStudy, TheSeedAloneDecidesTheFigures) {
    const AntennaDesign d = designed({10, 1.27f, 25.4f, 12.7f, 0, 1, 100, "H", 16});
    const CutAntenna nominal = cut_antenna(d);
    for (const auto dist : {ToleranceDistribution::uniform, ToleranceDistribution::normal}) {
        const Tolerances tol{0.05, 0.05, 0.05, dist};
        StudySettings one = study_settings(d, 500, 2024);
        one.threads = 1;
        StudySettings four = one;
        four.threads = 4;
        // a and b differ only in their thread count; c repeats the call of a, which would show
        // state carried over from an earlier run.
        const ToleranceStudy a = run_tolerance_study(nominal, tol, one);
        const ToleranceStudy b = run_tolerance_study(nominal, tol, four);
        const ToleranceStudy c = run_tolerance_study(nominal, tol, one);
        std::size_t differ_from_nominal = 0;
        for (std::size_t k = 0; k < a.samples.size(); ++k) {
            EXPECT_TRUE(same(a.samples[k], b.samples[k])) << k;
            EXPECT_TRUE(same(a.samples[k], c.samples[k])) << k;
            differ_from_nominal += !same(a.samples[k], a.nominal);
        }
        // Without this, the comparisons above would also pass if the tolerances were ignored and
        // every sample were the nominal antenna.
        EXPECT_EQ(differ_from_nominal, a.samples.size());
        // Another seed, other figures; a sample alone is the study's sample.
        StudySettings other = one;
        other.seed = 2025;
        const ToleranceStudy o = run_tolerance_study(nominal, tol, other);
        EXPECT_FALSE(same(o.samples[0], a.samples[0]));
        // Sample 123 is rebuilt from the seed and its index alone, so its draws cannot depend on
        // the samples before it. The 2024 must stay equal to the seed in one.
        EXPECT_TRUE(same(sample_figures(perturbed_antenna(nominal, tol, 2024, 123), one), a.samples[123]));
    }
}

TEST(ToleranceStudy, DrawsStayWithinTheirTolerances) {
    const AntennaDesign d = designed({10, 1.27f, 25.4f, 12.7f, 0, 1, 100, "R", 16});
    const CutAntenna nominal = cut_antenna(d);
    // The checks below rely on the uniform distribution's hard limits. The three limits differ, so
    // a draw scaled by another dimension's tolerance is likely to cross its own.
    const Tolerances tol{0.05, 0.02, 0.1, ToleranceDistribution::uniform};
    double widest = 0;
    for (std::size_t k = 0; k < 200; ++k) {
        const CutAntenna cut = perturbed_antenna(nominal, tol, 99, k);
        ASSERT_EQ(cut.slots.size(), nominal.slots.size());
        for (std::size_t i = 0; i < cut.slots.size(); ++i) {
            const double dl = cut.slots[i].length_mm - nominal.slots[i].length_mm;
            const double dx = cut.slots[i].offset_mm - nominal.slots[i].offset_mm;
            const double dz = cut.slots[i].z_mm - nominal.slots[i].z_mm;
            EXPECT_LE(std::fabs(dl), 0.05);
            EXPECT_LE(std::fabs(dx), 0.02);
            EXPECT_LE(std::fabs(dz), 0.1);
            widest = std::max(widest, std::fabs(dl));
        }
        // The short takes no tolerance, so its position must be exactly the nominal one.
        EXPECT_EQ(cut.short_z_mm, nominal.short_z_mm);
    }
    EXPECT_GT(widest, 0.045);  // the draws fill their range
}

TEST(ToleranceStudy, SpreadOfKnownValues) {
    std::vector<double> v;
    // Pushed in descending order, so the result cannot rely on sorted input. With 101 values from
    // 0 to 100, the 5 % point falls at rank 0.05 * 100 = 5, exactly on a value, and no
    // interpolation blurs the expected figures.
    for (int i = 100; i >= 0; --i) v.push_back(i);
    const Spread s = spread_of(v);
    EXPECT_DOUBLE_EQ(s.p05, 5);
    EXPECT_DOUBLE_EQ(s.median, 50);
    EXPECT_DOUBLE_EQ(s.p95, 95);
}

}  // namespace
}  // namespace zelbo::testing
