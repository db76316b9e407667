/*
 * Checks the steps that lead to a way of drawing plots: a setting given by name, whether a
 * terminal type may be asked at all, the queries, the reading of the reply bytes and the final
 * choice. The replies gather in a TerminalAnswers, which choose_graphics weighs together with an
 * optional setting and a cell size taken from the window. Plain strings and numbers go in, so the
 * tests need no terminal and no order among themselves. A cell size of 0 stands for unknown.
 */
#include "terminal/terminal_ncurses_probe.h"

#include <gtest/gtest.h>

namespace zelbo {
namespace {

TEST(TerminalProbe, SettingNamesTheMode) {
    EXPECT_EQ(graphics_setting("kitty"), GraphicsMode::kitty);
    EXPECT_EQ(graphics_setting("SIXEL"), GraphicsMode::sixel);
    EXPECT_EQ(graphics_setting("text"), GraphicsMode::text);
    // Empty, unknown and null settings all give nullopt, the value choose_graphics takes below for
    // "no setting".
    EXPECT_EQ(graphics_setting(""), std::nullopt);
    EXPECT_EQ(graphics_setting("braille"), std::nullopt);
    EXPECT_EQ(graphics_setting(nullptr), std::nullopt);
}

TEST(TerminalProbe, OnlyTerminalsThatCanTakeTheQueriesAreAsked) {
    EXPECT_TRUE(may_ask_terminal("xterm-256color", false));
    EXPECT_TRUE(may_ask_terminal("xterm-kitty", false));
    EXPECT_TRUE(may_ask_terminal("foot", false));
    // The same type passes with false, so a true second argument overrules the name.
    EXPECT_FALSE(may_ask_terminal("xterm-256color", true));
    EXPECT_FALSE(may_ask_terminal("screen-256color", false));
    EXPECT_FALSE(may_ask_terminal("tmux-256color", false));
    EXPECT_FALSE(may_ask_terminal("linux", false));
    EXPECT_FALSE(may_ask_terminal("vt100", false));
    EXPECT_FALSE(may_ask_terminal("dumb", false));
    EXPECT_FALSE(may_ask_terminal("", false));
}

TEST(TerminalProbe, QueriesEndWithTheDeviceAttributes) {
    const std::string q = graphics_queries();
    EXPECT_EQ(q.substr(0, 3), "\x1b_G");
    // This request has to stay last: its reply is what sets complete in read_answers, so replies
    // to queries placed behind it could arrive after the answers count as complete.
    EXPECT_EQ(q.substr(q.size() - 3), "\x1b[c");
}

struct AnswerCase {
    const char* what;
    std::string bytes;
    bool kitty, sixel, complete;
    // The reply carries the height before the width: 6;20;10t gives cell_w 10 and cell_h 20.
    int cell_w, cell_h;
};

TEST(TerminalProbe, ReadsTheAnswers) {
    // Sixel is feature 4 as a whole parameter, so 62;42;14 does not count although it contains the
    // digit. Kitty needs the OK, and a reply cut off before its end changes nothing.
    const AnswerCase cases[] = {
        {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;22c", true, false, true, 10, 20},
        {"kitty refusing the format", "\x1b_Gi=31;EINVAL:bad\x1b\\\x1b[?62c", false, false, true, 0, 0},
        {"xterm with sixel", "\x1b[6;17;9t\x1b[?63;1;2;4;6;9;15;22c", false, true, true, 9, 17},
        {"sixel as the last feature", "\x1b[?62;4c", false, true, true, 0, 0},
        {"feature 42 is not sixel", "\x1b[?62;42;14c", false, false, true, 0, 0},
        {"plain VT100 answer", "\x1b[?1;2c", false, false, true, 0, 0},
        {"no answer yet", "", false, false, false, 0, 0},
        {"cut-off kitty answer", "\x1b_Gi=31;O", false, false, false, 0, 0},
        {"other window report", "\x1b[8;25;80t", false, false, false, 0, 0},
    };
    for (const auto& t : cases) {
        const TerminalAnswers a = read_answers(t.bytes);
        EXPECT_EQ(a.kitty, t.kitty) << t.what;
        EXPECT_EQ(a.sixel, t.sixel) << t.what;
        EXPECT_EQ(a.complete, t.complete) << t.what;
        EXPECT_EQ(a.cell_width_px, t.cell_w) << t.what;
        EXPECT_EQ(a.cell_height_px, t.cell_h) << t.what;
    }
}

TEST(TerminalProbe, AnswersComingApartAddUp) {
    TerminalAnswers a;
    add_answers(a, "\x1b_Gi=31;OK\x1b\\");
    EXPECT_TRUE(a.kitty);
    EXPECT_FALSE(a.complete);
    // Each call only adds: the size reply leaves kitty set, and the attributes reply below keeps
    // the size.
    add_answers(a, "\x1b[6;20;10t");
    add_answers(a, "\x1b[?62;4c");
    EXPECT_TRUE(a.kitty);
    EXPECT_TRUE(a.sixel);
    EXPECT_TRUE(a.complete);
    EXPECT_EQ(a.cell_width_px, 10);
    EXPECT_EQ(a.cell_height_px, 20);
}

// A window of 65535 x 65535 pixels, or an answer of 100000 pixels a cell,
// would make a plot image of gigabytes: such sizes are not believed.
TEST(TerminalProbe, CellSizesOutsideTheSaneRangeAreNotBelieved) {
    struct SizeCase {
        const char* what;
        // Both pairs are pixels per cell, not per window: 65535 / 80 is 819 and 65535 / 25 is
        // 2621. Believed are widths from 4 to 64 and heights from 6 to 128.
        int window_w, window_h, answer_w, answer_h;
        GraphicsMode mode;  // kitty offered, no setting
        int cell_w, cell_h;
    };
    // A size is believed or dropped as a pair: 3 x 16 yields 0 x 0 although 16 alone would pass. A
    // window size out of range gives way to a believable reply, as 819 x 2621 does to 10 x 20.
    const SizeCase cases[] = {
        {"ordinary window", 9, 18, 0, 0, GraphicsMode::kitty, 9, 18},
        {"smallest and largest believed", 4, 128, 0, 0, GraphicsMode::kitty, 4, 128},
        {"largest width believed", 64, 6, 0, 0, GraphicsMode::kitty, 64, 6},
        {"window of 65535 x 65535 pixels", 65535 / 80, 65535 / 25, 0, 0, GraphicsMode::text, 0, 0},
        {"huge window, sane answer", 819, 2621, 10, 20, GraphicsMode::kitty, 10, 20},
        {"answer of 100000 pixels", 0, 0, 100000, 100000, GraphicsMode::text, 0, 0},
        {"too narrow", 3, 16, 0, 0, GraphicsMode::text, 0, 0},
        {"too low", 8, 5, 0, 0, GraphicsMode::text, 0, 0},
        {"too high", 8, 129, 0, 0, GraphicsMode::text, 0, 0},
        {"too wide", 65, 16, 0, 0, GraphicsMode::text, 0, 0},
    };
    for (const auto& t : cases) {
        TerminalAnswers a;
        a.kitty = a.complete = true;
        a.cell_width_px = t.answer_w;
        a.cell_height_px = t.answer_h;
        const GraphicsChoice c = choose_graphics(std::nullopt, a, t.window_w, t.window_h);
        EXPECT_EQ(c.mode, t.mode) << t.what;
        EXPECT_EQ(c.cell_width_px, t.cell_w) << t.what;
        EXPECT_EQ(c.cell_height_px, t.cell_h) << t.what;
        // A forced image mode takes the default size instead.
        const GraphicsChoice forced = choose_graphics(GraphicsMode::sixel, a, t.window_w, t.window_h);
        EXPECT_EQ(forced.mode, GraphicsMode::sixel) << t.what;
        EXPECT_EQ(forced.cell_width_px, t.cell_w ? t.cell_w : 8) << t.what;
        EXPECT_EQ(forced.cell_height_px, t.cell_h ? t.cell_h : 16) << t.what;
    }
}

TEST(TerminalProbe, ImagesOnlyWithAKnownCellSize) {
    TerminalAnswers kitty;
    kitty.kitty = kitty.sixel = kitty.complete = true;
    TerminalAnswers kitty_with_size = kitty;
    kitty_with_size.cell_width_px = 10;
    kitty_with_size.cell_height_px = 20;
    TerminalAnswers sixel_only = kitty_with_size;
    sixel_only.kitty = false;

    // Both image modes are offered here, yet without a size from either source the choice is text.
    EXPECT_EQ(choose_graphics(std::nullopt, kitty, 0, 0).mode, GraphicsMode::text);
    const GraphicsChoice from_window = choose_graphics(std::nullopt, kitty, 9, 18);
    EXPECT_EQ(from_window.mode, GraphicsMode::kitty);
    EXPECT_EQ(from_window.cell_width_px, 9);
    EXPECT_EQ(from_window.cell_height_px, 18);
    EXPECT_EQ(choose_graphics(std::nullopt, kitty_with_size, 0, 0).cell_width_px, 10);
    EXPECT_EQ(choose_graphics(std::nullopt, sixel_only, 0, 0).mode, GraphicsMode::sixel);
    // The reverse case: a cell size alone is no offer of images.
    EXPECT_EQ(choose_graphics(std::nullopt, TerminalAnswers{}, 9, 18).mode, GraphicsMode::text);

    EXPECT_EQ(choose_graphics(GraphicsMode::text, kitty_with_size, 9, 18).mode, GraphicsMode::text);
    // A forced mode needs neither an offer nor a size.
    const GraphicsChoice forced = choose_graphics(GraphicsMode::sixel, TerminalAnswers{}, 0, 0);
    EXPECT_EQ(forced.mode, GraphicsMode::sixel);
    EXPECT_EQ(forced.cell_width_px, 8);
    EXPECT_EQ(forced.cell_height_px, 16);
}

}  // namespace
}  // namespace zelbo
