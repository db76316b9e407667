// The plot image as a small PNG (libpng): a palette of only the colours in
// use, 1, 2 or 4 bits a pixel as few as hold them, no row filter (lines and
// flat areas of a few colours compress best unfiltered), and zlib's level 8
// with its strategy for filtered data: within 1 % of what pngcrush -brute
// and optipng -o7 make of the same picture (make bench), in under 2 ms.
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <stdexcept>

#include "terminal/image_palette.h"
#include "terminal/image_scale.h"
#include "terminal/terminal_graphics.h"

namespace zelbo {

namespace {

constexpr int png_zlib_level = 8;

void append_to_string(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void no_flush(png_structp) {}

struct PackedImage {
    int width = 0, height = 0;
    int bit_depth = 1;
    std::vector<png_color> palette;
    std::size_t row_bytes = 0;
    std::vector<png_byte> bytes;  // the rows, each starting on a whole byte
};

PackedImage packed_image(const GraphicsFrame& frame, const ScaledSize& size) {
    const std::vector<std::uint8_t> attributes = scaled_attributes(frame, size);
    const ImagePalette colours = image_palette(frame, attributes);
    PackedImage image;
    image.width = size.width;
    image.height = size.height;
    for (const std::uint32_t rgb : colours.rgb)
        image.palette.push_back(
            png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8), static_cast<png_byte>(rgb)});
    image.bit_depth = colours.rgb.size() <= 2 ? 1 : colours.rgb.size() <= 4 ? 2 : 4;
    const int per_byte = 8 / image.bit_depth;
    image.row_bytes = static_cast<std::size_t>((size.width + per_byte - 1) / per_byte);
    image.bytes.assign(image.row_bytes * static_cast<std::size_t>(size.height), 0);
    for (int y = 0; y < size.height; ++y) {
        png_byte* row = &image.bytes[image.row_bytes * static_cast<std::size_t>(y)];
        const std::uint8_t* a = &attributes[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width)];
        for (int x = 0; x < size.width; ++x) {
            const int shift = 8 - image.bit_depth * (x % per_byte + 1);
            row[x / per_byte] |= static_cast<png_byte>(colours.entry[a[x] & 15u] << shift);
        }
    }
    return image;
}

// Everything libpng touches lives in the caller, so the jump back on an
// error skips no destructor.
bool write_png(std::string& out, const PackedImage& image, std::vector<png_bytep>& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, append_to_string, no_flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
                 image.bit_depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, image.palette.data(), static_cast<int>(image.palette.size()));
    png_set_compression_level(png, png_zlib_level);
    png_set_compression_strategy(png, Z_FILTERED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string encode_png(const GraphicsFrame& frame, int cell_width_px, int cell_height_px) {
    const PackedImage image = packed_image(frame, scaled_size(cell_width_px, cell_height_px));
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = const_cast<png_bytep>(&image.bytes[image.row_bytes * y]);
    std::string out;
    if (!write_png(out, image, rows)) throw std::runtime_error("PNG encoding failed");
    return out;
}

}  // namespace zelbo
