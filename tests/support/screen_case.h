// Runs the whole program on the scripted terminal and describes what the
// operator saw when the keys ran out (or the program ended).
#pragma once

#include <string>
#include <string_view>

namespace zelbo::testing {

struct ScreenRun {
    std::string dump;  // dump_screen of the last screen, then beeps and the end
    bool ended = false;
    int status = 0;
};

ScreenRun run_keys(std::string_view key_script);

// Compares text with a golden file; with ZELBO_UPDATE_GOLDEN=1 in the
// environment it writes the file instead.  Returns an empty string when they
// match, else a description of the first difference.
std::string compare_with_golden(const std::string& text, const std::string& golden_path);

std::string read_file(const std::string& path);

}  // namespace zelbo::testing
