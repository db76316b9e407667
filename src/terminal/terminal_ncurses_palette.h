// The colours of the real terminal: the classic 16 text colours in the fixed
// part of the xterm 256-colour palette (so the user's colour theme does not
// change them), or the 8/16 basic colours of smaller terminals.
#pragma once

#include <array>
#include <cstdint>

#include "console/text_colours.h"
#include "terminal/terminal_xterm256.h"

namespace zelbo {

// The curses colour number (COLOR_BLACK ... COLOR_WHITE, +8 for the bright
// ones) of a text colour, and whether it needs the bold attribute to look
// bright on a terminal of only 8 colours.
struct BasicColour {
    int colour = 0;
    bool bold = false;
};
BasicColour basic_colour(int text_colour, int terminal_colours);

// The nearest basic colour of an RGB value, for the plot's text cells.
BasicColour nearest_basic(std::uint32_t rgb, int terminal_colours);

}  // namespace zelbo
