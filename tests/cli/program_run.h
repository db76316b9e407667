// Runs the built program with arguments, without a shell and without a
// terminal, and keeps its exit status and both outputs.
#pragma once

#include <string>
#include <vector>

namespace zelbo::testing {

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// `zelbo ARGS...` in the directory `cwd` (empty: the test's own), its
// standard output into `stdout_path` if one is given (then `out` stays empty).
ProgramRun run_zelbo(const std::vector<std::string>& args, const std::string& cwd = "",
                     const std::string& stdout_path = "");

// The worked design of the entry page as options: 10 GHz, 1.27, 25.4, 12.7,
// 100 MHz, H, 16 slots.
std::vector<std::string> worked_design_options();

// args with the given options set (replacing their earlier values).
std::vector<std::string> with_options(std::vector<std::string> args, const std::vector<std::string>& options);

// Lines of a text, without their line ends.
std::vector<std::string> text_lines(const std::string& text);

}  // namespace zelbo::testing
