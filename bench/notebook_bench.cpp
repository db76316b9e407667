// What a notebook user measures: zelbo.designs for a million designs beside
// a NumPy floor of the main formulas (bench/designs_floor.py, one thread and
// several), and a sweep of a 10^8-value range: the time to its first row
// and the peak memory after 200 MiB of rows, CSV and JSON Lines.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace zelbo {
namespace {

// A child with its standard output on a pipe.
struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child start(std::vector<std::string> args, const std::vector<std::string>& env_extra = {}) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e) env_text.emplace_back(*e);
    for (const std::string& e : env_extra) env_text.push_back(e);
    std::vector<char*> envp;
    for (std::string& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    Child c;
    if (posix_spawnp(&c.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    c.out = fds[0];
    return c;
}

long peak_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// 10^8 frequencies at one slot count: the first row, then 200 MiB of rows.
void sweep_of_a_long_range(benchmark::State& state, bool json) {
    for (auto _ : state) {
        std::vector<std::string> args{ZELBO_PROGRAM, "sweep",     "--wall",    "1.27", "--width",
                                      "25.4",        "--height",  "12.7",      "--bandwidth",
                                      "100",         "--pattern", "H",         "--slots", "16",
                                      "--vary",      "frequency=1:100.999999:0.000001"};
        if (json) args.push_back("--json");
        const auto t0 = std::chrono::steady_clock::now();
        Child c = start(args);
        if (c.pid < 0) {
            state.SkipWithError("cannot start the program");
            return;
        }
        // The first row: the second line of CSV (after the header), the
        // first of JSON Lines.
        int lines_wanted = json ? 1 : 2;
        double first_row_ms = -1;
        long long bytes = 0;
        char buffer[1 << 16];
        while (bytes < (200LL << 20)) {
            const ssize_t n = read(c.out, buffer, sizeof buffer);
            if (n <= 0) break;
            if (first_row_ms < 0)
                for (ssize_t i = 0; i < n && lines_wanted > 0; ++i)
                    if (buffer[i] == '\n' && --lines_wanted == 0)
                        first_row_ms =
                            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            bytes += n;
        }
        const long peak = peak_kib(c.pid);
        kill(c.pid, SIGKILL);
        close(c.out);
        waitpid(c.pid, nullptr, 0);
        if (first_row_ms < 0 || peak < 0) {
            state.SkipWithError("the sweep gave no rows");
            return;
        }
        state.counters["first_row_ms"] = first_row_ms;
        state.counters["peak_MiB"] = static_cast<double>(peak) / 1024;
        state.counters["read_MiB"] = static_cast<double>(bytes) / (1 << 20);
    }
}

void BM_sweep_1e8_range_first_row_and_peak_csv(benchmark::State& state) { sweep_of_a_long_range(state, false); }
void BM_sweep_1e8_range_first_row_and_peak_json_lines(benchmark::State& state) {
    sweep_of_a_long_range(state, true);
}

// zelbo.designs beside the NumPy floor; the script prints "name value"
// lines, which become the counters (times in ms, ratios to the floor).
void BM_python_designs_million_vs_numpy_floor(benchmark::State& state) {
    for (auto _ : state) {
        Child c = start({"/usr/bin/python3", ZELBO_BENCH_DIR "/designs_floor.py"},
                        {"PYTHONPATH=" ZELBO_PYTHON_DIR, "PYTHONDONTWRITEBYTECODE=1"});
        if (c.pid < 0) {
            state.SkipWithError("cannot start /usr/bin/python3");
            return;
        }
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(c.out, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        close(c.out);
        int status = 0;
        waitpid(c.pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(("the benchmark script failed (the module or NumPy missing?): " + text).c_str());
            return;
        }
        std::istringstream lines(text);
        std::string name;
        double value = 0;
        while (lines >> name >> value) state.counters[name] = value;
    }
}

BENCHMARK(BM_sweep_1e8_range_first_row_and_peak_csv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_sweep_1e8_range_first_row_and_peak_json_lines)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_python_designs_million_vs_numpy_floor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace zelbo
