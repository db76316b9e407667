// The plot's 640 x 350 image as the terminal shows it: one colour attribute
// per pixel, the palette colour of attribute 0, and the character cells that
// texts were written into (for terminals that can only show text).
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "console/text_screen.h"

namespace zelbo {

struct GraphicsFrame {
    static constexpr int width = 640;
    static constexpr int height = 350;
    static constexpr int cell_width = 8;
    static constexpr int cell_height = 14;

    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(width * height, 0);  // attributes 0-15
    int background_palette = 0;                                                       // 0-63, shown for attribute 0
    int fill_attribute = 0;  // the attribute the plot field is filled with (not a line)
    TextScreen text;         // characters written on the plot
    std::bitset<TextScreen::rows * TextScreen::cols> text_written;  // cells holding a character

    std::uint8_t& pixel(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    std::uint8_t pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

}  // namespace zelbo
