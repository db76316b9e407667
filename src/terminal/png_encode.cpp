// The plot image as a PNG of 16 palette colours, 4 bits a pixel (libpng).
#include <png.h>

#include <csetjmp>
#include <stdexcept>

#include "terminal/image_scale.h"
#include "terminal/terminal_graphics.h"

namespace zelbo {

namespace {

void append_to_string(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void no_flush(png_structp) {}

// Everything libpng touches lives in the caller, so the jump back on an
// error skips no destructor.
bool write_png(std::string& out, const std::vector<png_bytep>& rows, const png_color* palette, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, append_to_string, no_flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, 16);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string encode_png(const GraphicsFrame& frame, int cell_width_px, int cell_height_px) {
    const ScaledSize size = scaled_size(cell_width_px, cell_height_px);
    const std::vector<std::uint8_t> attributes = scaled_attributes(frame, size);

    const std::size_t row_bytes = static_cast<std::size_t>(size.width + 1) / 2;
    std::vector<png_byte> packed(row_bytes * static_cast<std::size_t>(size.height), 0);
    std::vector<png_bytep> rows(static_cast<std::size_t>(size.height));
    for (int y = 0; y < size.height; ++y) {
        png_bytep row = &packed[row_bytes * static_cast<std::size_t>(y)];
        rows[static_cast<std::size_t>(y)] = row;
        const std::uint8_t* a = &attributes[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width)];
        for (int x = 0; x < size.width; ++x)
            row[x / 2] |= static_cast<png_byte>((a[x] & 15) << (x % 2 == 0 ? 4 : 0));
    }

    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t rgb = attribute_rgb(frame, i);
        palette[i] = png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8), static_cast<png_byte>(rgb)};
    }

    std::string out;
    if (!write_png(out, rows, palette, size.width, size.height)) throw std::runtime_error("PNG encoding failed");
    return out;
}

}  // namespace zelbo
