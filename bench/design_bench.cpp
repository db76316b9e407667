// Speed of the design calculation and of the full check the screens ask
// before it.
#include <benchmark/benchmark.h>

#include "design/design_problems.h"
#include "design/geometry.h"
#include "design/performance.h"

namespace zelbo {
namespace {

AntennaDesign entered_design(const char* pattern, float foil_mm, float foil_er) {
    AntennaDesign d;
    d.freq_ghz = 10;
    d.wall_mm = 1.27f;
    d.outer_width_mm = 25.4f;
    compute_entry_geometry(d);
    d.outer_height_mm = 12.7f;
    compute_inner_height(d);
    d.foil_mm = foil_mm;
    d.foil_er = foil_er;
    d.bandwidth_mhz = 100;
    compute_bandwidth_ghz(d);
    d.pattern_kind = pattern;
    choose_slot_kind(d);
    d.slot_count = 16;
    compute_max_slots(d);
    compute_guide_wavelength(d);
    return d;
}

void run_calculation(benchmark::State& state, const char* pattern, float foil_mm, float foil_er) {
    AntennaDesign d = entered_design(pattern, foil_mm, foil_er);
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.slot_count);
        run_design_calculation(d);
        benchmark::DoNotOptimize(d.slot_length_mm);
        benchmark::DoNotOptimize(d.format_deviation_pct);
    }
}

void BM_design_calculation_single_slots(benchmark::State& state) { run_calculation(state, "H", 0, 1); }
void BM_design_calculation_double_slots(benchmark::State& state) { run_calculation(state, "R", 0, 1); }
void BM_design_calculation_with_foil(benchmark::State& state) { run_calculation(state, "H", 0.5f, 2.5f); }

void BM_design_problem(benchmark::State& state) {
    const AntennaDesign d = entered_design("H", 0.5f, 2.5f);
    for (auto _ : state) benchmark::DoNotOptimize(design_problem(d));
}

BENCHMARK(BM_design_calculation_single_slots);
BENCHMARK(BM_design_calculation_double_slots);
BENCHMARK(BM_design_calculation_with_foil);
BENCHMARK(BM_design_problem);

}  // namespace
}  // namespace zelbo
