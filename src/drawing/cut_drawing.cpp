#include "drawing/cut_drawing.h"

#include "design/slot_table.h"
#include "drawing/cairo_output.h"
#include "drawing/cut_sheet.h"
#include "drawing/dxf_output.h"

namespace zelbo {

std::string cut_drawing(const AntennaDesign& d, DrawingFormat format, const DrawingOptions& options) {
    const CutSheet sheet = cut_sheet(d, slot_table(d), options);
    const double width = sheet.extent.max_x_mm - sheet.extent.min_x_mm;
    const double height = sheet.extent.max_y_mm - sheet.extent.min_y_mm;
    if (!(width <= largest_drawing_mm && height <= largest_drawing_mm)) throw DrawingTooLarge{width, height};
    switch (format) {
        case DrawingFormat::svg: return sheet_svg(sheet);
        case DrawingFormat::pdf: return sheet_pdf(sheet, options.paper);
        case DrawingFormat::dxf: return sheet_dxf(sheet);
    }
    return {};
}

}  // namespace zelbo
