#include "terminal/terminal_ncurses_palette.h"

#include <gtest/gtest.h>

namespace zelbo {
namespace {

TEST(TerminalPalette, ClassicColoursInTheFixedXtermPalette) {
    // Text colour -> xterm index: the cube and the grey ramp, never 0-15.
    const int expected[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    for (int colour = 0; colour < 16; ++colour)
        EXPECT_EQ(nearest_xterm256(classic_text_rgb[static_cast<std::size_t>(colour)]), expected[colour]) << colour;
}

TEST(TerminalPalette, BasicColoursInCursesOrder) {
    // blue, red, light grey on 8 colours; light blue bold there, bright on 16.
    EXPECT_EQ(basic_colour(1, 8).colour, 4);
    EXPECT_EQ(basic_colour(4, 8).colour, 1);
    EXPECT_EQ(basic_colour(6, 8).colour, 3);
    EXPECT_EQ(basic_colour(7, 8).colour, 7);
    EXPECT_FALSE(basic_colour(7, 8).bold);
    EXPECT_EQ(basic_colour(9, 8).colour, 4);
    EXPECT_TRUE(basic_colour(9, 8).bold);
    EXPECT_EQ(basic_colour(9, 16).colour, 12);
    EXPECT_FALSE(basic_colour(9, 16).bold);
}

TEST(TerminalPalette, NearestBasicColour) {
    EXPECT_EQ(nearest_basic(0x0000B0, 8).colour, 4);  // blue
    EXPECT_EQ(nearest_basic(0xB00000, 8).colour, 1);  // red
    EXPECT_EQ(nearest_basic(0xF0F0F0, 8).colour, 7);  // white at best
    EXPECT_EQ(nearest_basic(0xF0F0F0, 16).colour, 15);
    EXPECT_EQ(nearest_basic(0x101010, 16).colour, 0);
}

}  // namespace
}  // namespace zelbo
