// The command line gives what the dialogue gives: for random designs the
// dialogue accepts, `zelbo report --cp437` is the file "F" writes (but for
// the date line), `zelbo calc` the result screen's 13 rows, `zelbo calc
// --json` the values the result lines show; `zelbo plot -o` is the plot
// screen's golden image.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "console/line_reading.h"
#include "console/number_forms.h"
#include "design/design_steps.h"
#include "program_run.h"
#include "plot/plot_fixture.h"
#include "reports/temp_dir.h"
#include "support/screen_case.h"

namespace zelbo {
namespace {

using testing::ProgramRun;
using testing::run_zelbo;
using testing::TempDir;
using testing::text_lines;

// A design as typed: the nine answers of the entry page.
struct TypedDesign {
    std::string frequency, wall, width, height, foil, permittivity, bandwidth, pattern, slots;

    std::vector<std::string> options() const {
        return {"--frequency", frequency, "--wall",    wall,    "--width",        width,
                "--height",    height,    "--foil",    foil,    "--permittivity", permittivity,
                "--bandwidth", bandwidth, "--pattern", pattern, "--slots",        slots};
    }
    // The keys from the banner to the output menu.
    std::string keys() const {
        std::string k = "<Enter>";
        for (const std::string* v :
             {&frequency, &wall, &width, &height, &foil, &permittivity, &bandwidth, &pattern, &slots})
            k += *v + "<Enter>";
        return k + "J";
    }
    DesignInputs inputs() const {
        auto n = [](const std::string& t) { return read_number_line(t).value; };
        return {n(frequency), n(wall), n(width), n(height), n(foil), n(permittivity), n(bandwidth), pattern, n(slots)};
    }
};

std::string text(const char* format, double x) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, x);
    return buffer;
}

// Designs across the range the dialogue takes: waveguides from just above
// cutoff to twice the free-space wavelength wide, foils or none, both
// patterns, up to the slot limit.
std::vector<TypedDesign> random_accepted_designs(int count, unsigned seed) {
    std::mt19937 rng(seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    std::vector<TypedDesign> designs;
    while (static_cast<int>(designs.size()) < count) {
        const double f = uniform(1, 40);
        const double wall = uniform(0.2, 3);
        const double inner = 300 / f * uniform(0.51, 1.2);
        const bool foil = rng() % 3 == 0;
        TypedDesign t{text("%.4g", f),
                      text("%.3g", wall),
                      text("%.4g", inner + 2 * wall),
                      text("%.4g", inner * uniform(0.2, 0.7) + 2 * wall),
                      foil ? text("%.2g", uniform(0.02, 2)) : "0",
                      foil ? text("%.2g", uniform(1, 6)) : "1",
                      text("%.3g", uniform(5, 800)),
                      rng() % 2 ? "H" : "R",
                      text("%.0f", uniform(1, 64))};
        if (!enter_design(t.inputs()).refusal) designs.push_back(t);
    }
    return designs;
}

std::vector<std::string> without_date_line(const std::string& report) {
    std::vector<std::string> lines;
    for (const std::string& line : text_lines(report))
        if (line.find("Datum :") == std::string::npos) lines.push_back(line);
    return lines;
}

// The result screen's rows 11 to 23 of a dump, without the blanks at their ends.
std::vector<std::string> result_rows(const std::string& dump) {
    const std::vector<std::string> rows = text_lines(dump);
    std::vector<std::string> out;
    for (int r = 11; r <= 23; ++r) {
        std::string row = rows.at(static_cast<std::size_t>(r - 1));
        row.pop_back();  // the "|" closing each row of the dump
        const std::size_t first = row.find_first_not_of(' ');
        out.push_back(first == std::string::npos ? "" : row.substr(first, row.find_last_not_of(' ') - first + 1));
    }
    return out;
}

TEST(OneEngine, ReportAndResultLinesAreTheDialoguesForRandomDesigns) {
    for (const TypedDesign& t : random_accepted_designs(40, 20261224)) {
        SCOPED_TRACE(t.keys());
        TempDir dir;
        const std::string name = (dir.path / "design").string();
        testing::run_keys(t.keys() + "F" + name + "<Enter>");
        const std::string filed = testing::file_bytes(name + ".Txt");
        ASSERT_FALSE(filed.empty());

        std::vector<std::string> report_args{"report", "--cp437"};
        for (const std::string& o : t.options()) report_args.push_back(o);
        const ProgramRun report = run_zelbo(report_args);
        ASSERT_EQ(report.status, 0) << report.err;
        EXPECT_EQ(without_date_line(report.out), without_date_line(filed));
        EXPECT_EQ(text_lines(report.out).size(), text_lines(filed).size());

        std::vector<std::string> calc_args{"calc"};
        for (const std::string& o : t.options()) calc_args.push_back(o);
        const ProgramRun calc = run_zelbo(calc_args);
        ASSERT_EQ(calc.status, 0) << calc.err;
        EXPECT_EQ(text_lines(calc.out), result_rows(testing::run_keys(t.keys()).dump));
    }
}

TEST(OneEngine, ReportToAFileIsTheSameAsOnStandardOutputAndUtf8ByDefault) {
    TempDir dir;
    const std::string path = (dir.path / "r.txt").string();
    std::vector<std::string> args{"report", "--cp437", "-o", path};
    for (const std::string& o : testing::worked_design_options()) args.push_back(o);
    ASSERT_EQ(run_zelbo(args).status, 0);
    const std::string filed = testing::file_bytes(path);
    args.erase(args.begin() + 2, args.begin() + 4);
    EXPECT_EQ(without_date_line(run_zelbo(args).out), without_date_line(filed));

    args.erase(args.begin() + 1);  // UTF-8
    const std::string utf8 = run_zelbo(args).out;
    EXPECT_NE(utf8.find("Außenbreitseite"), std::string::npos);
    EXPECT_NE(utf8.find("\r\n"), std::string::npos);

    args.push_back("--printer");
    const std::string printed = run_zelbo(args).out;
    EXPECT_NE(printed.find("Version 5.4g      Datum"), std::string::npos);
    EXPECT_EQ(printed.substr(printed.size() - 3), "\f\r\n");
}

TEST(OneEngine, PlotImagesAreTheGoldenImages) {
    struct Case {
        const char* golden;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"defaults.png", {}},
        {"negative_range.png", {"--angle", "-90"}},
        {"depth_20.png", {"--depth", "20"}},
        {"colours_14_1_1.png", {"--colours", "14,1,1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        TempDir dir;
        const std::string path = (dir.path / "plot.png").string();
        std::vector<std::string> args{"plot", "-o", path};
        for (const std::string& o : testing::worked_design_options()) args.push_back(o);
        for (const std::string& o : c.options) args.push_back(o);
        const ProgramRun run = run_zelbo(args, dir.path.string());  // no colour file there
        ASSERT_EQ(run.status, 0) << run.err;
        const auto drawn = testing::read_png_file(path);
        const auto golden = testing::read_png_file(std::string(ZELBO_TEST_DATA) + "/plot/golden/" + c.golden);
        EXPECT_EQ(drawn.width, golden.width);
        EXPECT_EQ(drawn.height, golden.height);
        EXPECT_TRUE(drawn.rgb == golden.rgb);
    }
}

TEST(OneEngine, PlotScaleAndColourFile) {
    TempDir dir;
    const std::string path = (dir.path / "plot.png").string();
    std::vector<std::string> args{"plot", "-o", path, "--scale", "2"};
    for (const std::string& o : testing::worked_design_options()) args.push_back(o);
    ASSERT_EQ(run_zelbo(args, dir.path.string()).status, 0);
    const auto scaled = testing::read_png_file(path);
    EXPECT_EQ(scaled.width, 1280);
    EXPECT_EQ(scaled.height, 700);
    args[2] = "-";  // standard output
    EXPECT_EQ(run_zelbo(args, dir.path.string()).out, testing::file_bytes(path));
    args[2] = path;

    // Without --colours the colour file of the current folder counts, as on
    // the plot screen.
    std::FILE* f = std::fopen((dir.path / "ZELBO_G.COL").c_str(), "w");
    std::fputs("14,1,1\n", f);
    std::fclose(f);
    args.erase(args.begin() + 3, args.begin() + 5);
    ASSERT_EQ(run_zelbo(args, dir.path.string()).status, 0);
    EXPECT_TRUE(testing::read_png_file(path).rgb ==
                testing::read_png_file(std::string(ZELBO_TEST_DATA) + "/plot/golden/colours_14_1_1.png").rgb);
}

TEST(OneEngine, PatternCsvHasOneRowPerSampleAngle) {
    std::vector<std::string> args{"plot", "--csv", "-"};
    for (const std::string& o : testing::worked_design_options()) args.push_back(o);
    const ProgramRun run = run_zelbo(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = text_lines(run.out);
    ASSERT_EQ(lines.size(), 362u);
    EXPECT_EQ(lines[0], "angle_deg,level_db");
    EXPECT_EQ(lines[1].substr(0, 4), "-90,");
    // The samples step by 1/360 of the range in floats: the middle one lies
    // a hair beside the horizon, in the main lobe, the last just short of 90.
    EXPECT_NEAR(std::stod(lines[181]), 0, 1e-3);
    EXPECT_EQ(lines[181].substr(lines[181].find(',')), ",0");
    EXPECT_NEAR(std::stod(lines[361]), 90, 1e-3);
    EXPECT_LT(std::stod(lines[1].substr(lines[1].find(',') + 1)), -20);

    args = testing::with_options(args, {"--angle", "90"});
    EXPECT_EQ(text_lines(run_zelbo(args).out)[1].substr(0, 4), "-45,");
}

}  // namespace
}  // namespace zelbo
