// Placeholder until the image encoders are built.
#include "console/terminal_graphics.h"

namespace zelbo {

// Gives callers definitions to link against: colours come back as 0, which is black in RGB, and
// each encoder returns an empty value without reading its frame.
std::uint32_t text_colour_rgb(int) { return 0; }
std::uint32_t palette_colour_rgb(int) { return 0; }
std::string encode_png(const GraphicsFrame&, int, int) { return {}; }
std::string kitty_image_sequence(const GraphicsFrame&, int, int) { return {}; }
std::string sixel_image_sequence(const GraphicsFrame&, int, int) { return {}; }
UnicodeScreen render_text_cells(const GraphicsFrame&) { return {}; }

}  // namespace zelbo
