// The editing keys of the line entry, as a table: keys typed -> the entry.
#include <gtest/gtest.h>

#include "console/line_editor.h"
#include "scripted/scripted_terminal.h"

namespace zelbo {
namespace {

struct EditCase {
    const char* keys;  // key script, without the final <Enter>
    const char* entry;
    int refused = 0;  // beeps
};

TEST(LineEditor, KeysChangeTheEntryAsTheClassicLineInputDoes) {
    const EditCase cases[] = {
        {"12.5", "12.5"},
        {"abc<Left><Left>X", "aXc"},        // overwrite by default
        {"abc<Left><Left><Ins>X", "aXbc"},  // insert pushes the rest right
        {"abc<Left><Ins><Left>X", "aXc"},   // Left switches insert off
        {"ab<Right><Right>c", "ab  c"},     // Right at the end adds a blank
        {"abc<Home>X", "Xbc"},
        {"abc<Home><End>X", "abcX"},
        {"abc<BS>", "ab"},
        {"abc<Home><BS>", "bc"},  // at the start: the character under it
        {"abc<Left><Del>", "ab"},
        {"abc<Home><Del>", "bc"},
        {"abcdef<Left><Left><Left><C-End>", "abc"},
        {"abc<Esc>de", "de"},
        {"ab<Tab>c", "ab      c"},                // blanks up to position 8
        {"abcdefgh<Tab>x", "abcdefgh        x"},  // from 8 to 16
        {"one two<C-Left>X", "one Xwo"},
        {"one two<C-Left><C-Left>X", "Xne two"},
        {"one two<Home><C-Right>X", "one Xwo"},
        {"a.b<Home><C-Right>X", "a.X"},   // "." is no word character
        {"ab<Up><Down>c", "abc", 2},      // refused with a beep
        {"ab<F1><PgUp>c", "abc"},         // other special keys do nothing
        {"abc<Left><Ins><Ins>X", "abX"},  // Ins twice: overwrite again
        {"abc<Left><Ins><Del>X", "abX"},  // Del keeps insert on
    };
    for (const EditCase& c : cases) {
        LineEditor e;
        int refused = 0;
        for (const ScriptItem& item : parse_key_script(c.keys))
            if (edit_line(e, item.key) == EditResult::refused) ++refused;
        EXPECT_EQ(e.entry, c.entry) << c.keys;
        EXPECT_EQ(refused, c.refused) << c.keys;
    }
}

TEST(LineEditor, HoldsAtMost255Characters) {
    LineEditor e;
    for (int i = 0; i < 255; ++i) ASSERT_EQ(edit_line(e, char_key('x')), EditResult::go_on);
    EXPECT_EQ(edit_line(e, char_key('y')), EditResult::refused);
    EXPECT_EQ(edit_line(e, keys::right), EditResult::refused);
    edit_line(e, keys::home);
    EXPECT_EQ(edit_line(e, char_key('y')), EditResult::go_on);  // overwriting is still possible
    EXPECT_EQ(e.entry.size(), 255u);
    EXPECT_EQ(e.entry[0], 'y');
}

TEST(LineEditor, EnterEndsAndCtrlCInterrupts) {
    LineEditor e;
    EXPECT_EQ(edit_line(e, keys::enter), EditResult::done);
    EXPECT_EQ(edit_line(e, keys::ctrl_c), EditResult::interrupted);
}

}  // namespace
}  // namespace zelbo
