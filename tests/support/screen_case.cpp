/*
 * Plays a key script against the program and describes the outcome as text, which can then be
 * compared with a golden file. A script that runs out is an ordinary end: ScriptEnded is caught
 * and the dump says "waiting".
 */
#include "support/screen_case.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "scripted/scripted_terminal.h"
#include "app/program.h"

namespace zelbo::testing {

ScreenRun run_keys(std::string_view key_script) {
    ScriptedTerminal terminal(key_script);
    ScreenRun run;
    try {
        run.status = run_program(terminal);
        // Reached only when run_program returns, so the status is printed just for a program that
        // ended.
        run.ended = true;
    } catch (const ScriptEnded&) {}
    run.dump = dump_screen(terminal.shown_screen(), terminal.shown_cursor());
    run.dump += "beeps: " + std::to_string(terminal.beeps()) + "\n";
    run.dump += run.ended ? "ended: status " + std::to_string(run.status) + "\n" : "waiting\n";
    return run;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string compare_with_golden(const std::string& text, const std::string& golden_path) {
    const char* update = std::getenv("ZELBO_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::ofstream(golden_path, std::ios::binary) << text;
        return {};
    }
    const std::string golden = read_file(golden_path);
    if (golden == text) return {};
    std::istringstream a(text), b(golden);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool ha = static_cast<bool>(std::getline(a, la));
        const bool hb = static_cast<bool>(std::getline(b, lb));
        if (!ha && !hb) break;
        // ha != hb finds an extra empty line at the end, where la and lb are both empty.
        if (la != lb || ha != hb)
            return "line " + std::to_string(line) + " differs from " + golden_path + "\n  got:      " + la +
                   "\n  expected: " + lb + "\n(set ZELBO_UPDATE_GOLDEN=1 to rewrite after review)";
    }
    // Reached when the lines agree but the bytes do not, as with "a" against "a" and a line feed.
    return "differs from " + golden_path;
}

}  // namespace zelbo::testing
