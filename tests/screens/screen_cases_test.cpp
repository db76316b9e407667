// Screen cases as data: every folder under tests/screens holds `keys` (the
// key script typed after the program starts) and `screen` (what the screen
// shows when the keys have run out, or when the program has ended).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/screen_case.h"

namespace zelbo::testing {
namespace {

std::vector<std::string> case_names() {
    std::vector<std::string> names;
    const std::filesystem::path root = std::filesystem::path(ZELBO_TEST_DATA) / "screens";
    for (const auto& entry : std::filesystem::directory_iterator(root))
        if (entry.is_directory() && std::filesystem::exists(entry.path() / "keys"))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ScreenCase : public ::testing::TestWithParam<std::string> {};

TEST_P(ScreenCase, ShowsTheGoldenScreen) {
    const std::string dir = std::string(ZELBO_TEST_DATA) + "/screens/" + GetParam();
    const ScreenRun run = run_keys(read_file(dir + "/keys"));
    const std::string difference = compare_with_golden(run.dump, dir + "/screen");
    EXPECT_TRUE(difference.empty()) << difference;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenCase, ::testing::ValuesIn(case_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
                             return name;
                         });

}  // namespace
}  // namespace zelbo::testing
