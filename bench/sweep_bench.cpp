// zelbo sweep over a million designs written to /dev/null: the real program,
// as CSV and as JSON Lines, beside the floor of entering the same designs
// on one thread without writing anything (goal: 2 s for a million); and the
// mostly refused sweep on one pinned core beside the floor that writes the
// same bytes (sweep_floor.h).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include <stdexcept>
#include <string>
#include <vector>

#include "design/design_steps.h"
#include "sweep_floor.h"

extern char** environ;

namespace zelbo {
namespace {

using namespace zelbo::bench;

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

// The mostly refused sweep (1001 frequencies x 1000 slot counts) on one
// pinned core, beside the floor of sweep_floor.h on the same core; the floor
// must write the very bytes of the program.
constexpr double refused_f[] = {9, 11, 0.002};
constexpr double refused_n[] = {1, 1000, 1};

FloorSweep refused_floor() {
    return floor_sweep(refused_f[0], refused_f[1], refused_f[2], refused_n[0], refused_n[1], refused_n[2]);
}

std::vector<std::string> refused_floor_arguments() {
    return floor_sweep_arguments(refused_f[0], refused_f[1], refused_f[2], refused_n[0], refused_n[1], refused_n[2]);
}

// Empty when the floor writes what the program writes, else what differs.
std::string floor_difference(const FloorSweep& floor, const std::vector<std::string>& args) {
    const std::string program = program_output(args, -1);
    if (program.empty()) return "the program failed";
    char path[] = "/tmp/zelbo-floor-XXXXXX";
    const int fd = mkstemp(path);
    unlink(path);
    write_floor_csv(floor, fd);
    std::string bytes(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)), '\0');
    pread(fd, bytes.data(), bytes.size(), 0);
    close(fd);
    if (bytes == program) return {};
    std::size_t at = 0;
    while (at < bytes.size() && at < program.size() && bytes[at] == program[at]) ++at;
    const std::size_t line = program.rfind('\n', at) == std::string::npos ? 0 : program.rfind('\n', at) + 1;
    return "the floor's bytes differ from the program's at byte " + std::to_string(at) + ": " +
           program.substr(line, 200);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_sweep_floor_mostly_refused(benchmark::State& state) {
    const FloorSweep floor = refused_floor();
    const int null_fd = open("/dev/null", O_WRONLY);
    const PinnedToCpu pinned(first_allowed_cpu());
    for (auto _ : state) benchmark::DoNotOptimize(write_floor_csv(floor, null_fd));
    close(null_fd);
    state.SetItemsProcessed(state.iterations() * 1'001'000);
}

void BM_sweep_mostly_refused_one_core_beside_floor(benchmark::State& state) {
    const FloorSweep floor = refused_floor();
    const std::vector<std::string> args = refused_floor_arguments();
    if (const std::string difference = floor_difference(floor, args); !difference.empty()) {
        state.SkipWithError(difference.c_str());
        return;
    }
    const int cpu = first_allowed_cpu();
    const int null_fd = open("/dev/null", O_WRONLY);
    double program_s = 0, floor_s = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!run_program_to_null(args, cpu)) {
            state.SkipWithError("the sweep failed");
            break;
        }
        program_s += seconds_since(start);
        start = std::chrono::steady_clock::now();
        {
            const PinnedToCpu pinned(cpu);
            write_floor_csv(floor, null_fd);
        }
        floor_s += seconds_since(start);
    }
    close(null_fd);
    const double n = static_cast<double>(state.iterations());
    state.counters["program_ms"] = program_s / n * 1e3;
    state.counters["floor_ms"] = floor_s / n * 1e3;
    state.counters["program/floor"] = floor_s > 0 ? program_s / floor_s : 0;
}

BENCHMARK(BM_sweep_floor_mostly_refused)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_sweep_mostly_refused_one_core_beside_floor)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_sweep_million_csv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_sweep_million_json_lines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_sweep_million_mostly_refused_csv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_enter_million_designs_one_thread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace zelbo
