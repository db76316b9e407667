// The circuit model at its limits, on designs of every kind: a slot at
// resonance has the designed conductance, the matched slots add up to what
// their conductances predict, the match is lost far from f0, and no point
// depends on the others; the slots as cut resonate and conduct as the
// fitted correction says.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "circuit/array_response.h"
#include "circuit/cut_antenna.h"
#include "circuit/match_figures.h"
#include "circuit/slot_array.h"
#include "design/design_steps.h"

namespace zelbo::testing {
namespace {

struct NamedDesign {
    const char* name;
    DesignInputs inputs;
};

const NamedDesign designs[] = {
    {"4 single slots", {10, 1.27f, 25.4f, 12.7f, 0, 1, 100, "H", 4}},
    {"16 single slots", {10, 1.27f, 25.4f, 12.7f, 0, 1, 100, "H", 16}},
    {"64 single slots", {10, 1.27f, 25.4f, 12.7f, 0, 1, 50, "H", 64}},
    {"16 double slots", {10, 1.27f, 25.4f, 12.7f, 0, 1, 100, "R", 16}},
    {"8 slots under a foil", {2.4f, 1.5f, 94, 25, 0.5f, 2.5f, 50, "H", 8}},
    {"12.5 slots: 12 are cut", {10, 1.27f, 25.4f, 12.7f, 0, 1, 100, "H", 12.5f}},
};

AntennaDesign designed(const DesignInputs& in) {
    const EnteredDesign e = enter_design(in);
    EXPECT_FALSE(e.refusal.has_value());
    return e.design;
}

// The slots as the design intends them, in the guide with the design's own
// speed of light: its lambda_g / 2 sections are then exactly half a guide
// wavelength at f0.
ModelConstants as_designed() {
    ModelConstants k;
    k.light_speed_mm_ghz = light_speed_mm_ghz;
    k.correction = no_slot_correction;
    return k;
}

std::complex<double> y_at(const SlotArray& a, double f) { return input_admittance(a, frequency_terms(a, f)); }

TEST(SlotArrayModel, OneSlotMatchedAtResonanceHasTheDesignedConductance) {
    for (const NamedDesign& nd : designs) {
        SCOPED_TRACE(nd.name);
        const AntennaDesign d = designed(nd.inputs);
        CutAntenna cut = cut_antenna(d);
        const bool pair = nd.inputs.pattern_kind == "R";
        cut.slots.resize(pair ? 2 : 1);
        // The short a quarter guide wavelength behind it: open at the slot.
        cut.short_z_mm = cut.spacing_mm / 2;
        const std::complex<double> y = y_at(slot_array(cut, as_designed()), d.freq_ghz);
        EXPECT_NEAR(y.real(), d.slot_conductance, 2e-6 * d.slot_conductance);
        EXPECT_NEAR(y.imag(), 0, 1e-5);
        EXPECT_DOUBLE_EQ(slot_resonance_ghz(cut, cut.slots[0], no_slot_correction), d.freq_ghz);

        // As cut: at its own resonance the slot (or pair) has the design's
        // conductance, times the pairs' factor for double slots.
        ModelConstants fitted = as_designed();
        fitted.correction = fitted_slot_correction;
        const SlotArray a = slot_array(cut, fitted);
        const double fr = a.slots[0].resonance_ghz;
        const double e = fitted_slot_correction.resonance_shift +
                         fitted_slot_correction.resonance_per_sine * d.offset_sine +
                         fitted_slot_correction.resonance_per_mismatch * d.width_mismatch;
        EXPECT_NEAR(fr, d.freq_ghz * (1 + e), 1e-6 * d.freq_ghz);
        const FrequencyTerms t = frequency_terms(a, fr);
        double g = 0;
        for (const ShuntSlot& s : a.slots) g += slot_admittance(s, t, fitted.slot_q).real();
        const double factor = pair ? fitted_slot_correction.pair_conductance : 1.0;
        EXPECT_NEAR(g, factor * d.slot_conductance * t.conductance_scale, 2e-6 * g);
    }
}

TEST(SlotArrayModel, MatchedSlotsAtF0GiveWhatTheirConductancesPredict) {
    for (const NamedDesign& nd : designs) {
        for (const double scale : {1.0, 1.5, 0.5}) {
            SCOPED_TRACE(std::string(nd.name) + ", conductances x " + std::to_string(scale));
            const AntennaDesign d = designed(nd.inputs);
            CutAntenna cut = cut_antenna(d);
            cut.conductance_coefficient *= scale;
            double sum = 0;
            for (const SlotAsCut& s : cut.slots) sum += slot_conductance(cut, s, no_slot_correction);
            EXPECT_NEAR(sum, scale * whole_slot_count(d) / d.slot_count, 1e-5);
            const std::complex<double> s11 = reflection_of(y_at(slot_array(cut, as_designed()), d.freq_ghz));
            EXPECT_NEAR(std::abs(s11), std::abs((1 - sum) / (1 + sum)), 1e-4);
        }
    }
}

TEST(SlotArrayModel, FarFromF0TheMatchIsLost) {
    for (const NamedDesign& nd : designs) {
        SCOPED_TRACE(nd.name);
        const AntennaDesign d = designed(nd.inputs);
        const SlotArray a = slot_array(cut_antenna(d));
        for (const double f : {0.85 * d.freq_ghz, 1.15 * d.freq_ghz}) {
            const double m = std::abs(reflection_of(y_at(a, f)));
            EXPECT_GT(vswr_of(m), 3) << f << " GHz";
        }
        // Below the cut-off no wave carries the power away: total reflection.
        const double cutoff = physical_light_speed_mm_ghz / (2 * d.inner_width_mm);
        EXPECT_EQ(std::abs(reflection_of(y_at(a, 0.99 * cutoff))), 1.0);
    }
}

TEST(SlotArrayModel, EachPointDependsOnlyOnItsFrequency) {
    for (const NamedDesign& nd : designs) {
        SCOPED_TRACE(nd.name);
        const AntennaDesign d = designed(nd.inputs);
        const SlotArray a = slot_array(cut_antenna(d));
        const double f0 = d.freq_ghz;
        const std::vector<double> coarse = frequency_grid(0.9 * f0, 1.1 * f0, 11);
        const std::vector<double> fine = frequency_grid(0.9 * f0, 1.1 * f0, 1001);
        const ArrayResponse rc = array_response(a, coarse);
        const ArrayResponse rf = array_response(a, fine);
        for (std::size_t i = 0; i < coarse.size(); ++i) {
            ASSERT_EQ(coarse[i], fine[i * 100]);
            EXPECT_EQ(rc.s11[i], rf.s11[i * 100]);
            EXPECT_EQ(rc.y_in[i], rf.y_in[i * 100]);
        }
        // One frequency alone gives the same as in a list.
        EXPECT_EQ(array_response(a, std::vector<double>{fine[437]}).s11[0], rf.s11[437]);
        // The band read off 401 and 4001 points agrees to the coarser step.
        auto band_of = [&](int points) {
            const double b = 0.5 * f0 / whole_slot_count(d);
            const std::vector<double> f = frequency_grid(f0 - 3 * b, f0 + 3 * b, points);
            const ArrayResponse r = array_response(a, f);
            std::vector<double> m;
            for (const auto& s : r.s11) m.push_back(std::abs(s));
            return match_figures(f, m, f0);
        };
        const MatchFigures m401 = band_of(401), m4001 = band_of(4001);
        ASSERT_TRUE(m401.band && m4001.band);
        const double step_ghz = 6 * 0.5 * f0 / whole_slot_count(d) / 400;
        EXPECT_NEAR(m401.band->lo_ghz, m4001.band->lo_ghz, step_ghz / 4);
        EXPECT_NEAR(m401.band->hi_ghz, m4001.band->hi_ghz, step_ghz / 4);
        EXPECT_NEAR(m401.best_match_ghz, m4001.best_match_ghz, step_ghz / 2);
    }
}

// The susceptance of a slot: capacitive below its resonance, zero at it,
// inductive above it; its conductance largest at it.
TEST(SlotArrayModel, ASlotResonatesWhereItsLengthWasCorrectedFor) {
    const AntennaDesign d = designed(designs[1].inputs);
    CutAntenna cut = cut_antenna(d);
    const SlotArray a = slot_array(cut, as_designed());
    const double f0 = d.freq_ghz;
    const ShuntSlot& s = a.slots[0];
    const double q = a.constants.slot_q;
    const std::complex<double> at = slot_admittance(s, frequency_terms(a, f0), q);
    EXPECT_NEAR(at.real(), d.slot_conductance, 1e-6 * d.slot_conductance);
    EXPECT_EQ(at.imag(), 0);
    for (const double f : {0.99 * f0, 1.01 * f0}) {
        const FrequencyTerms t = frequency_terms(a, f);
        const std::complex<double> y = slot_admittance(s, t, q);
        EXPECT_LT(y.real(), s.conductance_f0 * t.conductance_scale);
        EXPECT_EQ(y.imag() > 0, f < f0) << f;
    }
    // A slot 2 % too long resonates 2 % low, with the correction or
    // without; one further out needs the formulas' longer length and
    // resonates high.
    for (const SlotCorrection& c : {no_slot_correction, fitted_slot_correction}) {
        SlotAsCut longer = cut.slots[0];
        longer.length_mm *= 1.02;
        EXPECT_NEAR(slot_resonance_ghz(cut, longer, c), slot_resonance_ghz(cut, cut.slots[0], c) / 1.02, 1e-12);
        SlotAsCut further = cut.slots[0];
        further.offset_mm += 0.1;
        EXPECT_GT(cut.length_per_offset, 0);
        EXPECT_GT(slot_resonance_ghz(cut, further, c), slot_resonance_ghz(cut, cut.slots[0], c));
    }
}

// A tuned design's length factor is no part of the formulas' length: its
// longer slots resonate lower by that factor.
TEST(SlotArrayModel, ATunedDesignsLongerSlotsResonateLower) {
    DesignInputs in = designs[1].inputs;
    const CutAntenna plain = cut_antenna(designed(in));
    in.length_factor = 1.01f;
    const CutAntenna tuned = cut_antenna(designed(in));
    EXPECT_EQ(tuned.design_length_mm, plain.design_length_mm);
    // (to the float the tuned length is stored in)
    for (const SlotCorrection& c : {no_slot_correction, fitted_slot_correction}) {
        const double f = slot_resonance_ghz(plain, plain.slots[0], c);
        EXPECT_NEAR(slot_resonance_ghz(tuned, tuned.slots[0], c) * 1.01, f, 1e-7 * f);
    }
}

TEST(MatchFigures, BandEdgesAndBestMatchOfAKnownCurve) {
    // |S11| = 0.5 |f - 10| (a V around 10 GHz): VSWR 2 at |S11| = 1/3.
    std::vector<double> f, m;
    for (int i = 0; i <= 200; ++i) {
        f.push_back(9 + i * 0.01);
        m.push_back(0.5 * std::fabs(f.back() - 10.003));
    }
    const MatchFigures r = match_figures(f, m, 10);
    ASSERT_TRUE(r.band);
    EXPECT_NEAR(r.band->lo_ghz, 10.003 - 2.0 / 3, 1e-3);
    EXPECT_NEAR(r.band->hi_ghz, 10.003 + 2.0 / 3, 1e-3);
    EXPECT_FALSE(r.band->clipped);
    EXPECT_NEAR(r.best_match_ghz, 10.003, 0.005);
    EXPECT_NEAR(r.s11_f0_db, 20 * std::log10(0.5 * 0.003), 1e-9);
    // Never below VSWR 2: no band.
    std::vector<double> poor(f.size(), 0.5);
    EXPECT_FALSE(match_figures(f, poor, 10).band);
    // Matched everywhere: the band is the whole range, marked as clipped.
    std::vector<double> good(f.size(), 0.1);
    const MatchFigures all = match_figures(f, good, 10);
    ASSERT_TRUE(all.band);
    EXPECT_TRUE(all.band->clipped);
    EXPECT_DOUBLE_EQ(all.band->width_mhz(), 2000);
}

}  // namespace
}  // namespace zelbo::testing
