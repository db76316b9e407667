// Speed of the design calculation and of the full check the screens ask
// before it.
#include <benchmark/benchmark.h>

#include "design/design_problems.h"
#include "design/design_steps.h"

namespace zelbo {
namespace {

// The design as it stands when the operator accepts the minimum length:
// every value entered, the design calculation not yet run.
AntennaDesign entered_design(const char* pattern, float foil_mm, float foil_er) {
    const DesignInputs in{10, 1.27f, 25.4f, 12.7f, foil_mm, foil_er, 100, pattern, 16};
    AntennaDesign d = enter_design(in).design;
    return d;
}

void run_calculation(benchmark::State& state, const char* pattern, float foil_mm, float foil_er) {
    AntennaDesign d = entered_design(pattern, foil_mm, foil_er);
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.slot_count);
        steps_for_results(d);
        benchmark::DoNotOptimize(d.slot_length_mm);
        benchmark::DoNotOptimize(d.format_deviation_pct);
    }
}

void BM_design_calculation_single_slots(benchmark::State& state) { run_calculation(state, "H", 0, 1); }
void BM_design_calculation_double_slots(benchmark::State& state) { run_calculation(state, "R", 0, 1); }
void BM_design_calculation_with_foil(benchmark::State& state) { run_calculation(state, "H", 0.5f, 2.5f); }

// All values at once, checks included, as the command line takes them.
void BM_enter_design(benchmark::State& state) {
    const DesignInputs in{10, 1.27f, 25.4f, 12.7f, 0.5f, 2.5f, 100, "H", 16};
    for (auto _ : state) benchmark::DoNotOptimize(enter_design(in));
}

void BM_design_problem(benchmark::State& state) {
    const AntennaDesign d = entered_design("H", 0.5f, 2.5f);
    for (auto _ : state) benchmark::DoNotOptimize(design_problem(d));
}

BENCHMARK(BM_design_calculation_single_slots);
BENCHMARK(BM_design_calculation_double_slots);
BENCHMARK(BM_design_calculation_with_foil);
BENCHMARK(BM_design_problem);
BENCHMARK(BM_enter_design);

}  // namespace
}  // namespace zelbo
