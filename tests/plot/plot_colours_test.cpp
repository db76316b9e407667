/*
 * Pins down how the text of a colour file becomes three plot colours, and which files are read at
 * all. The first test hands literal texts to plot_colours_from_text, so number, rounding and range
 * rules are checked without touching the disk. The second fills a directory with regular files,
 * links, a folder and a FIFO and passes their paths to read_plot_colours. Both expect the same
 * defaults for unusable input, so a caller can't tell a rejected text from a missing file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include <sys/stat.h>

#include "pattern/plot_colours.h"
#include "reports/temp_dir.h"

namespace zelbo {
namespace {

struct ColourCase {
    const char* name;
    std::optional<std::string> text;  // nullopt: no file
    PlotColours expected;
};

// In the order foreground, background, fill. One bad number discards all three: "1,64,1" gives {1,
// 7, 7}, not {1, 7, 1}.
constexpr PlotColours defaults{1, 7, 7};

// Limits apply after rounding: a foreground of 15.5 becomes 16 and is rejected, while a background
// of 62.5 goes to the even 62 and passes. For "+.5e9" and "1e99" the expected 0 and 1 are those of
// the digits before the e.
const ColourCase colour_cases[] = {
    {"no file", std::nullopt, defaults},
    {"empty file", "", defaults},
    {"one line", "14,1,1\r\n", {14, 1, 1}},
    {"three lines", "14\r\n1\r\n1\r\n", {14, 1, 1}},
    {"blanks as separators", "  14 1   1", {14, 1, 1}},
    {"blanks around commas", " 14 , 1 ,1", {14, 1, 1}},
    {"line ends only LF", "2\n3\n4", {2, 3, 4}},
    {"only two numbers", "14,1", defaults},
    {"two numbers and a comma", "14,1,", defaults},
    {"two numbers and a line end", "14,1\r\n", defaults},
    {"foreground beyond 15", "20,1,1", defaults},
    {"foreground negative", "-1,1,1", defaults},
    {"background beyond 63", "1,64,1", defaults},
    {"background negative", "1,-2,1", defaults},
    {"highest values", "15,63,15", {15, 63, 15}},
    {"fill 16 to 255 is white", "15,0,20", {15, 0, 15}},
    {"fill 255", "1,7,255", {1, 7, 15}},
    {"fill 256", "1,7,256", defaults},
    {"fill negative", "1,7,-1", defaults},
    {"rounding halves to even", "14.5,62.5,0.5", {14, 62, 0}},
    {"rounding up", "13.6,1.5,2.5", {14, 2, 2}},
    {"half rounds the foreground past 15", "15.5,1,1", defaults},
    {"half rounds the background past 63", "1,63.5,1", defaults},
    {"half keeps the background in range", "1,62.5,1", {1, 62, 1}},
    {"fill half rounds to 256", "1,7,255.5", defaults},
    {"fill half rounds to 16", "1,7,15.5", {1, 7, 15}},
    {"minus a half rounds to 0", "-0.5,7,7", {0, 7, 7}},
    {"an item that is no number reads 0", "abc,7,7", {0, 7, 7}},
    {"number followed by letters", "3x,4,5", {3, 4, 5}},
    {"empty item between commas reads 0", "3,,5", {3, 0, 5}},
    {"empty item, then too few", ",5", defaults},
    {"decimal point forms", "+.5e9,7.,007", {0, 7, 7}},
    {"text after the third number", "1,2,3,junk and more", {1, 2, 3}},
    {"tabs and a trailing line", "\t4\t5\t6\r\n9", {4, 5, 6}},
    {"overflowing value", "1e99,1,1", {1, 1, 1}},
    {"huge digits", "99999999999999999999999999999999999999999,1,1", defaults},
};

TEST(PlotColours, EveryFileCase) {
    for (const ColourCase& c : colour_cases) {
        // The view borrows the string in the static table, which outlives the call.
        const auto text = c.text ? std::optional<std::string_view>(*c.text) : std::nullopt;
        EXPECT_EQ(plot_colours_from_text(text), c.expected) << c.name;
    }
}

// The file the settings name is read when it is a regular file; anything
// else that stands under its name gives the defaults at once, without
// waiting for a writer, a terminal or the end of an endless device.
TEST(PlotColours, OnlyARegularFileIsReadAndOnlyItsStart) {
    namespace fs = std::filesystem;
    const testing::TempDir dir;
    const auto path = [&](const char* name) { return (dir.path / name).string(); };
    std::ofstream(path("good")) << "14,1,1\r\n";
    std::ofstream(path("short")) << "14,1";
    std::ofstream(path("zelbo_g.col")) << "14,1,1\r\n";
    {
        // The braces close the stream, so that everything is on disk before the reads below.
        std::ofstream big(path("big"), std::ios::binary);  // 10 MB behind the three numbers
        big << "2,3,4\r\n" << std::string(10 << 20, 'x');
    }
    {
        std::ofstream late(path("late"), std::ios::binary);  // the numbers only after the part read
        late << std::string(colour_file_read_limit, ' ') << "14,1,1";
    }
    fs::create_directory(dir.path / "folder");
    // Needs the assert: if mkfifo failed, "fifo" would be missing, which also gives the defaults,
    // and the case would pass without testing a FIFO. Opening one the ordinary way blocks until a
    // writer comes, so a reader that did so would hang here.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.path / "zero");
    fs::create_symlink("/dev/tty", dir.path / "tty");
    // What counts is the target: this link reads as {14, 1, 1}, the two device links give the
    // defaults.
    fs::create_symlink(dir.path / "good", dir.path / "link");
    struct Case {
        const char* name;
        PlotColours expected;
    };
    const Case cases[] = {
        {"good", {14, 1, 1}},  {"link", {14, 1, 1}},      {"big", {2, 3, 4}},
        {"missing", defaults}, {"ZELBO_G.COL", defaults},  // the name is exact: zelbo_g.col is another file
        {"short", defaults},   {"late", defaults},        {"folder", defaults},
        {"fifo", defaults},    {"zero", defaults},        {"tty", defaults},
    };
    for (const Case& c : cases) EXPECT_EQ(read_plot_colours(path(c.name)), c.expected) << c.name;
}

}  // namespace
}  // namespace zelbo
