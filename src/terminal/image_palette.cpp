/*
 * Gives each attribute found in an image an index into a list of distinct colours.
 */
#include "terminal/image_palette.h"

#include <algorithm>

#include "terminal/image_scale.h"

namespace zelbo {

ImagePalette image_palette(const GraphicsFrame& frame, const std::vector<std::uint8_t>& attributes) {
    std::array<bool, 16> used{};
    for (const std::uint8_t a : attributes) used[a & 15u] = true;
    ImagePalette p;
    for (int a = 0; a < 16; ++a) {
        if (!used[static_cast<std::size_t>(a)]) continue;
        const std::uint32_t rgb = attribute_rgb(frame, a);
        const auto found = std::find(p.rgb.begin(), p.rgb.end(), rgb);
        // For a new colour this is the list's present size, the very place push_back fills next;
        // push_back may invalidate found, so it comes last.
        p.entry[static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(found - p.rgb.begin());
        if (found == p.rgb.end()) p.rgb.push_back(rgb);
    }
    return p;
}

}  // namespace zelbo
