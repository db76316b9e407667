/*
 * Draws the plot without the screen dialogue and turns the resulting frame into things a test can
 * compare: text from the character grid, or a verdict against a stored PNG. plot_image runs the
 * drawing code on a scripted console and returns a copy of the frame. compare_with_golden_png
 * encodes such a frame, decodes the stored file through read_png_file and decode_png, and compares
 * colours pixel by pixel.
 */
#include "plot_fixture.h"

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "text/cp437.h"
#include "terminal/image_scale.h"
#include "terminal/terminal_graphics.h"
#include "design/design_steps.h"
#include "pattern/plot_drawing.h"
#include "support/console_fixture.h"

namespace zelbo::testing {

AntennaDesign worked_plot_design() {
    // The record as the entry page leaves it for the worked design, so that
    // the golden images are the very ones the plot screen draws for it.
    return enter_design({10, 1.27f, 25.4f, 12.7f, 0, 1, 100, "H", 16}).design;
}

GraphicsFrame plot_image(const AntennaDesign& d, float phi_entered_deg, float db_entered, const PlotColours& colours) {
    ConsoleFixture fx;
    GraphicsDisplay g;
    {
        // Declared after fx and g, so it is destroyed before them, and the inner block ends
        // graphics mode before the image is copied out, also when drawing throws.
        const LeaveGraphicsOnExit leave(fx.console);
        draw_pattern_graphic(fx.console, g, d, prepare_pattern(d, 0), plot_ranges_for(phi_entered_deg, db_entered),
                             colours);
    }
    return g.image;
}

std::string grid_text(const GraphicsFrame& f, int row, int from, int to) {
    std::string out;
    for (int col = from; col <= to; ++col) {
        // Rows and columns count from 1, the bits from 0: row 24, column 37 is bit 23 * cols + 36.
        // Cells never written come out as a middle dot, which keeps them apart from written
        // blanks.
        const bool written = f.text_written.test(static_cast<std::size_t>((row - 1) * TextScreen::cols + col - 1));
        append_utf8(out, written ? cp437_to_unicode[f.text.at(row, col).ch] : U'·');
    }
    return out;
}

RgbImage decode_png(const std::string& png_bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png_bytes.data(), png_bytes.size()))
        throw std::runtime_error("not a PNG");
    // Must be set between the two read calls: PNG_IMAGE_SIZE depends on it, and libpng converts
    // grey or palette files to it.
    image.format = PNG_FORMAT_RGB;
    RgbImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) throw std::runtime_error("bad PNG");
    return out;
}

RgbImage read_png_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("no file " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return decode_png(bytes.str());
}

std::string compare_with_golden_png(const GraphicsFrame& f, const std::string& golden_path) {
    const std::string png = encode_png(f, GraphicsFrame::cell_width, GraphicsFrame::cell_height);
    const char* update = std::getenv("ZELBO_UPDATE_GOLDEN");
    // Returns before the golden file is read, so a missing one can be created this way.
    if (update && std::string(update) == "1") {
        std::ofstream(golden_path, std::ios::binary) << png;
        return {};
    }
    RgbImage golden;
    try {
        golden = read_png_file(golden_path);
    } catch (const std::exception& e) {
        return e.what();
    }
    // Keeps the index into golden.rgb below within its bounds.
    if (golden.width != GraphicsFrame::width || golden.height != GraphicsFrame::height)
        return golden_path + " has another size";
    int differing = 0;
    std::string first;
    for (int y = 0; y < GraphicsFrame::height; ++y)
        for (int x = 0; x < GraphicsFrame::width; ++x) {
            // Compares colours, not attributes: two attributes that map to the same RGB count as
            // equal.
            const std::uint32_t want = attribute_rgb(f, f.pixel(x, y));
            const std::uint8_t* g = &golden.rgb[static_cast<std::size_t>((y * golden.width + x) * 3)];
            const std::uint32_t have = std::uint32_t{g[0]} << 16 | std::uint32_t{g[1]} << 8 | g[2];
            // The increment runs for each differing pixel, but only the first one finds 0 and
            // stores its position.
            if (want != have && differing++ == 0) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    if (differing == 0) return {};
    // Only the file name is kept, so "defaults.png" gives "defaults.png.actual.png" in the working
    // directory, away from the golden files.
    const std::string actual = std::filesystem::path(golden_path).filename().string() + ".actual.png";
    std::ofstream(actual, std::ios::binary) << png;
    return std::to_string(differing) + " pixels differ from " + golden_path + ", the first at " + first +
           "; the image drawn now is " + actual +
           " in the test directory (ZELBO_UPDATE_GOLDEN=1 rewrites after review)";
}

}  // namespace zelbo::testing
