// The cut plan as a drawing at 1:1, in millimetres: the slotted broad
// face(s) with their outline, middle line, short-circuit plane and slots,
// the dimension chain from the closed end, the offset and a title block.
// Plain geometry, the same for SVG, PDF and DXF.
//
// Sheet coordinates: x to the right, y up, the origin on the middle line of
// face 1 in the inner face of the short circuit.  The closed end is on the
// right, so a slot at position p lies at x = -p; face 2 lies below face 1.
#pragma once

#include <string>
#include <vector>

#include "design/antenna_design.h"
#include "design/slot_table.h"
#include "drawing/drawing_options.h"

namespace zelbo {

// One layer per kind of line; the DXF layers carry these names.
enum class SheetLayer { outline, slots, centre, short_plane, dimensions, text };
const char* sheet_layer_name(SheetLayer layer);  // "OUTLINE", "SLOTS", ...

enum class LineStyle { solid, dashed, dash_dot };

// A vertex of a polyline; the bulge is tan(a / 4) of the arc of angle a to
// the next vertex (positive: counter-clockwise), 0 for a straight piece.
struct SheetVertex {
    double x_mm = 0;
    double y_mm = 0;
    double bulge = 0;
};

struct SheetPath {
    SheetLayer layer = SheetLayer::outline;
    LineStyle style = LineStyle::solid;
    bool closed = false;
    std::vector<SheetVertex> vertices;
};

enum class TextAlign { left, centre, right };

struct SheetText {
    SheetLayer layer = SheetLayer::text;
    double x_mm = 0;  // the reference point on the base line
    double y_mm = 0;
    double height_mm = 2.5;
    double angle_deg = 0;
    TextAlign align = TextAlign::left;
    std::string text;  // UTF-8
};

struct SheetBox {
    double min_x_mm = 0, min_y_mm = 0, max_x_mm = 0, max_y_mm = 0;
};

struct CutSheet {
    std::vector<SheetPath> paths;
    std::vector<SheetText> texts;
    SheetBox extent;                  // everything drawn, texts estimated
    std::vector<double> face_centre_y_mm;  // the middle line of each face
};

CutSheet cut_sheet(const AntennaDesign& d, const SlotTable& table, const DrawingOptions& options);

// A length as the drawing writes it: two decimals, "19.88".
std::string drawing_number(double mm);

}  // namespace zelbo
