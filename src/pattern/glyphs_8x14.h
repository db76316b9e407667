// The plot's own 8 x 14 character shapes for the text grid of the graphics
// screen.
#pragma once

#include <array>
#include <cstdint>

namespace zelbo {

// One row per byte, top row first; bit 7 is the leftmost pixel.
using GlyphRows = std::array<std::uint8_t, 14>;

// The shape of a CP437 character; a character without a shape of its own
// is drawn as a box.
GlyphRows glyph_8x14(unsigned char ch);

}  // namespace zelbo
