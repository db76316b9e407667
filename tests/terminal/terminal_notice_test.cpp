/*
 * Checks how the request for a larger window is split into lines for a given width, with the
 * present size as the last line.
 */
#include "terminal/terminal_ncurses_notice.h"

#include <gtest/gtest.h>

#include "text/cp437.h"

namespace zelbo {
namespace {

using Lines = std::vector<std::string>;

TEST(TerminalNotice, OneLineWhereItFits) {
    EXPECT_EQ(
        size_notice_lines(79, 25),
        (Lines{std::string(" Bitte das Fenster auf mindestens 80 x 25 Zeichen vergrößern !"_cp), "(jetzt 79 x 25)"}));
}

TEST(TerminalNotice, BrokenAtBlanksInANarrowWindow) {
    EXPECT_EQ(size_notice_lines(30, 10), (Lines{"Bitte das Fenster auf", "mindestens 80 x 25 Zeichen",
                                                std::string("vergrößern !"_cp), "(jetzt 30 x 10)"}));
    // The last line is left out because "(jetzt 12 x 5)" has 14 characters.
    const Lines narrow = size_notice_lines(12, 5);
    for (std::size_t i = 0; i + 1 < narrow.size(); ++i) EXPECT_LE(narrow[i].size(), 12u) << narrow[i];
}

}  // namespace
}  // namespace zelbo
