// The rules by which text lands on the screen: wrap, fit, scroll, tab.
#include <gtest/gtest.h>

#include "support/console_fixture.h"

namespace zelbo::testing {
namespace {

// Only 25 columns are left behind the 55 characters, too few for 63, so the text moves as a whole
// to a new row. That is the first scroll; the requested line end causes the second.
TEST(ScreenOutput, TextTooLongForTheRestOfRow24ScrollsAndStandsWhole) {
    ConsoleFixture f;
    f.fill_rows();
    move_cursor(f.console, 24, 1);
    show_text(f.console, std::string(55, 'P'), LineEnd::no);
    ASSERT_EQ(f.console.cursor, (Cursor{24, 56}));
    show_text(f.console, std::string(63, 'M'), LineEnd::yes);
    EXPECT_EQ(f.row(22), std::string(55, 'P'));  // the prompt, with nothing behind it
    EXPECT_EQ(f.row(23), std::string(63, 'M'));
    EXPECT_EQ(f.row(24), "");
    EXPECT_EQ(f.row(1), "row 3");  // scrolled twice
    EXPECT_EQ(f.console.cursor, (Cursor{24, 1}));
}

// Columns 56 to 80 are exactly 25 places. Column 81 means that the row is full and the wrap is
// still pending.
TEST(ScreenOutput, TextExactlyAsLongAsTheRoomLeftStaysOnTheRow) {
    ConsoleFixture f;
    move_cursor(f.console, 24, 56);
    show_text(f.console, std::string(25, 'x'), LineEnd::no);
    EXPECT_EQ(f.cols(24, 56, 80), std::string(25, 'x'));
    EXPECT_EQ(f.console.cursor, (Cursor{24, 81}));
}

TEST(ScreenOutput, EightyCharactersOnRow24ScrollOnlyWithTheNextCharacter) {
    ConsoleFixture f;
    f.fill_rows();
    move_cursor(f.console, 24, 1);
    show_text(f.console, std::string(80, 'a'), LineEnd::no);
    EXPECT_EQ(f.row(1), "row 1");
    EXPECT_EQ(f.console.cursor, (Cursor{24, 81}));
    // The pending wrap is carried out here, before the character is written, so 'b' opens the new
    // row.
    write_char(f.console, 'b');
    EXPECT_EQ(f.row(1), "row 2");
    EXPECT_EQ(f.row(23), std::string(80, 'a'));
    EXPECT_EQ(f.row(24), "b");
}

// Ten columns are left on row 3, so the text starts on a fresh row even though 90 characters
// cannot fit there either. It then breaks after 80, leaving 10 for row 5.
TEST(ScreenOutput, TextLongerThanARowContinuesPartWay) {
    ConsoleFixture f;
    move_cursor(f.console, 3, 71);
    show_text(f.console, std::string(90, 'z'), LineEnd::no);
    EXPECT_EQ(f.row(3), "");
    EXPECT_EQ(f.row(4), std::string(80, 'z'));
    EXPECT_EQ(f.row(5), std::string(10, 'z'));
}

// The marked cell on row 25 must keep both its character and its colours. The row that scrolling
// opens at 24 takes the colours set just before, not those of the text that moved up.
TEST(ScreenOutput, ScrollingNeverTouchesRow25AndBlanksInTheCurrentColours) {
    ConsoleFixture f;
    f.console.screen.at(25, 1) = ScreenCell{'#', 2, 3};
    move_cursor(f.console, 24, 1);
    set_colours(f.console, 4, 7);
    new_line(f.console);
    EXPECT_EQ(f.console.screen.at(25, 1), (ScreenCell{'#', 2, 3}));
    EXPECT_EQ(f.console.screen.at(24, 10), (ScreenCell{' ', 4, 7}));
}

// Targets above 80 wrap around by 80, and those below 1 count as 1. A target left of the cursor
// needs a new row first: from 50 to 45 gives a line end and 44 blanks, which ends in column 45.
TEST(ScreenOutput, TabTo) {
    struct Case {
        int from_col;
        int target;
        int blanks;
        bool line_end;
    };
    const Case cases[] = {
        {20, 45, 25, false},  // 25 blanks
        {80, 80, 0, false},   // nothing
        {50, 45, 44, true},   // a line end, then 44 blanks
        {1, 0, 0, false},     // n <= 1 counts as 1
        {10, 90, 0, false},   // 90 is column 10
        {1, 81, 0, false},    // 81 is column 1
    };
    for (const Case& c : cases) {
        ConsoleFixture f;
        move_cursor(f.console, 5, c.from_col);
        tab_to(f.console, c.target);
        const Cursor expected = c.line_end ? Cursor{6, 1 + c.blanks} : Cursor{5, c.from_col + c.blanks};
        EXPECT_EQ(f.console.cursor, expected) << "tab_to " << c.target << " from " << c.from_col;
    }
}

TEST(ScreenOutput, NumbersFollowTheFitRule) {
    ConsoleFixture f;
    move_cursor(f.console, 2, 1);
    show_number(f.console, 15.0f, LineEnd::no);
    EXPECT_EQ(f.console.cursor.col, 5);  // " 15 "
    // Six columns remain from 75 to 80, so the ten characters move to row 4 together instead of
    // being split.
    move_cursor(f.console, 3, 75);
    show_number(f.console, -1234.567f, LineEnd::no);  // "-1234.567 " is 10 characters
    EXPECT_EQ(f.row(3), "");
    EXPECT_EQ(f.row(4), "-1234.567");
}

// The formatted text "ab  12cd" has eight characters and six places left. It is split after the
// sixth, where plain text or a number would have moved down whole.
TEST(ScreenOutput, PicturesIgnoreTheFitRuleAndWrap) {
    ConsoleFixture f;
    move_cursor(f.console, 2, 75);
    show_picture(f.console, "ab####cd", {12.0f}, LineEnd::no);
    EXPECT_EQ(f.cols(2, 75, 80), "ab  12");
    EXPECT_EQ(f.row(3), "cd");
}

// A colour change affects later writing and clearing, not cells already on the screen. Clearing
// therefore fills with 1 and 7, and also sends the cursor home.
TEST(ScreenOutput, ClearScreenAndColours) {
    ConsoleFixture f;
    set_colours(f.console, 4, 7);
    show_text(f.console, "rot", LineEnd::no);
    set_colours(f.console, 1, 7);
    EXPECT_EQ(f.console.screen.at(1, 1).fg, 4);  // written cells keep their colours
    clear_screen(f.console);
    EXPECT_EQ(f.console.screen.at(1, 1), (ScreenCell{' ', 1, 7}));
    EXPECT_EQ(f.console.cursor, (Cursor{1, 1}));
}

// Row 25 cannot be reached by moving the cursor, although the screen has cells there. Column 81 is
// refused too, even though writing up to the edge can leave the cursor in it.
TEST(ScreenOutput, MovingTheCursorOffTheScreenIsAFailure) {
    ConsoleFixture f;
    EXPECT_THROW(move_cursor(f.console, 25, 1), FatalFailure);
    EXPECT_THROW(move_cursor(f.console, 1, 81), FatalFailure);
    EXPECT_THROW(move_cursor(f.console, 0, 1), FatalFailure);
}

// Collects channel output in a string of the caller. It holds a reference, so that string must
// exist whenever something is written; closing leaves the collected bytes as they are.
class MemorySink : public ByteSink {
public:
    explicit MemorySink(std::string& out) : out_(out) {}
    void write(std::string_view bytes) override { out_ += bytes; }
    void close() override {}

private:
    std::string& out_;
};

// The file's line end between the two printer calls must not reset the printer column. The printer
// stands at 4 after "abc", so the tab to 10 adds six blanks, and the number brings its own leading
// blank. In the file 2.25 becomes 2.3 because halves round away from zero.
TEST(ChannelOutput, PrinterAndFileKeepTheirOwnColumnsAndEndLinesWithCrLf) {
    ConsoleFixture f;
    std::string printed, filed;
    f.console.printer.sink = std::make_unique<MemorySink>(printed);
    f.console.file.sink = std::make_unique<MemorySink>(filed);
    show_text(f.console, Target::printer, "abc", LineEnd::no);
    show_text(f.console, Target::file, "x", LineEnd::yes);
    tab_to(f.console, Target::printer, 10);
    show_number(f.console, Target::printer, 8.0f, LineEnd::yes);
    show_picture(f.console, Target::file, "##.#", {2.25f}, LineEnd::yes);
    EXPECT_EQ(printed, "abc       8 \r\n");
    EXPECT_EQ(filed, "x\r\n 2.3\r\n");
    EXPECT_EQ(f.console.cursor, (Cursor{1, 1}));  // the screen is untouched
}

}  // namespace
}  // namespace zelbo::testing
