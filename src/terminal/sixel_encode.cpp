// The plot image as a sixel image: one colour register for each colour in
// use, and in every band of six pixel rows the colours one over the other.
// Each colour paints its own pixels and may paint the pixels of the colours
// that follow it (they paint over them), never those of the colours before
// it; so the commonest colour of a band is one run over the whole width, and
// the others take the longest runs that these rules allow.
#include <algorithm>
#include <array>
#include <numeric>

#include "terminal/image_palette.h"
#include "terminal/image_scale.h"
#include "terminal/terminal_graphics.h"

namespace zelbo {

namespace {

void append_run(std::string& out, std::size_t count, int bits) {
    const char sixel = static_cast<char>(63 + bits);
    if (count > 3) {
        out += '!';
        out += std::to_string(count);
        out += sixel;
    } else {
        out.append(count, sixel);
    }
}

int percent(std::uint32_t channel) { return static_cast<int>((channel * 100 + 127) / 255); }

// The sixels of one colour in one band: `need` holds the bits it must
// paint in each column, `may` those it may paint.  Each run is as long as one
// sixel fits every column of it; the columns after the last needed bit are
// left out.
void append_colour_runs(std::string& out, const std::vector<std::uint8_t>& need, const std::vector<std::uint8_t>& may) {
    std::size_t end = need.size();
    while (end > 0 && need[end - 1] == 0) --end;
    for (std::size_t x = 0; x < end;) {
        unsigned must = need[x], can = may[x];
        std::size_t run = 1;
        while (x + run < end) {
            const unsigned m = must | need[x + run], c = can & may[x + run];
            if ((m & ~c) != 0) break;
            must = m;
            can = c;
            ++run;
        }
        append_run(out, run, static_cast<int>(must));
        x += run;
    }
}

}  // namespace

std::string sixel_image_sequence(const GraphicsFrame& frame, int cell_width_px, int cell_height_px) {
    const ScaledSize size = scaled_size(cell_width_px, cell_height_px);
    const std::vector<std::uint8_t> attributes = scaled_attributes(frame, size);
    const ImagePalette palette = image_palette(frame, attributes);
    const auto width = static_cast<std::size_t>(size.width);
    const std::size_t colours = palette.rgb.size();

    // Sixel display mode (DECSDM) puts the image at the top left without
    // scrolling the screen when it reaches the last row; it is reset after.
    std::string out =
        "\x1b[H\x1b[?80h\x1bP0;1;0q\"1;1;" + std::to_string(size.width) + ";" + std::to_string(size.height);
    for (std::size_t i = 0; i < colours; ++i) {
        const std::uint32_t rgb = palette.rgb[i];
        out += "#" + std::to_string(i) + ";2;" + std::to_string(percent(rgb >> 16 & 255)) + ";" +
               std::to_string(percent(rgb >> 8 & 255)) + ";" + std::to_string(percent(rgb & 255));
    }

    // bits[c][x]: the pixels of colour c in column x of the band.
    std::vector<std::vector<std::uint8_t>> bits(colours, std::vector<std::uint8_t>(width));
    std::vector<std::uint8_t> may(width);
    std::vector<std::size_t> order(colours);
    for (int band = 0; band * 6 < size.height; ++band) {
        const int rows = std::min(6, size.height - band * 6);
        const auto band_bits = static_cast<std::uint8_t>((1u << rows) - 1);
        std::vector<std::size_t> count(colours, 0);
        for (auto& b : bits) std::fill(b.begin(), b.end(), 0);
        for (int k = 0; k < rows; ++k) {
            const std::uint8_t* row = &attributes[static_cast<std::size_t>(band * 6 + k) * width];
            for (std::size_t x = 0; x < width; ++x) {
                const std::size_t c = palette.entry[row[x] & 15u];
                bits[c][x] |= static_cast<std::uint8_t>(1u << k);
                ++count[c];
            }
        }
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return count[a] > count[b]; });

        std::fill(may.begin(), may.end(), band_bits);
        bool first = true;
        for (const std::size_t c : order) {
            if (count[c] == 0) break;
            if (!first) out += '$';
            first = false;
            out += '#';
            out += std::to_string(c);
            append_colour_runs(out, bits[c], may);
            for (std::size_t x = 0; x < width; ++x) may[x] = static_cast<std::uint8_t>(may[x] & ~bits[c][x]);
        }
        if ((band + 1) * 6 < size.height) out += '-';
    }
    out += "\x1b\\\x1b[?80l";
    return out;
}

}  // namespace zelbo
