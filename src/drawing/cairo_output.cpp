/*
 * Paints a finished CutSheet with cairo and returns the bytes, as a single SVG page or as a PDF
 * tiled over pages. Both entry points set up a transform from sheet millimetres with y up to
 * surface units with y down, then hand over to draw_sheet, which traces, fills and strokes the
 * paths before it sets the texts. The output grows in a string through append_bytes, so it is
 * complete once the surface is finished. Errors that cairo keeps as a status are turned into a
 * std::runtime_error.
 */
#include "drawing/cairo_output.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "drawing/page_tiles.h"

namespace zelbo {

namespace {

// PDF surfaces are measured in points of 1/72 inch: 210 mm become 210 * 72 / 25.4 = 595.3 points.
constexpr double points_per_mm = 72 / 25.4;
constexpr double sheet_margin_mm = 5;
constexpr double svg_units_per_mm = 100;

struct Rgb {
    double r, g, b;
};

Rgb layer_colour(SheetLayer layer) {
    switch (layer) {
        case SheetLayer::outline: return {0, 0, 0};
        case SheetLayer::slots: return {0, 0, 1};
        case SheetLayer::centre: return {0.8, 0, 0};
        case SheetLayer::short_plane: return {0.85, 0.45, 0};
        case SheetLayer::dimensions: return {0.25, 0.25, 0.25};
        case SheetLayer::text: return {0, 0, 0};
    }
    return {0, 0, 0};
}

double layer_line_mm(SheetLayer layer) {
    switch (layer) {
        case SheetLayer::outline: return 0.35;
        case SheetLayer::slots: return 0.25;
        case SheetLayer::short_plane: return 0.3;
        default: return 0.18;
    }
}

// Cairo's stream callback: closure is the std::string that the surface was created with, and the
// data comes in pieces, the last of them when the surface is finished. The string must therefore
// outlive the surface.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void set_colour(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// A bulge segment from (x0, y0) to (x1, y1) as a cairo arc.
void bulge_to(cairo_t* cr, double x0, double y0, double x1, double y1, double bulge) {
    if (bulge == 0) {
        cairo_line_to(cr, x1, y1);
        return;
    }
    // With bulge = tan(angle / 4) the centre lies k chord lengths from the chord's middle. From
    // (1, 0) to (0, 1) with bulge 0.4142, a quarter circle, k is 0.5, the middle (0.5, 0.5) and
    // the chord (-1, 1), so the centre comes out at (0, 0) with radius 1. A half circle has bulge
    // 1 and k = 0; a negative bulge makes k negative and puts the centre on the right.
    const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    const double dx = x1 - x0, dy = y1 - y0;
    // The centre lies left of the chord for a counter-clockwise arc.
    const double k = (1 - bulge * bulge) / (4 * bulge);
    const double cx = mx - dy * k, cy = my + dx * k;
    const double radius = std::hypot(x0 - cx, y0 - cy);
    const double a0 = std::atan2(y0 - cy, x0 - cx), a1 = std::atan2(y1 - cy, x1 - cx);
    // cairo_arc adds full turns to a1 until it is not below a0, and cairo_arc_negative takes them
    // off, so the jump of atan2 at 180 degrees does not matter. The sign of the bulge must pick
    // the call, or the arc would run round the other way.
    if (bulge > 0) {
        cairo_arc(cr, cx, cy, radius, a0, a1);
    } else {
        cairo_arc_negative(cr, cx, cy, radius, a0, a1);
    }
}

void trace(cairo_t* cr, const SheetPath& p) {
    cairo_new_path(cr);
    const auto& v = p.vertices;
    if (v.empty()) return;
    cairo_move_to(cr, v[0].x_mm, v[0].y_mm);
    for (std::size_t i = 1; i < v.size(); ++i) bulge_to(cr, v[i - 1].x_mm, v[i - 1].y_mm, v[i].x_mm, v[i].y_mm, v[i - 1].bulge);
    // The last vertex's bulge belongs to the piece back to the first. cairo_close_path then gives
    // the start a line join instead of two caps.
    if (p.closed) {
        bulge_to(cr, v.back().x_mm, v.back().y_mm, v[0].x_mm, v[0].y_mm, v.back().bulge);
        cairo_close_path(cr);
    }
}

void set_style(cairo_t* cr, const SheetPath& p) {
    const double dashed[] = {3, 1.5};
    const double dash_dot[] = {6, 1.5, 1, 1.5};
    switch (p.style) {
        // The pattern stays in the context from path to path, so a solid line has to clear it.
        case LineStyle::solid: cairo_set_dash(cr, nullptr, 0, 0); break;
        case LineStyle::dashed: cairo_set_dash(cr, dashed, 2, 0); break;
        case LineStyle::dash_dot: cairo_set_dash(cr, dash_dot, 4, 0); break;
    }
    cairo_set_line_width(cr, layer_line_mm(p.layer));
    set_colour(cr, layer_colour(p.layer));
}

// A text at its base point, in sheet coordinates with y up.
void show_text(cairo_t* cr, double x, double y, double height, double angle_deg, TextAlign align,
               const std::string& s, Rgb colour) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The sheet's y axis points up, which would mirror the glyphs, so it is turned back here. With
    // y down a positive cairo angle turns clockwise, hence the minus sign for the
    // counter-clockwise angle_deg.
    cairo_scale(cr, 1, -1);
    cairo_rotate(cr, -angle_deg * std::acos(-1.0) / 180);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // The font size is the em square; the capitals stand about 0.72 of it.
    cairo_set_font_size(cr, height / 0.72);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // The shift runs along the rotated base line: a text with an advance of 30 mm starts at 0, -15
    // or -30 for left, centre or right.
    const double start = align == TextAlign::left ? 0 : align == TextAlign::centre ? -e.x_advance / 2 : -e.x_advance;
    cairo_move_to(cr, start, 0);
    set_colour(cr, colour);
    cairo_show_text(cr, s.c_str());
    cairo_restore(cr);
}

// Everything of the sheet, in sheet coordinates.
void draw_sheet(cairo_t* cr, const CutSheet& sheet) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const auto& p : sheet.paths) {
        trace(cr, p);
        if (p.layer == SheetLayer::slots) {
            cairo_set_source_rgb(cr, 0.78, 0.86, 1);
            // The fill keeps the path for the stroke below; filling first leaves the outline's
            // whole width visible.
            cairo_fill_preserve(cr);
        }
        set_style(cr, p);
        cairo_stroke(cr);
    }
    for (const auto& t : sheet.texts) {
        show_text(cr, t.x_mm, t.y_mm, t.height_mm, t.angle_deg, t.align, t.text, layer_colour(t.layer));
    }
}

// An error stays in a cairo context or surface and turns later drawing into no-ops, so one check
// after a run of calls is enough to catch it.
void check(cairo_t* cr, cairo_surface_t* surface) {
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(cairo_status(cr)));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(cairo_status_to_string(cairo_surface_status(surface)));
    }
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// A cross in a circle, for laying neighbouring pages over each other.
void alignment_mark(cairo_t* cr, double x, double y, const std::string& label) {
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_width(cr, 0.2);
    cairo_set_source_rgb(cr, 0, 0.55, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 4, y);
    cairo_line_to(cr, x + 4, y);
    cairo_move_to(cr, x, y - 4);
    cairo_line_to(cr, x, y + 4);
    // Without a new sub-path cairo_arc would draw a line from the cross's last point to the start
    // of the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, 2, 0, 2 * std::acos(-1.0));
    cairo_stroke(cr);
    show_text(cr, x + 2.5, y + 2.5, 2, 0, TextAlign::left, label, {0, 0.55, 0});
}

// A window's edge: whole millimetres, or tenths on letter paper.
std::string number_text(double mm) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.1f", mm);
    std::string text = buffer;
    // 277.0 becomes "277" and 190.5 stays "190.5". A value such as -0.04 prints as "-0.0", is cut
    // to "-0" and then loses its sign, so the order of the two steps matters.
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    if (text == "-0") text = "0";
    return text;
}

}  // namespace

std::string sheet_svg(const CutSheet& sheet) {
    std::string out;
    const SheetBox& e = sheet.extent;
    const double width = e.max_x_mm - e.min_x_mm + 2 * sheet_margin_mm;
    const double height = e.max_y_mm - e.min_y_mm + 2 * sheet_margin_mm;
    {
        // cairo keeps coordinates in 1/256 of a surface unit; a unit of
        // 0.01 mm keeps every point within 0.04 um of where it belongs.
        Surface surface(cairo_svg_surface_create_for_stream(append_bytes, &out, width * svg_units_per_mm,
                                                            height * svg_units_per_mm),
                        cairo_surface_destroy);
        Context cr(cairo_create(surface.get()), cairo_destroy);
        // The last transform applies first: y is flipped, then the sheet's top left corner (min_x,
        // max_y) moves to (5, 5) mm, then millimetres become surface units.
        cairo_scale(cr.get(), svg_units_per_mm, svg_units_per_mm);
        cairo_translate(cr.get(), sheet_margin_mm - e.min_x_mm, sheet_margin_mm + e.max_y_mm);
        cairo_scale(cr.get(), 1, -1);
        draw_sheet(cr.get(), sheet);
        check(cr.get(), surface.get());
        // Finishing writes what is left of the document and can itself fail, so the status is
        // asked again, and out is read after the block.
        cairo_surface_finish(surface.get());
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error(cairo_status_to_string(cairo_surface_status(surface.get())));
        }
    }
    // The page's size in millimetres; its view box stays in the surface's
    // units, so that the drawing prints at 1:1.
    const std::string view_box = "viewBox=\"0 0 ";
    // The text from the width attribute up to viewBox is replaced, which needs the size to come
    // before viewBox. An extent 300 mm wide gives 310 mm and 31000 units: the tag then says
    // 310.000000mm while the view box stays in units.
    const auto svg = out.find("<svg ");
    const auto box = out.find(view_box, svg);
    const auto width_at = out.find(" width=\"", svg);
    if (svg == std::string::npos || box == std::string::npos || width_at == std::string::npos || width_at > box) {
        throw std::runtime_error("cairo wrote an SVG without its size");
    }
    char size[96];
    std::snprintf(size, sizeof size, " width=\"%.6fmm\" height=\"%.6fmm\" ", width, height);
    out.replace(width_at, box - width_at, size);
    return out;
}

std::string sheet_pdf(const CutSheet& sheet, PaperSize paper) {
    std::string out;
    const PageLayout layout = page_layout(sheet.extent, paper);
    const double w = layout.paper_width_mm, h = layout.paper_height_mm;
    const double window_w = w - 2 * page_margin_mm, window_h = h - 2 * page_margin_mm - page_footer_mm;
    {
        Surface surface(cairo_pdf_surface_create_for_stream(append_bytes, &out, w * points_per_mm, h * points_per_mm),
                        cairo_surface_destroy);
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, "ZELBO Schnittplan 1:1");
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "ZELBO");
        Context owner(cairo_create(surface.get()), cairo_destroy);
        cairo_t* cr = owner.get();
        const int pages = static_cast<int>(layout.tiles.size());
        for (const auto& t : layout.tiles) {
            cairo_save(cr);
            cairo_scale(cr, points_per_mm, points_per_mm);
            // The part of the sheet on this page.
            cairo_save(cr);
            cairo_rectangle(cr, page_margin_mm, page_margin_mm, window_w, window_h);
            cairo_clip(cr);
            // The window's top left corner goes to the page margin. The whole sheet is drawn again
            // for each tile, and the clip keeps the window's part.
            cairo_translate(cr, page_margin_mm - t.window_left_mm, page_margin_mm + t.window_top_mm);
            cairo_scale(cr, 1, -1);
            draw_sheet(cr, sheet);
            for (std::size_t i = 0; i < layout.column_marks_x_mm.size(); ++i) {
                const double x = layout.column_marks_x_mm[i];
                // Marks keep their sheet position, so one that lies in two neighbouring windows,
                // edges included, is printed on both pages with the same label and shows how they
                // go together.
                if (x < t.window_left_mm || x > t.window_right_mm) continue;
                const std::string label = "A" + std::to_string(i + 1);
                alignment_mark(cr, x, t.window_top_mm - 6, label);
                alignment_mark(cr, x, t.window_bottom_mm + 6, label);
            }
            for (std::size_t i = 0; i < layout.row_marks_y_mm.size(); ++i) {
                const double y = layout.row_marks_y_mm[i];
                if (y < t.window_bottom_mm || y > t.window_top_mm) continue;
                const std::string label = "B" + std::to_string(i + 1);
                alignment_mark(cr, t.window_left_mm + 6, y, label);
                alignment_mark(cr, t.window_right_mm - 6, y, label);
            }
            cairo_restore(cr);
            // The frame of the window.
            cairo_set_dash(cr, nullptr, 0, 0);
            cairo_set_line_width(cr, 0.1);
            cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
            cairo_rectangle(cr, page_margin_mm, page_margin_mm, window_w, window_h);
            cairo_stroke(cr);
            // The scale bar: 100 mm, with a tick every 10 mm.
            const double bar_y = h - page_margin_mm - 13;
            cairo_set_source_rgb(cr, 1, 0, 1);
            cairo_rectangle(cr, page_margin_mm, bar_y, scale_bar_mm, 2);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_set_line_width(cr, 0.15);
            for (int i = 0; i <= 10; ++i) {
                cairo_move_to(cr, page_margin_mm + 10 * i, bar_y + 2);
                // The ticks hang below the 2 mm high bar, 2 mm long at 0, 50 and 100 mm and 1 mm
                // long between them.
                cairo_line_to(cr, page_margin_mm + 10 * i, bar_y + (i % 5 == 0 ? 4 : 3));
            }
            cairo_stroke(cr);
            cairo_save(cr);
            cairo_scale(cr, 1, -1);  // show_text works with y up
            // The flip makes page positions negative: -(bar_y + 8) is 8 mm below the top of the
            // bar.
            show_text(cr, page_margin_mm, -(bar_y + 8), 2.5, 0, TextAlign::left,
                      "100 mm - nachmessen: in Originalgröße (100 %) gedruckt?", {0, 0, 0});
            // Positions count from the short circuit to the left, the negative of x, so the right
            // edge comes first: a window from x = -277 to 0 reads "Position 0 bis 277 mm".
            const std::string range = "Position " + number_text(-t.window_right_mm) + " bis " +
                                      number_text(-t.window_left_mm) + " mm ab Kurzschluß";
            show_text(cr, w - page_margin_mm, -(bar_y + 1), 3, 0, TextAlign::right,
                      "Seite " + std::to_string(t.number) + " von " + std::to_string(pages), {0, 0, 0});
            show_text(cr, w - page_margin_mm, -(bar_y + 7), 2.5, 0, TextAlign::right,
                      layout.rows > 1 ? range + ", Zeile " + std::to_string(t.row + 1) : range, {0, 0, 0});
            cairo_restore(cr);
            cairo_restore(cr);
            check(cr, surface.get());
            cairo_show_page(cr);
        }
        // The context holds a reference to the surface and is released first; finish then writes
        // the document's end to out.
        owner.reset();
        cairo_surface_finish(surface.get());
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error(cairo_status_to_string(cairo_surface_status(surface.get())));
        }
    }
    return out;
}

}  // namespace zelbo
