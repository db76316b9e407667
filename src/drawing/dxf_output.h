// DXF of the sheet through dxflib.
#pragma once

#include <string>

#include "drawing/cut_sheet.h"

namespace zelbo {

// AutoCAD 2000 DXF in millimetres ($INSUNITS 4): a layer per kind of line,
// polylines as LWPOLYLINE with bulges, texts as TEXT.
std::string sheet_dxf(const CutSheet& sheet);

}  // namespace zelbo
