// The plot image as a sixel image of 16 colour registers, run-length coded.
#include <array>

#include "terminal/image_scale.h"
#include "terminal/terminal_graphics.h"

namespace zelbo {

namespace {

void append_run(std::string& out, int count, char sixel) {
    if (count > 3) {
        out += '!';
        out += std::to_string(count);
        out += sixel;
    } else {
        out.append(static_cast<std::size_t>(count), sixel);
    }
}

int percent(std::uint32_t channel) { return static_cast<int>((channel * 100 + 127) / 255); }

}  // namespace

std::string sixel_image_sequence(const GraphicsFrame& frame, int cell_width_px, int cell_height_px) {
    const ScaledSize size = scaled_size(cell_width_px, cell_height_px);
    const std::vector<std::uint8_t> attributes = scaled_attributes(frame, size);
    const auto width = static_cast<std::size_t>(size.width);

    // Sixel display mode (DECSDM) puts the image at the top left without
    // scrolling the screen when it reaches the last row; it is reset after.
    std::string out = "\x1b[H\x1b[?80h\x1bP0;1;0q\"1;1;" + std::to_string(size.width) + ";" + std::to_string(size.height);
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t rgb = attribute_rgb(frame, i);
        out += "#" + std::to_string(i) + ";2;" + std::to_string(percent(rgb >> 16 & 255)) + ";" +
               std::to_string(percent(rgb >> 8 & 255)) + ";" + std::to_string(percent(rgb & 255));
    }

    // The six bits of every column of one band, for each colour.
    std::vector<std::array<std::uint8_t, 16>> bits(width);
    for (int band = 0; band * 6 < size.height; ++band) {
        std::array<bool, 16> used{};
        for (auto& b : bits) b.fill(0);
        for (int k = 0; k < 6 && band * 6 + k < size.height; ++k) {
            const std::uint8_t* row = &attributes[static_cast<std::size_t>(band * 6 + k) * width];
            for (std::size_t x = 0; x < width; ++x) {
                const int a = row[x] & 15;
                bits[x][static_cast<std::size_t>(a)] |= static_cast<std::uint8_t>(1u << k);
                used[static_cast<std::size_t>(a)] = true;
            }
        }
        bool first = true;
        for (std::size_t colour = 0; colour < 16; ++colour) {
            if (!used[colour]) continue;
            if (!first) out += '$';
            first = false;
            out += '#';
            out += std::to_string(colour);
            // Runs of one sixel; the blank sixels at the end of the row are left out.
            std::size_t end = width;
            while (end > 0 && bits[end - 1][colour] == 0) --end;
            for (std::size_t x = 0; x < end;) {
                const std::uint8_t v = bits[x][colour];
                std::size_t run = 1;
                while (x + run < end && bits[x + run][colour] == v) ++run;
                append_run(out, static_cast<int>(run), static_cast<char>(63 + v));
                x += run;
            }
        }
        if ((band + 1) * 6 < size.height) out += '-';
    }
    out += "\x1b\\\x1b[?80l";
    return out;
}

}  // namespace zelbo
