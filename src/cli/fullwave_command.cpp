// zelbo fullwave DESIGN [--threads N] [--quick] [--max-steps N] [--force] [-o DIR]: the design checked
// as every command checks it, then the full-wave simulation of the Python
// package (as python3 -m zelbo.fullwave) with the same values, its exit status
// handed on.  With --vary, a study of many designs on a Dask cluster (each
// design checked by the study itself: a refused one is a row of its table).
#include <CLI/CLI.hpp>

#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/design_options.h"
#include "cli/fullwave_child.h"
#include "cli/output_writing.h"
#include "cli/python_package.h"
#include "script/record_text.h"
#include "cli/usage_error.h"

namespace zelbo {

namespace {

constexpr const char* python = ZELBO_PYTHON_EXECUTABLE;

struct RunChoices {
    int threads = 0;
    bool quick = false;
    long long max_steps = 0;
    bool force = false;
    std::string dir;
};

// What python3 -m MODULE does (zelbo.fullwave, zelbo.fullwave.tune), for a child that starts with SIGINT
// blocked: a Ctrl+C while Python starts and imports the package waits
// (an interrupted start or import fails with a traceback, or with another
// error), is taken once the package is there, and ends the run with
// status 130; from then on Ctrl+C reaches the simulation as usual.  One
// that comes while the module itself is still being found and imported,
// before it handles Ctrl+C itself, ends the run the same way.
constexpr const char* start_module = R"(import _signal, sys
stopped = ("\nzelbo tune: stopped (Ctrl+C) before the first run started\n" if sys.argv[1].endswith(".tune")
           else "\nzelbo fullwave: stopped (Ctrl+C) before the simulation started\n")
caught = []
_signal.signal(_signal.SIGINT, lambda signum, frame: caught.append(signum))
_signal.pthread_sigmask(_signal.SIG_UNBLOCK, [_signal.SIGINT])
try:
    import runpy, zelbo
    try:
        import numpy  # every run needs it, and NumPy makes an interrupted import an ImportError
    except ImportError:
        pass
finally:
    _signal.signal(_signal.SIGINT, _signal.default_int_handler)
if caught:
    sys.stderr.write(stopped)
    sys.exit(130)
try:
    runpy.run_module(sys.argv.pop(1), run_name="__main__", alter_sys=True)
except KeyboardInterrupt:
    sys.stderr.write(stopped)
    sys.exit(130)
)";

std::vector<std::string> child_arguments(const char* module, const DesignInputs& in, const RunChoices& run,
                                         const std::vector<std::string>& extra) {
    std::vector<std::string> args{python, "-c", start_module, module};
    for (const EnteredValueRow& row : entered_values()) {
        args.push_back(option_label(row.value));
        args.push_back(row.input ? shortest_text(in.*row.input) : in.pattern_kind);
    }
    for (const auto& [option, k] : {std::pair{"--length-factor", in.length_factor}, {"--offset-factor", in.offset_factor}})
        if (k != 1) {
            args.emplace_back(option);
            args.push_back(shortest_text(k));
        }
    if (run.threads > 0) {
        args.push_back("--threads");
        args.push_back(std::to_string(run.threads));
    }
    if (run.quick) args.push_back("--quick");
    if (run.max_steps > 0) {
        args.push_back("--max-steps");
        args.push_back(std::to_string(run.max_steps));
    }
    if (run.force) args.push_back("--force");
    if (!run.dir.empty()) {
        // A folder whose name starts with "-" would read as an option.
        args.push_back("-o");
        args.push_back(run.dir.starts_with("-") ? "./" + run.dir : run.dir);
    }
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// The environment without the variables that change how Python runs
// (PYTHONOPTIMIZE would strip the asserts of openEMS's own code,
// PYTHONHOME, PYTHONSTARTUP and the others would run another Python or
// other code); PYTHONPATH names the package beside the program.
std::vector<std::string> child_environment(char** environment, const std::string& package_dir) {
    std::vector<std::string> env;
    for (char** e = environment; e && *e; ++e)
        if (std::strncmp(*e, "PYTHON", 6) != 0) env.emplace_back(*e);
    env.push_back("PYTHONPATH=" + package_dir);
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> p;
    for (std::string& t : texts) p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

// Runs the child in the program's own process group, so that Ctrl+C reaches
// it; the program itself lets SIGINT and SIGQUIT pass while it waits, and
// hands on the child's exit status (128 + the signal that ended it).  The
// child starts with SIGINT blocked; start_module unblocks it.
int run_child(std::vector<std::string> args, std::vector<std::string> env) {
    struct sigaction ignore {
    }, old_int{}, old_quit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_int);
    sigaction(SIGQUIT, &ignore, &old_quit);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    posix_spawnattr_setsigmask(&attr, &blocked);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    auto argv = pointers(args);
    auto envp = pointers(env);
    const int error = posix_spawn(&pid, args[0].c_str(), nullptr, &attr, argv.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    int status = 0;
    if (error == 0)
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    if (error != 0) throw OutputFailure{std::string("fullwave: cannot start ") + python + ": " + std::strerror(error)};
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

// The cores the program may run on (fewer than the machine's under a CPU
// affinity mask); more threads than that only slow openEMS down.
int usable_cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

CLI::Validator thread_count(int cores) {
    return CLI::Validator(
        [cores](std::string& text) -> std::string {
            const std::string reason =
                "a number of threads from 1 to " + std::to_string(cores) + " (the cores this program may use)";
            int value = 0;
            std::size_t used = 0;
            try {
                value = std::stoi(text, &used);
            } catch (const std::exception&) {
                return "not " + reason + ": " + text;
            }
            if (used != text.size() || value < 1 || value > cores) return "not " + reason + ": " + text;
            return {};
        },
        "1.." + std::to_string(cores));
}

int run_with(const char* module, const DesignInputs& in, const RunChoices& run, const std::vector<std::string>& extra,
             const CommandEnvironment& env) {
    const std::string package_dir = python_package_dir(env.executable);
    if (!fullwave_installed(package_dir)) {
        std::fputs(("zelbo: fullwave: the full-wave simulation (Python package zelbo.fullwave) is not installed in " +
                    package_dir + "\n")
                       .c_str(),
                   stderr);
        return status_output_failed;
    }
    return run_child(child_arguments(module, in, run, extra), child_environment(env.environment, package_dir));
}

}  // namespace

int run_fullwave_child(const char* module, const DesignInputs& in, int threads, bool quick, const std::string& dir,
                       const std::vector<std::string>& extra, const CommandEnvironment& env) {
    RunChoices run;
    run.threads = threads;
    run.quick = quick;
    run.dir = dir;
    return run_with(module, in, run, extra, env);
}

void add_thread_option(CLI::App& app, int& threads, const char* help) {
    app.add_option("--threads", threads, help)->type_name("N")->check(thread_count(usable_cores()));
}

int fullwave_command(int argc, char** argv, const CommandEnvironment& env) {
    CLI::App app("The full-wave simulation of a design with openEMS (the Python package zelbo.fullwave).",
                 "zelbo fullwave");
    DesignOptionTexts texts;
    add_design_options(app, texts);
    RunChoices run;
    app.add_option("--threads", run.threads, "threads of the simulation")
        ->type_name("N")
        ->check(thread_count(usable_cores()));
    app.add_flag("--quick", run.quick, "a coarse, quick simulation");
    app.add_option("--max-steps", run.max_steps, "end the simulation after at most N time steps")
        ->type_name("N")
        ->check(CLI::Range(1LL, 1000000000LL));
    app.add_flag("--force", run.force, "run even a model beyond the memory or the step limit");
    app.add_option("-o,--output", run.dir,
                   "folder for the results (one zelbo fullwave made, or new or empty; the study's with --vary)")
        ->type_name("DIR");
    FullwaveExtras extras;
    add_fullwave_extras(app, extras, true);
    parse_arguments(app, argc, argv);

    const std::vector<EnteredValue> varied = varied_design_values(extras);
    const DesignInputs in = design_inputs(texts, varied);
    if (extras.vary.empty()) accepted_design(in);
    return run_with("zelbo.fullwave", in, run, extra_arguments(extras), env);
}

}  // namespace zelbo
