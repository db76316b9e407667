// What a notebook user measures: zelbo.designs for a million designs beside
// a NumPy floor of the main formulas that gives the same bytes, each step in
// long double as the engine works it out, and beside the same formulas in
// plain double (bench/designs_floor.py, one thread and several); a sweep
// of a 10^8-value range: the time to its first row and the peak memory
// after 200 MiB of rows, CSV and JSON Lines; and a sweep of a
// million rows on one pinned core (taskset -c) beside the floor
// (floors/sweep_floor.cpp: the formulas and std::to_chars on one thread),
// checked to write the same bytes.  Goals: 1.3 x the floor as CSV, 1.5 x as
// JSON Lines.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <algorithm>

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

// zelbo.designs beside the NumPy floors; the script prints "name value"
// lines, which become the counters (times in ms, ratios to the floors), and
// fails where the floor of the goal does not give the same bytes.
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

// The sweep of floors/sweep_floor.cpp, as the program's options.
std::vector<std::string> million_sweep(bool json) {
    std::vector<std::string> args{ZELBO_PROGRAM, "sweep",     "--wall", "1.27",   "--width",
                                  "25.4",        "--height",  "12.7",   "--bandwidth", "100",
                                  "--pattern",   "H",         "--vary", "frequency=9:11:0.00005",
                                  "--vary",      "slots=8:32:1"};
    if (json) args.push_back("--json");
    return args;
}

// The last core this process may use, for taskset -c.
std::string pinned_core() {
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    int last = 0;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set)) last = c;
    return std::to_string(last);
}

// Runs a child to its end, its output read and dropped (or compared);
// gives its CPU seconds (user + system).
double cpu_seconds_of(Child c) {
    char buffer[1 << 16];
    while (read(c.out, buffer, sizeof buffer) > 0) {
    }
    close(c.out);
    int status = 0;
    rusage use{};
    wait4(c.pid, &status, 0, &use);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

// Whether two children write the same bytes.
bool same_bytes(Child a, Child b) {
    std::string x, y;
    bool same = true;
    char buffer[1 << 16];
    bool a_open = true, b_open = true;
    while (a_open || b_open) {
        if (a_open) {
            const ssize_t n = read(a.out, buffer, sizeof buffer);
            if (n <= 0) a_open = false; else x.append(buffer, static_cast<std::size_t>(n));
        }
        if (b_open) {
            const ssize_t n = read(b.out, buffer, sizeof buffer);
            if (n <= 0) b_open = false; else y.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t common = std::min(x.size(), y.size());
        if (x.compare(0, common, y, 0, common) != 0) same = false;
        x.erase(0, common);
        y.erase(0, common);
        if (!same) break;
    }
    for (Child* c : {&a, &b}) {
        kill(c->pid, SIGKILL);
        close(c->out);
        waitpid(c->pid, nullptr, 0);
    }
    return same && x.empty() && y.empty();
}

void sweep_on_one_core(benchmark::State& state, bool json) {
    const std::string core = pinned_core();
    std::vector<std::string> program{"taskset", "-c", core};
    for (const std::string& a : million_sweep(json)) program.push_back(a);
    const std::vector<std::string> floor{"taskset", "-c", core, ZELBO_SWEEP_FLOOR, json ? "json" : "csv"};
    if (!same_bytes(start(program), start(floor))) {
        state.SkipWithError("the floor does not write the sweep's bytes");
        return;
    }
    for (auto _ : state) {
        // The best of three of each, one after the other on the same core.
        double ours = 1e9, theirs = 1e9;
        for (int i = 0; i < 3; ++i) {
            ours = std::min(ours, cpu_seconds_of(start(program)));
            theirs = std::min(theirs, cpu_seconds_of(start(floor)));
        }
        state.counters["sweep_cpu_s"] = ours;
        state.counters["floor_cpu_s"] = theirs;
        state.counters["x_floor"] = ours / theirs;
        state.counters["core"] = std::stod(core);
    }
}

void BM_sweep_million_one_core_vs_floor_csv(benchmark::State& state) { sweep_on_one_core(state, false); }
void BM_sweep_million_one_core_vs_floor_json_lines(benchmark::State& state) { sweep_on_one_core(state, true); }

BENCHMARK(BM_sweep_million_one_core_vs_floor_csv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_sweep_million_one_core_vs_floor_json_lines)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_sweep_1e8_range_first_row_and_peak_csv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_sweep_1e8_range_first_row_and_peak_json_lines)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_python_designs_million_vs_numpy_floor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace zelbo
