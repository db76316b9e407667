/*
 * Starts the built program with posix_spawn, waits for it and gathers its status and outputs, and
 * builds argument lists for such runs. The child writes to files, not pipes, so it cannot stall on
 * a full pipe while the parent sits in waitpid; the files are read only after it has ended.
 */
#include "program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "reports/temp_dir.h"

extern char** environ;

namespace zelbo::testing {

ProgramRun run_zelbo(const std::vector<std::string>& args, const std::string& cwd, const std::string& stdout_path) {
    TempDir dir;
    const std::string out_path = stdout_path.empty() ? (dir.path / "out").string() : stdout_path;
    const std::string err_path = (dir.path / "err").string();
    std::vector<std::string> texts{ZELBO_PROGRAM};
    texts.insert(texts.end(), args.begin(), args.end());
    // These pointers lead into the strings of texts, so texts must not change before the spawn;
    // the null pointer ends the list.
    std::vector<char*> argv;
    for (std::string& t : texts) argv.push_back(t.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order added, so a relative stdout_path is opened before the change
    // to cwd.
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t pid = 0;
    const int error = posix_spawn(&pid, ZELBO_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " ZELBO_PROGRAM);
    int status = 0;
    waitpid(pid, &status, 0);
    ProgramRun run;
    // Death by a signal becomes 128 plus its number, as in a shell: SIGKILL, 9, gives 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (stdout_path.empty()) run.out = file_bytes(out_path);
    run.err = file_bytes(err_path);
    return run;
}

std::vector<std::string> worked_design_options() {
    return {"--frequency", "10",          "--wall", "1.27",      "--width", "25.4",    "--height",
            "12.7",        "--bandwidth", "100",    "--pattern", "H",       "--slots", "16"};
}

std::vector<std::string> with_options(std::vector<std::string> args, const std::vector<std::string>& options) {
    // Options are read as name and value pairs; a last name without a value is dropped.
    for (std::size_t i = 0; i + 1 < options.size(); i += 2) {
        bool replaced = false;
        for (std::size_t j = 0; j + 1 < args.size(); ++j)
            if (args[j] == options[i]) {
                args[j + 1] = options[i + 1];
                replaced = true;
            }
        if (!replaced) {
            args.push_back(options[i]);
            args.push_back(options[i + 1]);
        }
    }
    return args;
}

std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A final line without a line end still counts, while "a\n" gives one line, not a second
        // empty one.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace zelbo::testing
