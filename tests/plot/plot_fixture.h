// The worked 16-slot design and the plot image drawn for it, for the tests
// of the plot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/graphics_frame.h"
#include "design/antenna_design.h"
#include "pattern/plot_colours.h"

namespace zelbo::testing {

// f = 10 GHz, t = 1.27, A = 25.4, B = 12.7, no foil, 100 MHz, "H", 16 slots.
AntennaDesign worked_plot_design();

// The graphic for the entered ranges, drawn on a console of the scripted
// terminal.
GraphicsFrame plot_image(const AntennaDesign& d, float phi_entered_deg, float db_entered,
                         const PlotColours& colours = PlotColours{});

// The characters written into columns from..to of a row of the graphic.
std::string grid_text(const GraphicsFrame& f, int row, int from, int to);

struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel
};
RgbImage decode_png(const std::string& png_bytes);
RgbImage read_png_file(const std::string& path);

// Compares the image at 1:1 with a golden PNG pixel by pixel; with
// ZELBO_UPDATE_GOLDEN=1 writes the golden file instead.  Empty when equal.
std::string compare_with_golden_png(const GraphicsFrame& f, const std::string& golden_path);

}  // namespace zelbo::testing
