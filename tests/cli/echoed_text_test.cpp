// Text the commands echo in their messages, from the arguments or from a
// design file, never reaches the terminal as control characters: an escape
// sequence in a value or a key is shown, not obeyed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "reports/temp_dir.h"

namespace zelbo {
namespace {

using testing::ProgramRun;
using testing::run_zelbo;
using testing::TempDir;
using testing::with_options;
using testing::worked_design_options;

TEST(EchoedText, ControlCharactersInInputAreShownEscaped) {
    TempDir dir;
    const auto toml = [&](const char* name, const std::string& text) {
        const std::string path = (dir.path / name).string();
        std::ofstream(path) << text;
        return path;
    };
    std::vector<std::string> calc{"calc"};
    for (const std::string& o : worked_design_options()) calc.push_back(o);
    const struct Case {
        std::vector<std::string> args;
        const char* shown;
    } cases[] = {
        {{"calc", "--design", toml("title.toml", "frequency = 10\nwall = 1.27\nwidth = 25.4\nheight = 12.7\nbandwidth = 100\n"
                                               "slots = 16\npattern = \"\\u001b]0;HACKED\\u0007\\u001b[2J\"\n")},
         "\\u001B]0;HACKED\\u0007\\u001B[2J"},
        {{"calc", "--design", toml("red.toml", "\"\\u001b[31mRED\" = 1\n")}, "\\u001B[31mRED"},
        {{"calc", "--design", toml("csi.toml", "\"\\u009b2J\" = 1\n")}, "\\u009B2J"},  // a C1 control
        {with_options(calc, {"--slots", "\x1b[2J"}), "\\u001B[2J"},
        {with_options(calc, {"--pattern", "\x9b" "2J\x7f"}), "\x9b" "2J\\u007F"},  // a lone byte is no character
        {{"frobnicate\x1b[5m"}, "frobnicate\\u001B[5m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const ProgramRun run = run_zelbo(c.args, dir.path.string());
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.shown), std::string::npos) << run.err;
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1);
        for (std::size_t i = 0; i + 1 < run.err.size(); ++i) {
            const auto ch = static_cast<unsigned char>(run.err[i]);
            EXPECT_FALSE(ch < 0x20 || ch == 0x7F) << "a control character at " << i << ": " << run.err;
            EXPECT_FALSE(ch == 0xC2 && static_cast<unsigned char>(run.err[i + 1]) >= 0x80 &&
                         static_cast<unsigned char>(run.err[i + 1]) <= 0x9F)
                << run.err;
        }
    }
}

}  // namespace
}  // namespace zelbo
