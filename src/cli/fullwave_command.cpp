// zelbo fullwave DESIGN [--threads N] [--quick] [-o DIR]: the design checked
// as every command checks it, then the full-wave simulation of the Python
// package (python3 -m zelbo.fullwave) with the same values, its exit status
// handed on.  With --vary, a study of many designs on a Dask cluster (each
// design checked by the study itself: a refused one is a row of its table).
#include <CLI/CLI.hpp>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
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

constexpr const char* python = "/usr/bin/python3";

std::vector<std::string> child_arguments(const char* module, const DesignInputs& in, int threads, bool quick,
                                         const std::string& dir, const std::vector<std::string>& extra) {
    std::vector<std::string> args{python, "-m", module};
    for (const DesignOption& o : design_options()) {
        args.push_back("--" + std::string(value_option_name(o.value)));
        args.push_back(o.value == EnteredValue::pattern ? in.pattern_kind : shortest_text(input_number(in, o.value)));
    }
    if (threads > 0) {
        args.push_back("--threads");
        args.push_back(std::to_string(threads));
    }
    if (quick) args.push_back("--quick");
    if (!dir.empty()) {
        args.push_back("-o");
        args.push_back(dir);
    }
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

std::vector<std::string> child_environment(char** environment, const std::string& package_dir) {
    std::vector<std::string> env;
    for (char** e = environment; e && *e; ++e)
        if (std::strncmp(*e, "PYTHONPATH=", 11) != 0) env.emplace_back(*e);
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
// hands on the child's exit status (128 + the signal that ended it).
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
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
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

}  // namespace

int run_fullwave_child(const char* module, const DesignInputs& in, int threads, bool quick, const std::string& dir,
                       const std::vector<std::string>& extra, const CommandEnvironment& env) {
    const std::string package_dir = python_package_dir(env.executable);
    if (!fullwave_installed(package_dir)) {
        std::fputs(("zelbo: fullwave: the full-wave simulation (Python package zelbo.fullwave) is not installed in " +
                    package_dir + "\n")
                       .c_str(),
                   stderr);
        return status_output_failed;
    }
    return run_child(child_arguments(module, in, threads, quick, dir, extra),
                     child_environment(env.environment, package_dir));
}

int fullwave_command(int argc, char** argv, const CommandEnvironment& env) {
    CLI::App app("The full-wave simulation of a design with openEMS (the Python package zelbo.fullwave).",
                 "zelbo fullwave");
    DesignOptionTexts texts;
    add_design_options(app, texts);
    int threads = 0;
    bool quick = false;
    std::string dir;
    app.add_option("--threads", threads, "threads of the simulation")->type_name("N")->check(CLI::PositiveNumber);
    app.add_flag("--quick", quick, "a coarse, quick simulation");
    app.add_option("-o,--output", dir, "folder for the results (of the study with --vary)")->type_name("DIR");
    FullwaveExtras extras;
    add_fullwave_extras(app, extras, true);
    parse_arguments(app, argc, argv);

    const std::vector<EnteredValue> varied = varied_design_values(extras);
    const DesignInputs in = design_inputs(texts, varied);
    if (extras.vary.empty()) accepted_design(in);
    return run_fullwave_child("zelbo.fullwave", in, threads, quick, dir, extra_arguments(extras), env);
}

}  // namespace zelbo
