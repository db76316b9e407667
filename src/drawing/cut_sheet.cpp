/*
 * Lays out the cut plan as plain paths and texts in millimetres, without painting anything.
 * cut_sheet places the faces first, then the slots on the middle lines stored for those faces,
 * then the dimensions and the title block, and gathers it all in a SheetBuilder. The extent comes
 * last because it is measured over the finished paths and texts. Text widths are estimated from
 * the number of characters, and both the title block's width and the extent rest on that estimate.
 */
#include "drawing/cut_sheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "design/shown_values.h"

namespace zelbo {

namespace {

constexpr double face_gap_mm = 16;      // between the two faces of "R"
constexpr double text_mm = 2.5;         // dimension and note texts
constexpr double title_text_mm = 3;
constexpr double title_pitch_mm = 5;

// The entered values as they were typed: the shortest form of the float.
std::string entered(float x) {
    char buffer[32];
    // The parameter must stay a float: 0.1f gives "0.1", but widened to double its shortest form
    // would be 0.10000000149011612.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    return std::string(buffer, end);
}

// Counts the bytes that do not continue a UTF-8 character (10xxxxxx): "Maß" has four bytes and
// counts as 3.
std::size_t code_points(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A text's length estimated at 0.62 of its font size (the height of its
// capitals over 0.72) per character: a little more than the sans-serif
// faces need on average.
double text_length_mm(const std::string& s, double height_mm) {
    // At 3 mm height a character takes 0.62 * 3 / 0.72 = 2.58 mm, so 60 characters are taken as
    // 155 mm.
    return 0.62 * height_mm / 0.72 * static_cast<double>(code_points(s));
}

struct SheetBuilder {
    CutSheet sheet;

    void line(SheetLayer layer, LineStyle style, double x0, double y0, double x1, double y1) {
        sheet.paths.push_back({layer, style, false, {{x0, y0, 0}, {x1, y1, 0}}});
    }
    void text(double x, double y, double height, double angle, TextAlign align, std::string s,
              SheetLayer layer = SheetLayer::text) {
        sheet.texts.push_back({layer, x, y, height, angle, align, std::move(s)});
    }
};

// The slot as one closed contour, counter-clockwise: round ends as two
// quarter arcs each, so that the tips are vertices.
SheetPath slot_path(double cx, double cy, double length, double width, SlotEnds ends) {
    // Each bulge belongs to the piece that starts at its vertex. For length 16 and width 2, r is
    // 1, h is 8 and a is 7: the straight sides run from -7 to 7 and the quarter arcs reach the
    // tips at -8 and 8. extent_of looks at vertices alone, so having the tips as vertices gives it
    // the full length.
    const double r = width / 2;
    const double h = length / 2;
    SheetPath p{SheetLayer::slots, LineStyle::solid, true, {}};
    // A slot no longer than it is wide has no straight piece between two round ends and becomes a
    // rectangle.
    if (ends == SlotEnds::round && length > width) {
        const double a = h - r;
        const double q = std::tan(std::acos(-1.0) / 8);  // a quarter circle
        p.vertices = {{cx + a, cy - r, q}, {cx + h, cy, q}, {cx + a, cy + r, 0},
                      {cx - a, cy + r, q}, {cx - h, cy, q}, {cx - a, cy - r, 0}};
    } else {
        p.vertices = {{cx - h, cy - r, 0}, {cx + h, cy - r, 0}, {cx + h, cy + r, 0}, {cx - h, cy + r, 0}};
    }
    return p;
}

void grow(SheetBox& box, double x, double y) {
    box.min_x_mm = std::min(box.min_x_mm, x);
    box.max_x_mm = std::max(box.max_x_mm, x);
    box.min_y_mm = std::min(box.min_y_mm, y);
    box.max_y_mm = std::max(box.max_y_mm, y);
}

SheetBox extent_of(const CutSheet& sheet) {
    // The box starts at 0, 0, so the origin is part of the extent even if nothing is drawn there.
    SheetBox box;
    for (const auto& p : sheet.paths) {
        for (const auto& v : p.vertices) grow(box, v.x_mm, v.y_mm);
    }
    for (const auto& t : sheet.texts) {
        const double length = text_length_mm(t.text, t.height_mm);
        const double start = t.align == TextAlign::left ? 0 : t.align == TextAlign::centre ? -length / 2 : -length;
        const double c = std::cos(t.angle_deg * std::acos(-1.0) / 180);
        const double s = std::sin(t.angle_deg * std::acos(-1.0) / 180);
        for (double along : {start, start + length}) {
            for (double up : {-0.3 * t.height_mm, t.height_mm}) {
                // Turns the text's box, from 0.3 of its height below the base line to its full
                // height above, about the base point. At 90 degrees a corner 10 along and 2.5 up
                // lands at x - 2.5, y + 10.
                grow(box, t.x_mm + along * c - up * s, t.y_mm + along * s + up * c);
            }
        }
    }
    return box;
}

}  // namespace

const char* sheet_layer_name(SheetLayer layer) {
    switch (layer) {
        case SheetLayer::outline: return "OUTLINE";
        case SheetLayer::slots: return "SLOTS";
        case SheetLayer::centre: return "CENTRE";
        case SheetLayer::short_plane: return "SHORT";
        case SheetLayer::dimensions: return "DIMENSIONS";
        case SheetLayer::text: return "TEXT";
    }
    // "0" is the layer that a DXF drawing has by default.
    return "0";
}

std::string drawing_number(double mm) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", mm);
    return buffer;
}

CutSheet cut_sheet(const AntennaDesign& d, const SlotTable& table, const DrawingOptions& options) {
    SheetBuilder b;
    const double face = table.face_width_mm;
    const double inner = table.inner_width_mm;
    const double wall = table.end_wall_mm;
    // The drawn guide ends one slot spacing beyond this position. The table's last slot is taken
    // as the farthest from the short circuit; without slots, short_distance_mm stands in.
    const double last = table.slots.empty() ? table.short_distance_mm : table.slots.back().position_mm;
    const double feed_x = -(last + table.slot_spacing_mm);

    for (int f = 0; f < table.face_count; ++f) {
        // With a face width of 25.4 the middle lines lie at 0 and -41.4. The slot loop below looks
        // them up by face, so this loop must run first.
        const double y = -f * (face + face_gap_mm);
        b.sheet.face_centre_y_mm.push_back(y);
        // The outer broad face, open at the feed end, which is the
        // builder's adapter; the inner side walls as hidden lines.
        b.sheet.paths.push_back({SheetLayer::outline, LineStyle::solid, false,
                                 {{feed_x, y + face / 2, 0}, {wall, y + face / 2, 0},
                                  {wall, y - face / 2, 0}, {feed_x, y - face / 2, 0}}});
        b.line(SheetLayer::outline, LineStyle::dashed, feed_x, y + face / 2, feed_x, y - face / 2);
        // The inner side walls stop at x = 0, the inner face of the short circuit, while the
        // outline goes on to the outside of the end wall.
        b.line(SheetLayer::outline, LineStyle::dashed, feed_x, y + inner / 2, 0, y + inner / 2);
        b.line(SheetLayer::outline, LineStyle::dashed, feed_x, y - inner / 2, 0, y - inner / 2);
        b.line(SheetLayer::short_plane, LineStyle::dashed, 0, y + face / 2, 0, y - face / 2);
        b.line(SheetLayer::centre, LineStyle::dash_dot, feed_x - 4, y, wall + 4, y);
        b.text(feed_x - 6, y - title_text_mm / 2, 3.5, 0, TextAlign::right, "Seite " + std::to_string(f + 1));
    }
    for (const auto& s : table.slots) {
        // Faces count from 1 in the table but from 0 in the vector, so s.face must lie between 1
        // and face_count.
        const double y = b.sheet.face_centre_y_mm[static_cast<std::size_t>(s.face - 1)];
        const double offset = s.side == SlotSide::above ? s.offset_mm : -static_cast<double>(s.offset_mm);
        b.sheet.paths.push_back(slot_path(-static_cast<double>(s.position_mm), y + offset, s.length_mm, s.width_mm,
                                          options.ends));
    }

    // The dimension chain above face 1: every slot centre from the inner
    // face of the short circuit.
    const double top = face / 2;
    const double chain_y = top + 5;
    b.line(SheetLayer::dimensions, LineStyle::solid, 0, top + 1, 0, top + 7);
    b.text(0.9, top + 8, text_mm, 90, TextAlign::left, "0", SheetLayer::dimensions);
    for (const auto& s : table.slots) {
        if (s.face != 1) continue;
        const double x = -static_cast<double>(s.position_mm);
        b.line(SheetLayer::dimensions, LineStyle::solid, x, top + 1, x, top + 7);
        b.line(SheetLayer::dimensions, LineStyle::solid, x - 0.8, chain_y - 0.8, x + 0.8, chain_y + 0.8);
        // Turned by 90 degrees, the digits' tops point left: the text covers about x - 1.6 to x +
        // 0.9 and so straddles its extension line.
        b.text(x + 0.9, top + 8, text_mm, 90, TextAlign::left, drawing_number(s.position_mm), SheetLayer::dimensions);
    }
    if (!table.slots.empty()) {
        b.line(SheetLayer::dimensions, LineStyle::solid, -last, chain_y, 0, chain_y);
        b.line(SheetLayer::dimensions, LineStyle::solid, -0.8, chain_y - 0.8, 0.8, chain_y + 0.8);
        // The offset at slot 1, from the middle line to its centre.
        const auto& first = table.slots.front();
        // This is drawn against y = 0, the middle line of face 1, so the table's first slot must
        // belong to that face. The text gives offset_mm as it stands; the side shows in the line's
        // direction.
        const double x = -static_cast<double>(first.position_mm);
        const double off = first.side == SlotSide::above ? first.offset_mm : -static_cast<double>(first.offset_mm);
        b.line(SheetLayer::dimensions, LineStyle::solid, x, 0, x, off);
        b.line(SheetLayer::dimensions, LineStyle::solid, x - 1, off, x + 1, off);
        b.line(SheetLayer::dimensions, LineStyle::solid, x - 1, 0, x + 1, 0);
        b.text(x, -top - 5, text_mm, 0, TextAlign::right,
               "X = " + drawing_number(first.offset_mm) + " (Schlitz 1, Versatz zur Mittellinie)",
               SheetLayer::dimensions);
    }
    b.text(feed_x, -top - 5, text_mm, 0, TextAlign::left, "Speiseseite", SheetLayer::text);
    b.text(wall + 2, -top - 5, text_mm, 0, TextAlign::left, "Kurzschluß", SheetLayer::text);

    // The title block below the last face, its right edge at the closed end.
    const double block_top = -(table.face_count - 1) * (face + face_gap_mm) - face / 2 - 12;
    // The same test as in slot_path, so that text and contour agree when the table's slots have
    // the design's size.
    const bool round = options.ends == SlotEnds::round && d.slot_length_mm > d.slot_width_mm;
    std::string foil = d.foil_mm > 0 ? "Folie " + entered(d.foil_mm) + " mm, εr " + entered(d.foil_er) : "ohne Folie";
    const std::string size = "Schlitz L = " + drawing_number(d.slot_length_mm) + " (Spitze bis Spitze) x B = " +
                             drawing_number(d.slot_width_mm) +
                             (round ? ", Enden rund (Fräser Ø " + drawing_number(d.slot_width_mm) + ")" : ", Enden eckig");
    std::vector<std::string> lines = {
        "ZELBO Schnittplan - Maßstab 1:1, Maße in mm",
        "f0 " + entered(d.freq_ghz) + " GHz   Hohlleiter außen " + entered(d.outer_width_mm) + " x " +
            entered(d.outer_height_mm) + ", Wand " + entered(d.wall_mm) + "   " + foil,
        "Bandbreite " + entered(d.bandwidth_mhz) + " MHz   Diagramm " + d.pattern_kind + " (" +
            (table.face_count == 2 ? "Doppelschlitze, beide Breitseiten" : "Einzelschlitze") + ")   " +
            std::to_string(table.slot_count) + " Schlitze je Seite",
        "Teilung λg/2 = " + drawing_number(table.slot_spacing_mm) + "   Kurzschluß bis Schlitz 1 λg/4 = " +
            drawing_number(table.short_distance_mm),
        "Adapter λg/8 = " + drawing_number(table.adapter_distance_mm) + " (Speiseseite)   Versatz X = " +
            drawing_number(d.offset_x_mm),
        size,
        "Positionen ab Innenseite Kurzschluß, Seiten von außen gesehen,",
        "Kurzschluß rechts   Geschlitzte Länge " + drawing_number(table.slotted_length_mm) + "   Datum " + options.date,
    };
    double title_width_mm = 0;
    // The 6 mm are 3 on either side of the longest line.
    for (const auto& line : lines) title_width_mm = std::max(title_width_mm, text_length_mm(line, title_text_mm) + 6);
    // Eight lines give 5 * 8 + 3 = 43 mm; the last base line is 40 mm down, 3 above the lower
    // edge.
    const double block_height = title_pitch_mm * static_cast<double>(lines.size()) + 3;
    const double left = wall - title_width_mm;
    b.sheet.paths.push_back({SheetLayer::text, LineStyle::solid, true,
                             {{left, block_top, 0}, {wall, block_top, 0},
                              {wall, block_top - block_height, 0}, {left, block_top - block_height, 0}}});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        b.text(left + 3, block_top - title_pitch_mm * static_cast<double>(i + 1), title_text_mm, 0, TextAlign::left,
               lines[i]);
    }
    b.sheet.extent = extent_of(b.sheet);
    return b.sheet;
}

}  // namespace zelbo
