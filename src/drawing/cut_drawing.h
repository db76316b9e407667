// The cut plan drawn: the sheet of cut_sheet.h as SVG (one sheet at 1:1),
// as a PDF print template (1:1, tiled over pages, a scale bar on each) or
// as DXF for CAM (millimetres, a layer per kind of line, each slot one
// closed polyline).  cairo writes SVG and PDF, dxflib writes DXF.
#pragma once

#include <string>

#include "design/antenna_design.h"
#include "drawing/drawing_options.h"

namespace zelbo {

// The bytes of the drawing of a calculated design with at least one whole
// slot; throws DrawingTooLarge for a sheet beyond largest_drawing_mm.
std::string cut_drawing(const AntennaDesign& d, DrawingFormat format, const DrawingOptions& options);

}  // namespace zelbo
