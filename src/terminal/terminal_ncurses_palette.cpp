#include "terminal/terminal_ncurses_palette.h"

#include <limits>

namespace zelbo {

namespace {

constexpr std::array<int, 6> cube_levels = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};

// The curses number of each text colour 0-7 (curses counts red before blue).
constexpr std::array<int, 8> curses_of_text = {0, 4, 2, 6, 1, 5, 3, 7};

int red(std::uint32_t rgb) { return static_cast<int>((rgb >> 16) & 0xFF); }
int green(std::uint32_t rgb) { return static_cast<int>((rgb >> 8) & 0xFF); }
int blue(std::uint32_t rgb) { return static_cast<int>(rgb & 0xFF); }

int distance(std::uint32_t a, std::uint32_t b) {
    const int dr = red(a) - red(b), dg = green(a) - green(b), db = blue(a) - blue(b);
    return dr * dr + dg * dg + db * db;
}

std::uint32_t xterm256_rgb(int index) {
    if (index >= 232) {
        const auto v = static_cast<std::uint32_t>(8 + 10 * (index - 232));
        return (v << 16) | (v << 8) | v;
    }
    const int i = index - 16;
    const auto r = static_cast<std::uint32_t>(cube_levels[static_cast<std::size_t>(i / 36)]);
    const auto g = static_cast<std::uint32_t>(cube_levels[static_cast<std::size_t>(i / 6 % 6)]);
    const auto b = static_cast<std::uint32_t>(cube_levels[static_cast<std::size_t>(i % 6)]);
    return (r << 16) | (g << 8) | b;
}

}  // namespace

int nearest_xterm256(std::uint32_t rgb) {
    int best = 16;
    int best_distance = std::numeric_limits<int>::max();
    for (int index = 16; index < 256; ++index) {
        const int d = distance(rgb, xterm256_rgb(index));
        if (d < best_distance) {
            best = index;
            best_distance = d;
        }
    }
    return best;
}

BasicColour basic_colour(int text_colour, int terminal_colours) {
    const int base = curses_of_text[static_cast<std::size_t>(text_colour & 7)];
    if (text_colour < 8) return {base, false};
    if (terminal_colours >= 16) return {base + 8, false};
    return {base, true};
}

BasicColour nearest_basic(std::uint32_t rgb, int terminal_colours) {
    const int shown = terminal_colours >= 16 ? 16 : 8;
    int best = 0;
    int best_distance = std::numeric_limits<int>::max();
    for (int text_colour = 0; text_colour < shown; ++text_colour) {
        const int d = distance(rgb, classic_text_rgb[static_cast<std::size_t>(text_colour)]);
        if (d < best_distance) {
            best = text_colour;
            best_distance = d;
        }
    }
    return basic_colour(best, terminal_colours);
}

}  // namespace zelbo
