// zelbo sweep over a million designs written to /dev/null: the real program,
// as CSV and as JSON Lines, beside the floor of entering the same designs
// on one thread without writing anything.  Goal: 2 s for a million.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "design/design_steps.h"

extern char** environ;

namespace zelbo {
namespace {

// The worked single-slot guide over a band of frequencies and slot counts.
std::vector<std::string> sweep_of(const std::string& frequencies, const std::string& slots) {
    return {"sweep", "--wall",    "1.27", "--width", "25.4",      "--height", "12.7", "--bandwidth",
            "100",   "--pattern", "H",    "--vary",  frequencies, "--vary",   slots};
}

// 20001 frequencies x 50 slot counts: 1,000,050 designs, nearly all accepted.
std::vector<std::string> accepted_sweep() { return sweep_of("frequency=9:11:0.0001", "slots=1:50:1"); }
// 1001 frequencies x 1000 slot counts: most refused for too many slots.
std::vector<std::string> refused_sweep() { return sweep_of("frequency=9:11:0.002", "slots=1:1000:1"); }

void run_program(std::vector<std::string> args) {
    args.insert(args.begin(), ZELBO_PROGRAM);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, ZELBO_PROGRAM, &actions, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start the program");
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the sweep failed");
}

void BM_sweep_million_csv(benchmark::State& state) {
    for (auto _ : state) run_program(accepted_sweep());
    state.SetItemsProcessed(state.iterations() * 1'000'050);
}

void BM_sweep_million_json_lines(benchmark::State& state) {
    std::vector<std::string> args = accepted_sweep();
    args.push_back("--json");
    for (auto _ : state) run_program(args);
    state.SetItemsProcessed(state.iterations() * 1'000'050);
}

void BM_sweep_million_mostly_refused_csv(benchmark::State& state) {
    for (auto _ : state) run_program(refused_sweep());
    state.SetItemsProcessed(state.iterations() * 1'001'000);
}

// The floor: the same million designs entered on one thread, nothing written.
void BM_enter_million_designs_one_thread(benchmark::State& state) {
    for (auto _ : state) {
        DesignInputs in{9, 1.27f, 25.4f, 12.7f, 0, 1, 100, "H", 1};
        for (int f = 0; f <= 20000; ++f) {
            in.freq_ghz = static_cast<float>(9 + f * 0.0001);
            for (int n = 1; n <= 50; ++n) {
                in.slot_count = static_cast<float>(n);
                benchmark::DoNotOptimize(enter_design(in));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 1'000'050);
}

BENCHMARK(BM_sweep_million_csv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_sweep_million_json_lines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_sweep_million_mostly_refused_csv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_enter_million_designs_one_thread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace zelbo
