// The image of `zelbo response --png`: |S11| in dB over frequency for the
// model and each compared file, VSWR 2 marked, on the plot's 640 x 350
// graphics screen (drawn with its lines and characters, written as PNG by
// the terminal layer's encoder).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "console/graphics_frame.h"

namespace zelbo {

struct ResponseCurve {
    std::string label;            // ASCII, for the legend
    std::vector<double> freq_ghz;
    std::vector<double> s11_db;
};

// The first curve is the model's.  From and to: the frequency axis.
GraphicsFrame response_frame(const std::string& title, std::span<const ResponseCurve> curves, double from_ghz,
                             double to_ghz, double f0_ghz);

}  // namespace zelbo
