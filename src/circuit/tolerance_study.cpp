/*
 * Perturbs the nominal antenna sample by sample, computes |S11| of each copy over a fixed set of
 * frequencies and reduces it to match figures. The frequency terms are worked out once from the
 * nominal array and shared read-only by the worker threads, which claim samples in chunks from an
 * atomic counter. Each sample depends on the seed and its own index alone, and is stored at that
 * index, so scheduling cannot change the results.
 */
#include "circuit/tolerance_study.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "circuit/array_response.h"
#include "circuit/match_figures.h"

namespace zelbo {

namespace {

constexpr double two_pi = 6.283185307179586476925286766559;

// Advances the caller's state by a fixed odd step and returns a mixed copy of it, so successive
// calls on one state form the random stream.
std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct SampleGenerator {
    std::uint64_t state;

    SampleGenerator(std::uint64_t seed, std::size_t sample) {
        std::uint64_t s = seed;
        // The sample index is folded into the mixed seed, so any sample can be regenerated without
        // drawing those before it. For sample 0 the product is 0 and the mixed seed stands alone.
        state = splitmix64(s) ^ (static_cast<std::uint64_t>(sample) * 0xD1B54A32D192ED03ull);
        splitmix64(state);
    }
    // In [0, 1), 53 bits.
    double uniform() { return static_cast<double>(splitmix64(state) >> 11) * 0x1.0p-53; }
    // A uniform draw uses one number from the stream and a normal draw two. With tolerance 0.3, a
    // uniform number of 0.75 gives 0.3 * 0.5 = +0.15. Normal draws are not cut off at the
    // tolerance.
    double draw(double tolerance, ToleranceDistribution dist) {
        if (dist == ToleranceDistribution::uniform) return tolerance * (2 * uniform() - 1);
        // Flipping the range keeps 0 out of the logarithm, which would make the draw infinite.
        const double u1 = 1 - uniform();  // (0, 1]
        const double u2 = uniform();
        return tolerance / 3 * std::sqrt(-2 * std::log(u1)) * std::cos(two_pi * u2);
    }
};

// In GHz: 10 GHz with 10 whole slots gives 0.5. A design without whole slots would divide by zero.
double formula_bandwidth_ghz(const AntennaDesign& d) { return 0.5 * d.freq_ghz / whole_slot_count(d); }

}  // namespace

std::vector<double> study_frequencies(const AntennaDesign& d, int points, double light_speed_mm_ghz) {
    const double f0 = d.freq_ghz;
    const double required = d.bandwidth_mhz / 1000.0;
    const double half = 1.5 * std::max(formula_bandwidth_ghz(d), required);
    const double cutoff = light_speed_mm_ghz / (2 * d.inner_width_mm);
    // The lower end stays above cut-off by at least 1 % of the distance to f0: with f0 at 10 GHz
    // and cut-off at 6, not below 6.04.
    const double lo = std::max(f0 - half, cutoff + 0.5 * (f0 - cutoff) * 0.02);
    std::vector<double> f = frequency_grid(lo, f0 + half, points);
    // vswr_within_2 looks at samples only, so the required band's edges must be samples
    // themselves. An edge at or below the lower end is left out.
    for (const double extra : {f0, f0 - required / 2, f0 + required / 2})
        if (extra > lo) f.push_back(extra);
    std::sort(f.begin(), f.end());
    // With a required bandwidth of 0 the three added values coincide, and repeated frequencies
    // would give match_figures a zero interval to divide by.
    f.erase(std::unique(f.begin(), f.end()), f.end());
    return f;
}

StudySettings study_settings(const AntennaDesign& d, std::size_t samples, std::uint64_t seed, int points) {
    StudySettings s;
    s.samples = samples;
    s.seed = seed;
    s.freq_ghz = study_frequencies(d, points, s.constants.light_speed_mm_ghz);
    const double required = d.bandwidth_mhz / 1000.0;
    // These must be computed just as in study_frequencies: the band test compares exactly, and a
    // rounding difference could drop an edge sample.
    s.required_lo_ghz = d.freq_ghz - required / 2;
    s.required_hi_ghz = d.freq_ghz + required / 2;
    return s;
}

ToleranceLimits tolerance_limits(const CutAntenna& nominal) {
    ToleranceLimits l;
    l.length_mm = nominal.design_length_mm / 2;
    // The room between the slot's outer edge and the side of the guide; 0 when the designed slot
    // already reaches it.
    l.offset_mm = std::max(0.0, nominal.inner_width_mm / 2 - nominal.design_offset_mm - nominal.slot_width_mm / 2);
    l.position_mm = nominal.spacing_mm / 4;
    return l;
}

CutAntenna perturbed_antenna(const CutAntenna& nominal, const Tolerances& tol, std::uint64_t seed,
                             std::size_t sample) {
    CutAntenna cut = nominal;
    SampleGenerator g(seed, sample);
    // The order of the draws is part of the result: adding, removing or swapping one changes every
    // later value of the sample for the same seed.
    for (SlotAsCut& s : cut.slots) {
        s.length_mm += g.draw(tol.length_mm, tol.distribution);
        s.offset_mm += g.draw(tol.offset_mm, tol.distribution);
        s.z_mm += g.draw(tol.position_mm, tol.distribution);
    }
    return cut;
}

SampleFigures figures_of_magnitudes(const std::vector<double>& magnitude, double freq0_ghz, const StudySettings& s) {
    const MatchFigures m = match_figures(s.freq_ghz, magnitude, freq0_ghz);
    SampleFigures r;
    r.best_match_ghz = m.best_match_ghz;
    r.s11_f0_db = m.s11_f0_db;
    r.vswr_f0 = m.vswr_f0;
    // Without a band the width stays 0 and the clipped flag false.
    if (m.band) {
        r.bandwidth_mhz = m.band->width_mhz();
        r.band_clipped = m.band->clipped;
    }
    r.meets_required_band = vswr_within_2(s.freq_ghz, magnitude, s.required_lo_ghz, s.required_hi_ghz);
    return r;
}

namespace {

SampleFigures figures_of(const SlotArray& a, const std::vector<FrequencyTerms>& terms, const StudySettings& s,
                         std::vector<double>& magnitude) {
    magnitude.resize(terms.size());
    for (std::size_t i = 0; i < terms.size(); ++i) magnitude[i] = std::abs(reflection_of(input_admittance(a, terms[i])));
    return figures_of_magnitudes(magnitude, a.freq0_ghz, s);
}

std::vector<FrequencyTerms> terms_of(const SlotArray& a, const StudySettings& s) {
    std::vector<FrequencyTerms> terms;
    terms.reserve(s.freq_ghz.size());
    for (const double f : s.freq_ghz) terms.push_back(frequency_terms(a, f));
    return terms;
}

}  // namespace

SampleFigures sample_figures(const CutAntenna& cut, const StudySettings& s) {
    const SlotArray a = slot_array(cut, s.constants);
    std::vector<double> magnitude;
    return figures_of(a, terms_of(a, s), s, magnitude);
}

ToleranceStudy run_tolerance_study(const CutAntenna& nominal, const Tolerances& tol, const StudySettings& s,
                                   const std::function<void(std::size_t done)>& progress) {
    ToleranceStudy study;
    const SlotArray nominal_array = slot_array(nominal, s.constants);
    // Samples differ from the nominal antenna only in their slots, so these terms serve them all
    // as long as frequency_terms reads nothing from the slots.
    const std::vector<FrequencyTerms> terms = terms_of(nominal_array, s);
    {
        std::vector<double> magnitude;
        study.nominal = figures_of(nominal_array, terms, s, magnitude);
    }
    // Sized before any thread starts, so each worker writes its own elements and the vector never
    // reallocates under them.
    study.samples.resize(s.samples);

    constexpr std::size_t chunk = 64;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    auto work = [&](bool report) {
        std::vector<double> magnitude;
        for (;;) {
            const std::size_t first = next.fetch_add(chunk);
            if (first >= s.samples) break;
            const std::size_t last = std::min(first + chunk, s.samples);
            for (std::size_t k = first; k < last; ++k) {
                const SlotArray a = slot_array(perturbed_antenna(nominal, tol, s.seed, k), s.constants);
                study.samples[k] = figures_of(a, terms, s, magnitude);
            }
            // fetch_add returns the count before the addition, so this chunk is added again to get
            // the total.
            const std::size_t now = done.fetch_add(last - first) + (last - first);
            if (report && progress) progress(now);
        }
    };
    // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1.
    unsigned threads = s.threads == 0 ? std::max(1u, std::thread::hardware_concurrency()) : s.threads;
    // No more threads than chunks: 1000 samples make 16 chunks, so at most 16 threads.
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, (s.samples + chunk - 1) / chunk));
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < threads; ++i) helpers.emplace_back(work, false);
    // The calling thread works too and is the only one to report progress, so the callback needs
    // no locking.
    work(true);
    for (std::thread& t : helpers) t.join();
    // A helper may finish the last chunk, so the full count is reported once more after the joins.
    if (progress) progress(s.samples);
    return study;
}

Spread spread_of(std::vector<double> v) {
    Spread r;
    if (v.empty()) return r;
    std::sort(v.begin(), v.end());
    // For five values, p = 0.05 gives x = 0.2, a fifth of the way from the smallest to the second.
    // The last value has no right neighbour and is returned as it is.
    auto at = [&](double p) {
        const double x = p * static_cast<double>(v.size() - 1);
        const std::size_t i = static_cast<std::size_t>(std::floor(x));
        const double w = x - static_cast<double>(i);
        return i + 1 < v.size() ? v[i] + w * (v[i + 1] - v[i]) : v[i];
    };
    r.p05 = at(0.05);
    r.median = at(0.5);
    r.p95 = at(0.95);
    return r;
}

}  // namespace zelbo
