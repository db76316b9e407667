// The tolerance study of a 16-slot design: 10 000 samples over 201
// frequencies on one core (goal: 1 s), beside the floor of the same model
// in a plain loop (each sample's antenna, its circuit and its response at
// every frequency worked out on their own, then the same figures), checked
// to give the same figures to the bit.  Both on the same core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "pinned_cpu.h"
#include "circuit/array_response.h"
#include "circuit/match_figures.h"
#include "circuit/tolerance_study.h"
#include "design/design_steps.h"

namespace zelbo {
namespace {

constexpr std::size_t samples = 10000;
const Tolerances tolerances{0.05, 0.05, 0.05, ToleranceDistribution::uniform};

AntennaDesign sixteen_slots() {
    return enter_design({10, 1.27f, 25.4f, 12.7f, 0, 1, 100, "H", 16}).design;
}

// 198 even points, f0 and the two edges of the required band: 201.
StudySettings settings_of(const AntennaDesign& d) {
    StudySettings s = study_settings(d, samples, 1, 198);
    if (s.freq_ghz.size() != 201) throw std::logic_error("not 201 frequencies");
    s.threads = 1;
    return s;
}

SampleFigures plain_loop_sample(const CutAntenna& nominal, const StudySettings& s, std::size_t k) {
    const SlotArray a = slot_array(perturbed_antenna(nominal, tolerances, s.seed, k), s.constants);
    const ArrayResponse r = array_response(a, s.freq_ghz);
    std::vector<double> m;
    for (const auto& x : r.s11) m.push_back(std::abs(x));
    return figures_of_magnitudes(m, a.freq0_ghz, s);
}

bool same_figures(const SampleFigures& a, const SampleFigures& b) {
    return std::memcmp(&a.best_match_ghz, &b.best_match_ghz, sizeof(double)) == 0 &&
           std::memcmp(&a.s11_f0_db, &b.s11_f0_db, sizeof(double)) == 0 &&
           std::memcmp(&a.bandwidth_mhz, &b.bandwidth_mhz, sizeof(double)) == 0 &&
           a.meets_required_band == b.meets_required_band;
}

void BM_tolerance_study_16_slots_10000_samples_one_core(benchmark::State& state) {
    const bench::PinnedToCpu pinned(bench::first_allowed_cpu());
    const AntennaDesign d = sixteen_slots();
    const CutAntenna nominal = cut_antenna(d);
    const StudySettings s = settings_of(d);
    ToleranceStudy st;
    for (auto _ : state) {
        st = run_tolerance_study(nominal, tolerances, s);
        benchmark::DoNotOptimize(st.samples.data());
    }
    for (std::size_t k = 0; k < samples; k += 997)
        if (!same_figures(st.samples[k], plain_loop_sample(nominal, s, k)))
            throw std::logic_error("the study and the plain loop differ");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(samples));
}

// The floor: the same samples in a plain loop.
void BM_plain_loop_16_slots_10000_samples(benchmark::State& state) {
    const bench::PinnedToCpu pinned(bench::first_allowed_cpu());
    const AntennaDesign d = sixteen_slots();
    const CutAntenna nominal = cut_antenna(d);
    const StudySettings s = settings_of(d);
    for (auto _ : state)
        for (std::size_t k = 0; k < samples; ++k) benchmark::DoNotOptimize(plain_loop_sample(nominal, s, k));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(samples));
}

BENCHMARK(BM_tolerance_study_16_slots_10000_samples_one_core)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_plain_loop_16_slots_10000_samples)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace zelbo
