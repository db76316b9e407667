/*
 * Turns text colours into curses colours; an RGB value is first matched to the closest text colour
 * and then takes the same route. Bright colours get numbers of their own from 16 terminal colours
 * up, and bold below that.
 */
#include "terminal/terminal_ncurses_palette.h"

#include <limits>

#include "terminal/terminal_xterm256.h"

namespace zelbo {

namespace {

// The curses number of each text colour 0-7 (curses counts red before blue).
constexpr std::array<int, 8> curses_of_text = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

BasicColour basic_colour(int text_colour, int terminal_colours) {
    // Text colour 12 has base 4, curses 1: {9, false} with 16 colours, {1, true} with 8.
    const int base = curses_of_text[static_cast<std::size_t>(text_colour & 7)];
    if (text_colour < 8) return {base, false};
    if (terminal_colours >= 16) return {base + 8, false};
    return {base, true};
}

BasicColour nearest_basic(std::uint32_t rgb, int terminal_colours) {
    // With fewer than 16 colours only the dark eight compete, so the result never asks for bold.
    const int shown = terminal_colours >= 16 ? 16 : 8;
    int best = 0;
    int best_distance = std::numeric_limits<int>::max();
    for (int text_colour = 0; text_colour < shown; ++text_colour) {
        const int d = xterm256::distance(rgb, classic_text_rgb[static_cast<std::size_t>(text_colour)]);
        if (d < best_distance) {
            best = text_colour;
            best_distance = d;
        }
    }
    return basic_colour(best, terminal_colours);
}

}  // namespace zelbo
