// SVG and PDF of the sheet through cairo.
#pragma once

#include <string>

#include "drawing/cut_sheet.h"
#include "drawing/drawing_options.h"

namespace zelbo {

// The whole sheet on one SVG page at 1:1 (width and height in mm).
std::string sheet_svg(const CutSheet& sheet);

// The sheet at 1:1 tiled over pages of the paper.
std::string sheet_pdf(const CutSheet& sheet, PaperSize paper);

}  // namespace zelbo
