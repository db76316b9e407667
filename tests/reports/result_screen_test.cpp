// The result lines below the entry page and the output menu on row 24.
#include <gtest/gtest.h>

#include "design/design_conditions.h"
#include "reports/report_screens.h"
#include "reports/report_support.h"
#include "support/console_fixture.h"
#include "support/screen_case.h"

namespace zelbo::testing {
namespace {

// Takes in the cursor and the number of beeps as well, so a golden file also fixes where the
// operator types and how often the terminal beeped.
std::string dump(const ConsoleFixture& f) {
    return dump_screen(f.console.screen, f.console.cursor) + "beeps: " + std::to_string(f.terminal.beeps()) + "\n";
}

void expect_golden(const ConsoleFixture& f, const std::string& name) {
    const std::string difference = compare_with_golden(dump(f), golden_path(name));
    EXPECT_TRUE(difference.empty()) << difference;
}

// The entry page leaves its rows 1 to 12 and the cursor on row 13.
void entry_page_left(ConsoleFixture& f) {
    // The rows carry their numbers, so a test can read off how far the screen has scrolled.
    for (int r = 1; r <= 12; ++r) {
        move_cursor(f.console, r, 1);
        show_text(f.console, "entry row " + std::to_string(r), LineEnd::no);
    }
    // The result lines begin at the cursor, so this row decides how far they scroll the page.
    move_cursor(f.console, 13, 1);
}

// The design as the entry page leaves it: entered, calculation not yet run.
AntennaDesign before_calculation(AntennaDesign d) {
    // Clears results that the design already holds. The values on the screen must then come from
    // the calculation in show_results and cannot be left over from the helper.
    d.offset_x_mm = d.slot_length_mm = d.gain_dbi = d.width_deviation_pct = d.format_deviation_pct = 0;
    return d;
}

TEST(ResultScreen, SingleSlotDesignOnRows11To23WithTheFormatLineRed) {
    ConsoleFixture f;
    entry_page_left(f);
    AntennaDesign d = before_calculation(single_slot_design());
    // The 13 result lines start on row 13. The twelfth stands on row 24 and its line end scrolls
    // once; the thirteenth does the same, so the lines end up on rows 11 to 23.
    EXPECT_EQ(show_results(f.console, d), Step::output_menu);
    // The script is empty, so the menu shows its question and the first wait for a key throws.
    EXPECT_THROW(output_menu(f.console, d), ScriptEnded);  // waiting for the answer
    // Two rows have scrolled off the top: entry row 3 is now the first.
    EXPECT_EQ(f.row(1), "entry row 3");
    EXPECT_EQ(f.row(10), "entry row 12");
    EXPECT_EQ(f.row(11), " Hohlleiterwellenlänge/2 .........(Schlitz-Stockung) :    19.88mm");
    EXPECT_EQ(f.row(14), " Lambda Hohlleiter/Lambda 0 ........................ :     1.325");
    EXPECT_EQ(f.row(23), " Abweich.(Breite/Höhe) zu Sollformat (ca.4.1) ...... :   -45.1 %");
    EXPECT_EQ(f.row(24), " (D)rucken, (F)ile, (G)rafik oder (Q)uit ........... ?");
    // Colour 1 is the blue of normal lines and 4 the red of a warning. Column 2 is read because
    // column 1 of these lines is blank.
    EXPECT_EQ(f.console.screen.at(22, 2).fg, 1);
    EXPECT_EQ(f.console.screen.at(23, 2).fg, 4);
    // The question mark stands in column 54; the cursor waits two columns on.
    EXPECT_EQ(f.console.cursor, (Cursor{24, 56}));
    expect_golden(f, "result_screen_single_slot.txt");
}

TEST(ResultScreen, AWideGuideMakesTheWidthLineRedAndTheFormatLineStaysBlue) {
    ConsoleFixture f;
    entry_page_left(f);
    // f = 10 GHz, a = 27.46 mm: 25.7 % wider than the nominal; a / b = 4.0.
    AntennaDesign d = before_calculation(entered_design(10, 1.27f, 30, 9.4f, 0, 1, 100, "H", 16));
    show_results(f.console, d);
    // If the design did not meet both conditions, the colour checks below would prove nothing, so
    // the test stops here.
    ASSERT_TRUE(width_warning(d));
    ASSERT_FALSE(format_warning(d));
    EXPECT_EQ(f.row(22).substr(0, 20), " Abweich.(Breite) zu");
    // Goes through the columns one by one, so a colour that changes within the line is found.
    for (int col = 1; col <= 65; ++col) EXPECT_EQ(f.console.screen.at(22, col).fg, 4) << col;
    for (int col = 1; col <= 64; ++col) EXPECT_EQ(f.console.screen.at(23, col).fg, 1) << col;
    // The red must end with its line; otherwise the menu and later output would take it over.
    EXPECT_EQ(f.console.fg, 1);
    expect_golden(f, "result_screen_width_warning.txt");
}

TEST(OutputMenu, EachLetterInBothCasesLeadsOn) {
    const std::pair<const char*, Step> answers[] = {
        {"D", Step::print_report},    {"d", Step::print_report},    {"F", Step::file_report},
        {"f", Step::file_report},     {"G", Step::pattern_plot},    {"g", Step::pattern_plot},
        {"Q", Step::new_calculation}, {"q", Step::new_calculation},
    };
    for (const auto& [key, step] : answers) {
        // A new console for each key keeps the beep count at zero and the script down to one
        // answer.
        ConsoleFixture f(key);
        AntennaDesign d;
        EXPECT_EQ(output_menu(f.console, d), step) << key;
        EXPECT_EQ(f.terminal.beeps(), 0);
    }
}

// A wrong key beeps, adds the message and asks again, two rows in all. After x and F1 the format
// line has moved from row 23 to 19 and the first question from 24 to 20.
TEST(OutputMenu, AWrongKeyScrollsTwoRowsAndAsksAgain) {
    ConsoleFixture f("x<F1>D");
    entry_page_left(f);
    AntennaDesign d = single_slot_design();
    show_results(f.console, d);
    EXPECT_EQ(output_menu(f.console, d), Step::print_report);
    EXPECT_EQ(f.terminal.beeps(), 2);
    EXPECT_EQ(f.row(20), " (D)rucken, (F)ile, (G)rafik oder (Q)uit ........... ?");
    EXPECT_EQ(f.row(21), " Falsche Eingabe ............. !");
    EXPECT_EQ(f.row(22), " (D)rucken, (F)ile, (G)rafik oder (Q)uit ........... ?");
    EXPECT_EQ(f.row(23), " Falsche Eingabe ............. !");
    EXPECT_EQ(f.row(19), " Abweich.(Breite/Höhe) zu Sollformat (ca.4.1) ...... :   -45.1 %");
}

TEST(OutputMenu, TwelveWrongKeysScrollTheResultLinesOff) {
    std::string keys;
    // Twelve wrong keys at two rows each scroll 24 rows, the whole screen. The first question has
    // just gone and its message stands on row 1, so odd rows hold messages and even rows
    // questions.
    for (int i = 0; i < 12; ++i) keys += "x<wait 1000>";
    ConsoleFixture f(keys);
    entry_page_left(f);
    AntennaDesign d = single_slot_design();
    show_results(f.console, d);
    EXPECT_THROW(output_menu(f.console, d), ScriptEnded);
    EXPECT_EQ(f.terminal.beeps(), 12);
    for (int r = 1; r <= 24; ++r) {
        // The colon with blanks around it marks a result line; neither the question nor the
        // message contains it.
        EXPECT_EQ(f.row(r).find(" :  "), std::string::npos) << r << ": " << f.row(r);
        EXPECT_EQ(f.row(r),
                  r % 2 ? " Falsche Eingabe ............. !" : " (D)rucken, (F)ile, (G)rafik oder (Q)uit ........... ?")
            << r;
    }
}

}  // namespace
}  // namespace zelbo::testing
