// The plot image as a terminal shows it: the colour of each attribute, and
// the image scaled so that each 8 x 14 character cell covers one cell of the
// terminal (nearest pixel).
#pragma once

#include <cstdint>
#include <vector>

#include "console/graphics_frame.h"

namespace zelbo {

// RGB of an attribute of the frame: attribute 0 shows the background palette
// colour, 1-15 the standard colours.
std::uint32_t attribute_rgb(const GraphicsFrame& frame, int attribute);

// Size of the scaled image for a terminal cell of cell_width_px x
// cell_height_px (0 or less: the plot's own 8 x 14).
struct ScaledSize {
    int width = GraphicsFrame::width;
    int height = GraphicsFrame::height;
    int cell_width = GraphicsFrame::cell_width;
    int cell_height = GraphicsFrame::cell_height;
};
ScaledSize scaled_size(int cell_width_px, int cell_height_px);

// The attributes of the scaled image, row by row.
std::vector<std::uint8_t> scaled_attributes(const GraphicsFrame& frame, const ScaledSize& size);

}  // namespace zelbo
