// The colours an image of attributes really uses: attributes that show the
// same RGB (attribute 0 often shows the same grey as the plot field) share
// one entry, numbered in the order of the attributes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/graphics_frame.h"

namespace zelbo {

struct ImagePalette {
    std::vector<std::uint32_t> rgb;        // one entry for each colour in use
    std::array<std::uint8_t, 16> entry{};  // the entry of each attribute (0 for one not in use)
};

ImagePalette image_palette(const GraphicsFrame& frame, const std::vector<std::uint8_t>& attributes);

}  // namespace zelbo
