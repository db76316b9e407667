// Turning the plot image into what a terminal can show: a PNG for the kitty
// graphics protocol, a sixel image, or text cells (Unicode braille dots for
// the lines, the characters in their cells).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/graphics_frame.h"
#include "console/settings.h"

namespace zelbo {

// RGB of the 16 text colours and of the 64 palette colours.
std::uint32_t text_colour_rgb(int attribute);
std::uint32_t palette_colour_rgb(int palette);

// The image scaled so that each 8 x 14 character cell covers
// cell_width_px x cell_height_px pixels of the terminal.
// PNG bytes of the scaled image (libpng).
std::string encode_png(const GraphicsFrame& frame, int cell_width_px, int cell_height_px);
// The whole escape sequence that shows the image at the top left cell.
std::string kitty_image_sequence(const GraphicsFrame& frame, int cell_width_px, int cell_height_px);
std::string sixel_image_sequence(const GraphicsFrame& frame, int cell_width_px, int cell_height_px);

struct UnicodeCell {
    char32_t ch = U' ';
    std::uint8_t fg = 7;       // attribute 0-15 of the character
    std::uint8_t bg = 0;       // attribute 0-15 behind it (0: the palette colour, any of 64)
    std::uint32_t bg_rgb = 0;  // the RGB of both
    std::uint32_t fg_rgb = 0;
};
using UnicodeScreen = std::array<UnicodeCell, 80 * 25>;

// The image as 80 x 25 text cells: written characters in their cells, every
// other cell a braille character of its 2 x 4 dots.
UnicodeScreen render_text_cells(const GraphicsFrame& frame);

}  // namespace zelbo
