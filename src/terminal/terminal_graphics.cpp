// The colours of the plot image, the scaling to the terminal's cells, and
// the kitty graphics protocol sequence.
#include "terminal/terminal_graphics.h"

#include <array>

#include "terminal/image_scale.h"
#include "console/text_colours.h"

namespace zelbo {

namespace {

constexpr char base64_digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four digits, and a shorter tail is padded to four, so the length is a
// multiple of four; empty input gives an empty string.
std::string base64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Through unsigned char, since a negative plain char would spread its sign bits over the
        // other bytes.
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += base64_digits[v >> 18 & 63];
        out += base64_digits[v >> 12 & 63];
        out += base64_digits[v >> 6 & 63];
        out += base64_digits[v & 63];
    }
    // One byte left gives two digits and two pads, two bytes give three digits and one pad: 0x4D
    // alone becomes TQ==.
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const unsigned v =
            static_cast<unsigned char>(bytes[i]) << 16 | (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0u);
        out += base64_digits[v >> 18 & 63];
        out += base64_digits[v >> 12 & 63];
        out += two ? base64_digits[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace

std::uint32_t text_colour_rgb(int attribute) { return classic_text_rgb[static_cast<std::size_t>(attribute & 15)]; }

// The low three bits add 0xAA and the high three 0x55, so a channel reaches at most 0xFF and never
// carries into its neighbour; 20 (4 + 16) gives 0xAA5500.
std::uint32_t palette_colour_rgb(int palette) {
    std::uint32_t r = 0, g = 0, b = 0;
    if (palette & 1) b += 0xAA;
    if (palette & 2) g += 0xAA;
    if (palette & 4) r += 0xAA;
    if (palette & 8) b += 0x55;
    if (palette & 16) g += 0x55;
    if (palette & 32) r += 0x55;
    return r << 16 | g << 8 | b;
}

std::uint32_t attribute_rgb(const GraphicsFrame& frame, int attribute) {
    return attribute == 0 ? palette_colour_rgb(frame.background_palette) : text_colour_rgb(attribute);
}

// Unless both cell sizes are positive, both defaults stay; a single known size is not mixed with a
// default.
ScaledSize scaled_size(int cell_width_px, int cell_height_px) {
    ScaledSize s;
    if (cell_width_px > 0 && cell_height_px > 0) {
        s.cell_width = cell_width_px;
        s.cell_height = cell_height_px;
    }
    s.width = s.cell_width * TextScreen::cols;
    s.height = s.cell_height * TextScreen::rows;
    return s;
}

// Nearest-pixel scaling without blending, so the output holds only attributes of the frame.
// Division rounds down and stays inside the source: 8 pixels stretched to 10 read columns 0, 0, 1,
// 2, 3, 4, 4, 5, 6, 7.
std::vector<std::uint8_t> scaled_attributes(const GraphicsFrame& frame, const ScaledSize& size) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
    std::vector<int> source_x(static_cast<std::size_t>(size.width));
    for (int x = 0; x < size.width; ++x)
        source_x[static_cast<std::size_t>(x)] = x * GraphicsFrame::cell_width / size.cell_width;
    std::size_t i = 0;
    for (int y = 0; y < size.height; ++y) {
        const int sy = y * GraphicsFrame::cell_height / size.cell_height;
        const std::uint8_t* row = &frame.pixels[static_cast<std::size_t>(sy * GraphicsFrame::width)];
        for (int x = 0; x < size.width; ++x) out[i++] = row[source_x[static_cast<std::size_t>(x)]];
    }
    return out;
}

std::string kitty_image_sequence(const GraphicsFrame& frame, int cell_width_px, int cell_height_px) {
    const std::string data = base64(encode_png(frame, cell_width_px, cell_height_px));
    // A multiple of four, so no base64 group is split between two chunks.
    constexpr std::size_t chunk = 4096;
    std::string out = "\x1b[H";
    out.reserve(data.size() + data.size() / chunk * 12 + 64);
    for (std::size_t pos = 0; pos < data.size(); pos += chunk) {
        out += "\x1b_G";
        // Only the first chunk carries the image's controls; q=2 keeps the terminal from answering
        // into the keyboard input, and C=1 leaves the cursor in place.
        if (pos == 0) out += "a=T,f=100,q=2,C=1,c=80,r=25,";
        // m=0 closes the transfer; data of exactly 4096 bytes is one chunk, already marked as the
        // last.
        out += pos + chunk < data.size() ? "m=1;" : "m=0;";
        out.append(data, pos, chunk);
        out += "\x1b\\";
    }
    return out;
}

}  // namespace zelbo
