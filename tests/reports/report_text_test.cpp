// The report lines of both variants, against golden files, and the rules
// that decide which lines a report has.
#include <gtest/gtest.h>

#include <algorithm>

#include "text/cp437.h"
#include "console/failure.h"
#include "design/design_steps.h"
#include "reports/report_support.h"
#include "reports/report_text.h"
#include "support/console_fixture.h"
#include "support/screen_case.h"

namespace zelbo::testing {
namespace {

// The bytes one report sends to the target.
std::string report(Console& c, Target t, AntennaDesign& d) {
    // Both targets run through the same write_report. The choice of channel decides where the sink
    // goes, and the other channel of the console stays as it is.
    std::string bytes;
    Channel& channel = t == Target::printer ? c.printer : c.file;
    channel.sink = std::make_unique<MemorySink>(bytes);
    write_report(c, t, d);
    // The sink holds a reference to bytes, so it is destroyed here while the string still exists.
    // The next report starts with an empty channel.
    channel = Channel{};
    return bytes;
}

// Compares the readable form, so a failure shows trailing blanks and wrong line ends as visible
// marks.
void expect_golden(std::string_view bytes, const std::string& name) {
    const std::string difference = compare_with_golden(readable_report(bytes), golden_path(name));
    EXPECT_TRUE(difference.empty()) << difference;
}

std::vector<std::string> lines_of(std::string_view bytes) {
    std::vector<std::string> out;
    // Each pass cuts off one line with its CR LF. An empty line gives an empty string; bytes after
    // the last CR LF are left out, so "a", CR LF, "b" gives the one line "a".
    for (std::size_t end; (end = bytes.find("\r\n")) != std::string_view::npos; bytes.remove_prefix(end + 2))
        out.emplace_back(bytes.substr(0, end));
    return out;
}

TEST(Report, FirstAndSecondPrintoutOfTheSingleSlotDesign) {
    // The second printout comes two minutes later.
    ConsoleFixture f("<wait 120000>x");
    AntennaDesign d = single_slot_design();
    const std::string first = report(f.console, Target::printer, d);
    EXPECT_EQ(d.preface_printed, 1);
    EXPECT_EQ(d.preface_filed, 0);
    // Plays the script: two minutes go by and the x is taken, which gives the second heading its
    // later time.
    get_key(f.console);
    // preface_printed is 1 by now, and that makes this printout leave the preface out.
    const std::string second = report(f.console, Target::printer, d);
    expect_golden(first, "printer_first.txt");
    expect_golden(second, "printer_second.txt");

    // The second is the first without lines 9 to 16, and with its own time.
    std::vector<std::string> expected = lines_of(first);
    // (Index 5 is line 7: only one of lines 3 and 4 is ever written.)
    expected.erase(expected.begin() + 7, expected.begin() + 15);
    // Index 5 lies before the erased indexes 7 to 14, so the erase has not moved it.
    expected[5] = "    ZUVRA Design       Version 5.4g      Datum : 24.12.2026  10:32 Uhr";
    EXPECT_EQ(lines_of(second), expected);
}

// Printer and file each have a flag. The printout leaves preface_filed at 0, so the first filed
// report still has the 8 preface lines and the next one is 8 lines shorter.
TEST(Report, TheFileVariantAfterAPrintoutStillHasItsPreface) {
    ConsoleFixture f;
    AntennaDesign d = single_slot_design();
    report(f.console, Target::printer, d);
    const std::string filed = report(f.console, Target::file, d);
    expect_golden(filed, "file_first_after_printout.txt");
    EXPECT_EQ(d.preface_filed, 1);
    const std::string again = report(f.console, Target::file, d);
    EXPECT_EQ(report_line_count(again), report_line_count(filed) - 8);
    EXPECT_EQ(d.preface_printed, 1);
}

TEST(Report, FoilLineAndTheWarningBlocks) {
    struct Case {
        const char* golden;
        Target target;
        float width_deviation_pct;
        float format_deviation_pct;
    };
    // The foil design has no warning of its own; the deviations are set.
    const Case cases[] = {
        {"printer_foil.txt", Target::printer, -0.0183088f, 1.01011f},
        {"printer_width_warning.txt", Target::printer, -12.5f, 1.01011f},
        {"printer_both_warnings.txt", Target::printer, 10.1f, -15.1f},
        {"file_both_warnings.txt", Target::file, 10.1f, -15.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        ConsoleFixture f;
        AntennaDesign d = foil_design();
        d.width_deviation_pct = c.width_deviation_pct;
        d.format_deviation_pct = c.format_deviation_pct;
        // With both flags set the preface counts as written, so these golden files hold the
        // shorter report.
        d.preface_printed = 1;
        d.preface_filed = 1;
        expect_golden(report(f.console, c.target, d), c.golden);
    }
}

TEST(Report, AFractionalSlotCountInTheHeadingAndTheSpecification) {
    ConsoleFixture f;
    AntennaDesign d = single_slot_design();
    d.slot_count = 12.5f;
    // Calculates again, because the results in d still belong to its former 16 slots.
    steps_for_results(d);
    d.preface_filed = 1;
    const std::vector<std::string> lines = lines_of(report(f.console, Target::file, d));
    // The heading keeps the fraction, while the specification line rounds 12.5 up to 13.
    EXPECT_EQ(lines[1], "     HOHLLEITERSCHLITZANTENNE mit  12.5 Einzelschlitzen");
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "    Zahl der Schlitze .................................. :    13 "),
        lines.end());
    expect_golden(report(f.console, Target::printer, d), "printer_12_5_slots.txt");
}

TEST(Report, LineCountsOfEveryCombination) {
    // Printer: 39 lines at least, 58 at most; the file five more.
    for (int mask = 0; mask < 16; ++mask) {
        // Bits 0 to 3 of mask choose the four optional parts, so 16 passes cover their
        // combinations. Mask 5 is preface and width block: 39 + 8 + 5 = 52 printed lines, 57 in
        // the file.
        const bool preface = mask & 1, foil = mask & 2, width = mask & 4, format = mask & 8;
        AntennaDesign d = single_slot_design();
        d.preface_printed = d.preface_filed = preface ? 0 : 1;
        d.foil_mm = foil ? 0.5f : 0;
        // 10 here and -15 below stand exactly on the limits, where no warning block is written
        // yet.
        d.width_deviation_pct = width ? -20 : 10;
        d.format_deviation_pct = format ? 15.5f : -15;
        const int expected = 39 + (preface ? 8 : 0) + (foil ? 1 : 0) + (width ? 5 : 0) + (format ? 5 : 0);
        ConsoleFixture f;
        AntennaDesign for_file = d;
        EXPECT_EQ(report_line_count(report(f.console, Target::printer, d)), expected) << mask;
        EXPECT_EQ(report_line_count(report(f.console, Target::file, for_file)), expected + 5) << mask;
    }
}

TEST(Report, ThePatternNamesItsCharacteristic) {
    ConsoleFixture f;
    AntennaDesign d = single_slot_design();
    d.pattern_kind = "R";
    d.slot_kind = "Doppelschlitze";
    const std::vector<std::string> lines = lines_of(report(f.console, Target::printer, d));
    // The heading adds an n to slot_kind: Doppelschlitze becomes Doppelschlitzen.
    EXPECT_EQ(lines[1], "     HOHLLEITERSCHLITZANTENNE mit  16 Doppelschlitzen");
    // The suffix gives the literal in code page bytes, as the report has it; the degree sign is
    // one byte there but two in UTF-8.
    EXPECT_EQ(lines[2], "     mit Rundstrahlcharakteristik (360°)"_cp);
    EXPECT_EQ(lines[3], "    ___________________________________________________________________");
}

// A sink that fails on its n-th write.
class FailingSink : public ByteSink {
public:
    explicit FailingSink(int writes_before_failure) : left_(writes_before_failure) {}
    void write(std::string_view) override {
        // The test comes before the decrement: a count of 40 lets 40 writes pass and throws on the
        // next. The counter is then -1, so further writes would pass again.
        if (left_-- == 0) throw ChannelFailure{Failure::paper_out};
    }
    void close() override {}

private:
    int left_;
};

TEST(Report, AReportBrokenOffLeavesThePrefaceFlag) {
    ConsoleFixture f;
    AntennaDesign d = single_slot_design();
    f.console.printer.sink = std::make_unique<FailingSink>(40);
    // The failure must come through write_report to the caller. The report has to make more than
    // 40 writes for the sink to fail at all.
    EXPECT_THROW(write_report(f.console, Target::printer, d), ChannelFailure);
    // The flag still says that no preface was printed, so a repeated printout has it again.
    EXPECT_EQ(d.preface_printed, 0);
}

}  // namespace
}  // namespace zelbo::testing
