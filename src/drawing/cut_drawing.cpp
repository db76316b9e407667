/*
 * Turns a design into drawing bytes: slot_table gives the numbers, cut_sheet the geometry and one
 * of three writers the format, with the size tested before and after the sheet is built.
 */
#include "drawing/cut_drawing.h"

#include "design/slot_table.h"
#include "drawing/cairo_output.h"
#include "drawing/cut_sheet.h"
#include "drawing/dxf_output.h"

namespace zelbo {

std::string cut_drawing(const AntennaDesign& d, DrawingFormat format, const DrawingOptions& options) {
    const SlotTable table = slot_table(d);
    // The guide's part of the sheet, before anything is drawn: a design of
    // millions of slots is refused without building them.
    const double guide_length = static_cast<double>(table.slotted_length_mm) + table.slot_spacing_mm + table.end_wall_mm;
    const double guide_height = table.face_count * (static_cast<double>(table.face_width_mm) + 16);
    // The negated form also refuses NaN, which fails a comparison with <=.
    if (!(guide_length <= largest_drawing_mm && guide_height <= largest_drawing_mm)) {
        throw DrawingTooLarge{guide_length, guide_height};
    }
    const CutSheet sheet = cut_sheet(d, table, options);
    // Texts and the title block can reach beyond the guide, so the finished extent is tested as
    // well.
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
