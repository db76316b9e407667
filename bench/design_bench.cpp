// Speed of the design calculation and of the full check the screens ask
// before it.
#include <benchmark/benchmark.h>

#include "design/design_problems.h"
#include "design/geometry.h"
#include "design/design_steps.h"
#include "pinned_cpu.h"

#include <chrono>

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

// enter_design (every value stored, each check once, the calculation once)
// beside the calculation alone, on one pinned core.  Goal: at most 1.3 x.
void BM_enter_design_beside_calculation(benchmark::State& state) {
    const bench::PinnedToCpu pinned(bench::first_allowed_cpu());
    const DesignInputs in{10, 1.27f, 25.4f, 12.7f, 0.5f, 2.5f, 100, "H", 16};
    AntennaDesign d = entered_design("H", 0.5f, 2.5f);
    constexpr int batch = 20000;
    double enter_s = 0, calculation_s = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < batch; ++i) benchmark::DoNotOptimize(enter_design(in));
        enter_s += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < batch; ++i) {
            benchmark::DoNotOptimize(d.slot_count);
            run_design_calculation(d);
            benchmark::DoNotOptimize(d.slot_length_mm);
            benchmark::DoNotOptimize(d.format_deviation_pct);
        }
        calculation_s += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double n = static_cast<double>(state.iterations()) * batch;
    state.counters["enter_ns"] = enter_s / n * 1e9;
    state.counters["calculation_ns"] = calculation_s / n * 1e9;
    state.counters["enter/calculation"] = calculation_s > 0 ? enter_s / calculation_s : 0;
}

BENCHMARK(BM_enter_design_beside_calculation)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_design_calculation_single_slots);
BENCHMARK(BM_design_calculation_double_slots);
BENCHMARK(BM_design_calculation_with_foil);
BENCHMARK(BM_design_problem);
BENCHMARK(BM_enter_design);

}  // namespace
}  // namespace zelbo
