/*
 * Checks which rows of a text screen are given as the end text, and how rows become UTF-8 lines.
 * Apart from the `row_text` test, the tests write through a Console on a scripted terminal. Those
 * for `end_text_lines` copy `c.screen` as it was at the last key, write on, and compare the copy
 * with the screen as it is then; `page_lines` needs the final screen alone.
 */
#include "terminal/terminal_ncurses_end_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "text/cp437.h"
#include "scripted/scripted_terminal.h"

namespace zelbo {
namespace {

using Lines = std::vector<std::string>;

// A console with a full page: "Zeile n" on rows 1-23 and a question on row 24.
struct FullPage : ::testing::Test {
    // The terminal stands before the console that is built on it, as members are initialised in
    // this order.
    ScriptedTerminal terminal{""};
    Console c{terminal};
    void SetUp() override {
        set_colours(c, 1, 7);
        clear_screen(c);
        for (int row = 1; row <= 23; ++row) show_text(c, "Zeile " + std::to_string(row), LineEnd::yes);
        show_text(c, " Neue Berechnung ......................... ( J / N ) ? "_cp, LineEnd::no);
    }
};

// Both line ends scroll: the question moves from row 24 to 22 and the farewell ends on row 23. The
// old rows have all moved, yet they must not count as new text.
TEST_F(FullPage, FarewellAfterTwoScrollsIsTheEndText) {
    const TextScreen at_key = c.screen;
    show_text(c, "", LineEnd::yes);
    show_text(c, " Vielen Dank für die Benutzung von ZELBO"_cp, LineEnd::yes);
    EXPECT_EQ(end_text_lines(at_key, c.screen), Lines{" Vielen Dank für die Benutzung von ZELBO"});
}

// The empty row between question and message is left out.
TEST_F(FullPage, FailureMessageWithItsEmptyLineBeforeIt) {
    const TextScreen at_key = c.screen;
    set_colours(c, 4, 7);
    show_text(c, "", LineEnd::yes);
    show_text(c, "Division durch Null in Ergebnis"_cp, LineEnd::yes);
    EXPECT_EQ(end_text_lines(at_key, c.screen), Lines{"Division durch Null in Ergebnis"});
}

// The result is an empty list, not a list with one empty line.
TEST_F(FullPage, NothingWrittenSinceTheKeyLeavesNothing) { EXPECT_EQ(end_text_lines(c.screen, c.screen), Lines{}); }

// Row 3 had text at the key already, but its addition makes the whole row count; the unchanged
// date row is left out.
TEST(EndText, InterruptedEntryShowsThePromptRow) {
    ScriptedTerminal terminal{""};
    Console c{terminal};
    clear_screen(c);
    show_text(c, " Datum : 24.12.2026", LineEnd::yes);
    move_cursor(c, 3, 1);
    show_text(c, " Mittenfrequenz (GHz) ? 9.3", LineEnd::no);
    const TextScreen at_key = c.screen;
    show_text(c, "*Unterbrochen*", LineEnd::yes);
    EXPECT_EQ(end_text_lines(at_key, c.screen), Lines{" Mittenfrequenz (GHz) ? 9.3*Unterbrochen*"});
}

// Nothing of the old page remains, so the new one starts at row 1 and keeps its inner empty row.
TEST(EndText, NewPageAfterTheKeyIsShownWhole) {
    ScriptedTerminal terminal{""};
    Console c{terminal};
    clear_screen(c);
    show_text(c, "alte Seite", LineEnd::yes);
    const TextScreen at_key = c.screen;
    clear_screen(c);
    show_text(c, "Titel", LineEnd::yes);
    show_text(c, "", LineEnd::yes);
    show_text(c, "Überlauf"_cp, LineEnd::yes);
    EXPECT_EQ(end_text_lines(at_key, c.screen), (Lines{"Titel", "", "Überlauf"}));
}

TEST_F(FullPage, TheLastPageFromRowOneToTheLastRowWritten) {
    show_text(c, "", LineEnd::yes);
    show_text(c, " Vielen Dank für die Benutzung von ZELBO"_cp, LineEnd::yes);
    Lines expected;
    for (int row = 3; row <= 23; ++row) expected.push_back("Zeile " + std::to_string(row));
    // The blank after the question mark is dropped.
    expected.push_back(" Neue Berechnung ......................... ( J / N ) ?");
    expected.push_back(" Vielen Dank für die Benutzung von ZELBO");
    EXPECT_EQ(page_lines(c.screen), expected);
}

// Empty rows above the text are kept, but a cleared screen gives no lines at all.
TEST(EndText, ThePageKeepsItsEmptyRowsAndEndsAtItsLastWrittenRow) {
    ScriptedTerminal terminal{""};
    Console c{terminal};
    clear_screen(c);
    EXPECT_EQ(page_lines(c.screen), Lines{});
    move_cursor(c, 3, 1);
    show_text(c, " Mittenfrequenz (GHz) ? 9.3*Unterbrochen*", LineEnd::yes);
    EXPECT_EQ(page_lines(c.screen), (Lines{"", "", " Mittenfrequenz (GHz) ? 9.3*Unterbrochen*"}));
}

TEST(EndText, RowTextIsUtf8WithoutTrailingBlanks) {
    TextScreen s;
    s.at(2, 1).ch = 0xDB;  // full block
    s.at(2, 2).ch = 0x84;  // ä
    s.at(2, 5).ch = 'x';
    // The untouched cells in columns 3 and 4 come out as two blanks.
    EXPECT_EQ(row_text(s, 2), "█ä  x");
    EXPECT_EQ(row_text(s, 3), "");
}

}  // namespace
}  // namespace zelbo
