// The fixed part of the xterm 256-colour palette (the 6 x 6 x 6 cube and
// the grey ramp) and the nearest of its colours to an RGB value, worked out
// at compile time for the 16 classic text colours.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "console/text_colours.h"

namespace zelbo {

namespace xterm256 {

constexpr std::array<int, 6> cube_levels = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};

constexpr int red(std::uint32_t rgb) { return static_cast<int>((rgb >> 16) & 0xFF); }
constexpr int green(std::uint32_t rgb) { return static_cast<int>((rgb >> 8) & 0xFF); }
constexpr int blue(std::uint32_t rgb) { return static_cast<int>(rgb & 0xFF); }

constexpr int distance(std::uint32_t a, std::uint32_t b) {
    const int dr = red(a) - red(b), dg = green(a) - green(b), db = blue(a) - blue(b);
    return dr * dr + dg * dg + db * db;
}

constexpr std::uint32_t xterm256_rgb(int index) {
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

}  // namespace xterm256

// The nearest of the xterm colours 16-255; 0-15 are left out because themes
// redefine them.
constexpr int nearest_xterm256(std::uint32_t rgb) {
    int best = 16;
    int best_distance = std::numeric_limits<int>::max();
    for (int index = 16; index < 256; ++index) {
        const int d = xterm256::distance(rgb, xterm256::xterm256_rgb(index));
        if (d < best_distance) {
            best = index;
            best_distance = d;
        }
    }
    return best;
}

// The xterm colour of each classic text colour.
inline constexpr std::array<int, 16> classic_text_xterm256 = [] {
    std::array<int, 16> index{};
    for (std::size_t t = 0; t < index.size(); ++t) index[t] = nearest_xterm256(classic_text_rgb[t]);
    return index;
}();

}  // namespace zelbo
