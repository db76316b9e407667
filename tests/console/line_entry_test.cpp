// Line entry on the screen: the prompt, the entry, the redo rows, Ctrl+C,
// and keys typed ahead through a pause.
#include <gtest/gtest.h>

#include "support/console_fixture.h"
#include "console/line_entry.h"

namespace zelbo::testing {
namespace {

// The text is 53 characters wide, so the question mark lands in column 54, a blank in 55 and the
// first typed character in 56. The column ranges in the tests below depend on this width.
constexpr std::string_view prompt53 = " Frequenz .................................... (GHz) ";

// Six characters from column 54, "? 12.5", end in column 59. The accepted Enter then takes the
// cursor to the start of the next row.
TEST(LineEntry, PromptQuestionMarkAndEntryColumns) {
    ConsoleFixture f("12.5<Enter>");
    move_cursor(f.console, 3, 1);
    EXPECT_EQ(ask_number(f.console, prompt53), 12.5f);
    EXPECT_EQ(f.cols(3, 54, 59), "? 12.5");
    EXPECT_EQ(f.console.cursor, (Cursor{4, 1}));
}

// The entry is on row 3, so the message goes to row 5 and the new prompt to row 6. Row 4 is
// skipped without being cleared, which the text placed there beforehand proves.
TEST(LineEntry, RefusedLineGivesTheRedoMessageTwoRowsBelowAndThePromptThree) {
    ConsoleFixture f("1,5<Enter>7<Enter>");
    move_cursor(f.console, 4, 1);
    show_text(f.console, "keep me", LineEnd::no);
    move_cursor(f.console, 3, 1);
    EXPECT_EQ(ask_number(f.console, prompt53), 7.0f);
    EXPECT_EQ(f.cols(3, 54, 58), "? 1,5");
    EXPECT_EQ(f.row(4), "keep me");
    EXPECT_EQ(f.row(5), "Korrigieren Sie die Eingabe");
    EXPECT_EQ(f.cols(6, 1, 56), std::string(prompt53) + "? 7");
}

// The overflow text takes the row two below the entry, which moves the redo message to row 6 and
// the prompt to row 7.
TEST(LineEntry, OverflowGivesUeberlaufAndThePromptFourRowsBelow) {
    ConsoleFixture f("1E39<Enter>2<Enter>");
    move_cursor(f.console, 3, 1);
    EXPECT_EQ(ask_number(f.console, prompt53), 2.0f);
    EXPECT_EQ(f.row(5), "\u00dcberlauf");
    EXPECT_EQ(f.row(6), "Korrigieren Sie die Eingabe");
    EXPECT_EQ(f.cols(7, 54, 56), "? 2");
}

TEST(LineEntry, RedoRowsScrollAtTheBottom) {
    ConsoleFixture f("x<Enter>3<Enter>");
    f.fill_rows();
    move_cursor(f.console, 23, 1);
    EXPECT_EQ(ask_number(f.console, prompt53), 3.0f);
    // entry on 23, message two rows below, prompt three below: two scrolls,
    // and one more for the line end after the accepted entry on row 24
    EXPECT_EQ(f.cols(20, 54, 56), "? x");
    // The distances survive the scrolling: entry on 20, message on 22, prompt on 23, just as 3, 5
    // and 6 without scrolling.
    EXPECT_EQ(f.row(22), "Korrigieren Sie die Eingabe");
    EXPECT_EQ(f.cols(23, 54, 56), "? 3");
    EXPECT_EQ(f.console.cursor, (Cursor{24, 1}));
}

// The comma makes "R,H" two values, so it is refused. The second answer loses its outer blanks but
// is not turned into upper case.
TEST(LineEntry, TextEntryKeepsCaseAndRefusesASecondValue) {
    ConsoleFixture f("R,H<Enter> r <Enter>");
    move_cursor(f.console, 11, 1);
    EXPECT_EQ(ask_text(f.console, prompt53), "r");
    EXPECT_EQ(f.row(13), "Korrigieren Sie die Eingabe");
}

TEST(LineEntry, CtrlCWritesUnterbrochenBehindTheEntryAndEndsWithStatus0) {
    ConsoleFixture f("12<C-c>");
    move_cursor(f.console, 3, 1);
    try {
        ask_number(f.console, prompt53);
        // Reached only when ask_number returns normally; the expected way out is the ProgramEnd
        // exception.
        FAIL() << "Ctrl+C did not end the program";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 0);
    }
    EXPECT_EQ(f.cols(3, 54, 71), "? 12*Unterbrochen*");
    EXPECT_TRUE(f.console.typeahead.empty());
}

// Columns 56 to 80 hold 25 of the 100 characters and the other 75 go to the next row. The wrap and
// the final line end each scroll once, so the prompt moves from row 24 to 22.
TEST(LineEntry, LongEntryWrapsAndScrollsTheScreen) {
    std::string keys(100, 'a');
    ConsoleFixture f(keys + "<Enter>");
    f.fill_rows();
    move_cursor(f.console, 24, 1);
    EXPECT_EQ(ask_text(f.console, prompt53), std::string(100, 'a'));
    EXPECT_EQ(f.cols(22, 54, 80), "? " + std::string(25, 'a'));
    EXPECT_EQ(f.row(23), std::string(75, 'a'));
    EXPECT_EQ(f.console.cursor, (Cursor{24, 1}));
}

// The pause stops at 300 of its 2000 ms and must not consume the key, because the next read has to
// return it.
TEST(Keyboard, KeyPressedDuringAPauseEndsItAndAnswersTheNextRead) {
    ConsoleFixture f("<wait 300>Q");
    pause_seconds(f.console, 2);
    EXPECT_EQ(f.terminal.elapsed_ms(), 300);
    EXPECT_EQ(get_key(f.console), char_key('Q'));
}

// The scripted wait runs on across calls: two pauses use up 2000 ms, and the read waits the
// remaining 3000 until the key arrives at 5000.
TEST(Keyboard, PauseWithoutAKeyLastsItsSeconds) {
    ConsoleFixture f("<wait 5000>J");
    pause_seconds(f.console, 1);
    EXPECT_EQ(f.terminal.elapsed_ms(), 1000);
    pause_seconds(f.console, 1);
    EXPECT_EQ(f.terminal.elapsed_ms(), 2000);
    EXPECT_EQ(get_key(f.console), char_key('J'));
    EXPECT_EQ(f.terminal.elapsed_ms(), 5000);
}

// After 'a' is read, 'b' is already waiting, so the pause takes no time and leaves 'b' for the
// next read.
TEST(Keyboard, TypedAheadKeysEndThePauseAtOnce) {
    ConsoleFixture f("ab");
    EXPECT_EQ(get_key(f.console), char_key('a'));
    pause_seconds(f.console, 1);
    EXPECT_EQ(f.terminal.elapsed_ms(), 0);
    EXPECT_EQ(get_key(f.console), char_key('b'));
}

}  // namespace
}  // namespace zelbo::testing
