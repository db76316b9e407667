// The spine's own screens and services: clock texts, header line, the
// wrong-entry message, the "Neue Berechnung" question and the farewell.
#include <gtest/gtest.h>

#include "readout/clock_texts.h"
#include "dialogue/messages.h"
#include "spine/spine_screens.h"
#include "support/console_fixture.h"
#include "support/screen_case.h"

namespace zelbo::testing {
namespace {

std::string golden(const std::string& name) { return std::string(ZELBO_TEST_DATA) + "/driver/golden/" + name; }

// The beep count goes into the text with the screen and cursor, so a golden comparison also fails
// on a lost or extra beep.
std::string dump(const ConsoleFixture& f) {
    return dump_screen(f.console.screen, f.console.cursor) + "beeps: " + std::to_string(f.terminal.beeps()) + "\n";
}

TEST(ClockTexts, LeadingZerosAndRoundingOfTheHundredths) {
    struct Case {
        ClockReading reading;
        const char* date;
        const char* time;
    };
    // The readings 59.49 and 59.50 s lie on either side of the rounding limit: the first keeps
    // 10:30, the second gives 10:31. At 23:59:59.99 the minute stays, because a carry would need
    // the next day's date as well.
    const Case cases[] = {
        {{2027, 3, 5, 7, 4, 10, 0}, "05.03.2027", "07:04"},
        {{2026, 12, 24, 10, 30, 59, 49}, "24.12.2026", "10:30"},
        {{2026, 12, 24, 10, 30, 59, 50}, "24.12.2026", "10:31"},
        {{2026, 12, 24, 10, 59, 59, 50}, "24.12.2026", "11:00"},  // carries into the hours
        {{2026, 12, 31, 23, 59, 59, 99}, "31.12.2026", "23:59"},  // never 24:00
        {{2026, 1, 1, 0, 0, 0, 0}, "01.01.2026", "00:00"},
    };
    for (const Case& c : cases) {
        const ClockTexts t = clock_texts(c.reading);
        EXPECT_EQ(t.date_text, c.date);
        EXPECT_EQ(t.time_text, c.time) << c.date << " " << c.reading.second << "." << c.reading.hundredths;
    }
}

// The date's ten characters fill columns 10 to 19, and "10:30 Uhr" has nine, hence 45 to 53. The
// cursor must end at the start of row 2, where the next output goes.
TEST(HeaderLine, DateInColumns10To19AndTimeFrom45) {
    ConsoleFixture f;
    show_header_line(f.console);
    EXPECT_EQ(f.row(1), " Datum : 24.12.2026                         10:30 Uhr");
    EXPECT_EQ(f.cols(1, 10, 19), "24.12.2026");
    EXPECT_EQ(f.cols(1, 45, 53), "10:30 Uhr");
    EXPECT_EQ(f.console.cursor, (Cursor{2, 1}));
    EXPECT_TRUE(compare_with_golden(dump(f), golden("header_line")).empty());
}

// The scripted wait lets the pause run out. The message has 32 characters and is padded with 31
// blanks to 63; cols() keeps those blanks, so the padding is checked too, and its cells must be
// red like the text. Afterwards the console's own colour must be 1 again, or later output would be
// red.
TEST(WrongEntry, InColumn1GivesOneRedRowOf63Characters) {
    ConsoleFixture f("<wait 1000>");
    move_cursor(f.console, 12, 1);
    show_wrong_entry(f.console);
    EXPECT_EQ(f.cols(12, 1, 63), " Falsche Eingabe ............. !                               ");
    for (int col = 1; col <= 63; ++col) EXPECT_EQ(f.console.screen.at(12, col).fg, 4) << col;
    EXPECT_EQ(f.console.fg, 1);
    EXPECT_EQ(f.terminal.beeps(), 1);
    EXPECT_EQ(f.terminal.elapsed_ms(), 1000);  // the pause of one second
}

// Shared by the tests below, which check the returned step, the screen and the keys, but none of
// its values.
AntennaDesign design;

// The question starts on row 24; the message and the repeated question each push the screen up by
// one row, which leaves "row 3" on row 1. ScriptEnded is expected: the second question finds no
// key left, which shows that it was really asked again.
TEST(NewCalculation, WrongKeyLeavesTheOldQuestionOnRow22AndTheMessageOnRow23) {
    ConsoleFixture f("x<wait 1000>");
    f.fill_rows();
    EXPECT_THROW(ask_new_calculation(f.console, design), ScriptEnded);
    EXPECT_EQ(f.row(22), " Neue Berechnung ......................... ( J / N ) ?");
    EXPECT_EQ(f.row(23), " Falsche Eingabe ............. !");
    EXPECT_EQ(f.row(24), " Neue Berechnung ......................... ( J / N ) ?");
    EXPECT_EQ(f.row(1), "row 3");
    EXPECT_TRUE(compare_with_golden(dump(f), golden("new_calculation_wrong_key")).empty());
}

// The farewell moves the question from row 24 to row 22 and leaves row 24 empty. The golden screen
// is compared for "N" only; for "n" the row checks have to do.
TEST(NewCalculation, AnswersInBothCases) {
    for (const char* key : {"J", "j"}) {
        ConsoleFixture f(key);
        EXPECT_EQ(ask_new_calculation(f.console, design), Step::change_menu);
    }
    for (const char* key : {"N", "n"}) {
        ConsoleFixture f(key);
        f.fill_rows();
        EXPECT_EQ(ask_new_calculation(f.console, design), Step::finished);
        EXPECT_EQ(f.row(23), " Vielen Dank f\u00fcr die Benutzung von ZELBO");
        EXPECT_EQ(f.row(24), "");
        EXPECT_EQ(f.row(22), " Neue Berechnung ......................... ( J / N ) ?");
        if (std::string(key) == "N") {
            EXPECT_TRUE(compare_with_golden(dump(f), golden("farewell")).empty());
        }
    }
}

// The "n" comes 200 ms into the pause of 1000 ms. It must end the pause at once, so only 200 ms
// elapse, and must still count as the answer instead of being dropped.
TEST(NewCalculation, KeyDuringTheWrongEntryPauseIsTheNextAnswer) {
    ConsoleFixture f("x<wait 200>n");
    EXPECT_EQ(ask_new_calculation(f.console, design), Step::finished);
    EXPECT_EQ(f.terminal.elapsed_ms(), 200);
}

// The banner takes exactly one key, here a special key although the screen names <Return>, and the
// 7 typed behind it must still be there for get_key. The cursor position 24, 81 matters beyond
// this test: classify recognises the banner by it.
TEST(Banner, AnyKeyEndsItAndDoesNotReachTheNextPrompt) {
    ConsoleFixture f("<F5>7<Enter>");
    EXPECT_EQ(show_banner(f.console, design), Step::entry);
    EXPECT_EQ(f.cols(17, 31, 48), "BERECHNUNG   EINER");
    EXPECT_EQ(f.cols(24, 69, 76), "<Return>");
    EXPECT_EQ(f.console.cursor, (Cursor{24, 81}));
    EXPECT_EQ(get_key(f.console), char_key('7'));
}

}  // namespace
}  // namespace zelbo::testing
