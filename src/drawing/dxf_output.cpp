/*
 * Builds a whole DXF document in memory from a CutSheet. sheet_dxf has dxflib write the sections
 * in turn, from the header through tables, blocks and entities to the objects, and passes it a
 * StringWriter whose buffer collects each group and is handed over at the end. Layers, line types
 * and the text style are defined in the tables, because the paths and texts further on refer to
 * them by name. Sections and tables are opened and closed by hand around dxflib's calls, so the
 * order of the calls is the structure of the document.
 */
#include "drawing/dxf_output.h"

#include <dxflib/dl_attributes.h>
#include <dxflib/dl_codes.h>
#include <dxflib/dl_dxf.h>
#include <dxflib/dl_entities.h>
#include <dxflib/dl_writer_ascii.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <string>

namespace zelbo {

namespace {

// dxflib's ASCII writer, into a string instead of a file: dxflib writes
// through these virtual functions only.  Reals are written in their
// shortest round-trip form, in fixed notation.
class StringWriter : public DL_WriterA {
public:
    // The base class opens a file on construction; /dev/null satisfies it, while the overrides
    // below collect the groups in bytes_.
    StringWriter() : DL_WriterA("/dev/null", DL_VERSION_2000) {}
    void dxfReal(int gc, double value) const override {
        // Fixed notation, as every DXF reader takes it.
        char buffer[400];
        // The test for zero also turns -0.0 into 0.0, so no "-0" is written. The buffer has room
        // for the longest fixed forms, which run to more than 300 characters.
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, value == 0 ? 0.0 : value, std::chars_format::fixed).ptr;
        std::string text(buffer, end);
        // A whole number comes out of to_chars without a point: 12 becomes "12" and is completed
        // to "12.0", so that it still reads as a real.
        if (text.find('.') == std::string::npos) text += ".0";
        put(gc, text);
    }
    void dxfInt(int gc, int value) const override { put(gc, std::to_string(value)); }
    void dxfHex(int gc, int value) const override {
        char buffer[16];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, 16).ptr;
        std::string text(buffer, end);
        for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        put(gc, text);
    }
    // A null pointer becomes an empty value, since a std::string must not be built from null.
    void dxfString(int gc, const char* value) const override { put(gc, value ? value : ""); }
    void dxfString(int gc, const std::string& value) const override { put(gc, value); }
    // Empties the writer, so it is called once, after the last group.
    std::string take() { return std::move(bytes_); }

private:
    // Writes one group as two lines, the code and then its value: code 8 becomes "  8", and a code
    // of three or more digits stays as it is.
    void put(int gc, const std::string& value) const {
        // The group code right-aligned in three places, as AutoCAD writes it.
        std::string code = std::to_string(gc);
        if (code.size() < 3) bytes_.append(3 - code.size(), ' ');
        bytes_ += code;
        bytes_ += "\r\n";
        bytes_ += value;
        bytes_ += "\r\n";
    }
    // Mutable because the writer functions overridden here are const in dxflib.
    mutable std::string bytes_;
};

// DXF's ANSI text: code points beyond ASCII as \U+XXXX.
std::string dxf_text(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The lead byte gives the number of continuation bytes, and the shifted mask keeps its
        // payload bits. For "ö", bytes C3 B6, extra is 1 and cp starts as 3; adding the low six
        // bits of B6 gives F6, written as \U+00F6. The bounds check stops at a sequence cut off by
        // the end of the text.
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
        unsigned cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < utf8.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        i += static_cast<std::size_t>(extra) + 1;
        char buffer[16];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, cp, 16).ptr;
        std::string hex(buffer, end);
        for (auto& h : hex) h = static_cast<char>(std::toupper(static_cast<unsigned char>(h)));
        out += "\\U+" + std::string(hex.size() < 4 ? 4 - hex.size() : 0, '0') + hex;
    }
    return out;
}

struct LayerStyle {
    SheetLayer layer;
    int colour;             // AutoCAD colour index
    const char* linetype;
};

// The line type names must match those written to the line type table in sheet_dxf. A new
// SheetLayer needs a row here, or its paths and texts name a layer without a definition.
constexpr LayerStyle layer_styles[] = {
    {SheetLayer::outline, 7, "CONTINUOUS"},  {SheetLayer::slots, 5, "CONTINUOUS"},
    {SheetLayer::centre, 1, "CENTER"},       {SheetLayer::short_plane, 30, "DASHED"},
    {SheetLayer::dimensions, 8, "CONTINUOUS"}, {SheetLayer::text, 7, "CONTINUOUS"},
};

// A solid path defers to the line type of its layer; the other styles override it.
const char* linetype_of(LineStyle style) {
    switch (style) {
        case LineStyle::solid: return "BYLAYER";
        case LineStyle::dashed: return "DASHED";
        case LineStyle::dash_dot: return "CENTER";
    }
    return "BYLAYER";
}

}  // namespace

std::string sheet_dxf(const CutSheet& sheet) {
    DL_Dxf dxf;
    // out() sets the version the entities are written for; its own file
    // writer is not used.
    std::unique_ptr<DL_WriterA>(dxf.out("/dev/null", DL_VERSION_2000));
    StringWriter w;

    // writeHeader leaves the header section open, so the two variables below still belong to it
    // until sectionEnd.
    dxf.writeHeader(w);
    w.dxfString(9, "$INSUNITS");
    w.dxfInt(70, 4);  // millimetres
    w.dxfString(9, "$MEASUREMENT");
    w.dxfInt(70, 1);  // metric
    w.sectionEnd();

    w.sectionTables();
    dxf.writeVPort(w);
    // Positive lengths are dashes, negative ones gaps. The pattern lengths passed below are the
    // sums without signs: 3 + 1.5 = 4.5 and 6 + 1.5 + 1 + 1.5 = 10.
    double dashed[] = {3, -1.5};
    double center[] = {6, -1.5, 1, -1.5};
    // The count matches the five writeLinetype calls that follow; change both together.
    w.tableLinetypes(5);
    dxf.writeLinetype(w, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(w, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(w, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    dxf.writeLinetype(w, DL_LinetypeData("DASHED", "Dashed __ __ __", 0, 2, 4.5, dashed));
    dxf.writeLinetype(w, DL_LinetypeData("CENTER", "Center ____ _ ____", 0, 4, 10, center));
    w.tableEnd();
    // One more than layer_styles for layer "0", which is written ahead of the loop.
    w.tableLayers(static_cast<int>(std::size(layer_styles)) + 1);
    dxf.writeLayer(w, DL_LayerData("0", 0), DL_Attributes("", 7, 0, "CONTINUOUS", 1.0));
    for (const auto& l : layer_styles) {
        dxf.writeLayer(w, DL_LayerData(sheet_layer_name(l.layer), 0), DL_Attributes("", l.colour, 0, l.linetype, 1.0));
    }
    w.tableEnd();
    w.tableStyle(1);
    dxf.writeStyle(w, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
    w.tableEnd();
    dxf.writeView(w);
    dxf.writeUcs(w);
    w.tableAppid(1);
    dxf.writeAppid(w, "ACAD");
    w.tableEnd();
    dxf.writeDimStyle(w, 2.5, 1.25, 0.625, 0.625, 2.5);
    dxf.writeBlockRecord(w);
    w.tableEnd();
    w.sectionEnd();

    w.sectionBlocks();
    dxf.writeBlock(w, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(w, "*Model_Space");
    dxf.writeBlock(w, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(w, "*Paper_Space");
    dxf.writeBlock(w, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(w, "*Paper_Space0");
    w.sectionEnd();

    w.sectionEntities();
    for (const auto& p : sheet.paths) {
        // Colour 256 means "by layer", so the colours are set in layer_styles alone.
        const DL_Attributes attributes(sheet_layer_name(p.layer), 256, 0, linetype_of(p.style), 1.0);
        // An open path of two points becomes a plain LINE. A closed one stays a polyline, since
        // two vertices with bulges can enclose an area, as a circle does.
        if (p.vertices.size() == 2 && !p.closed) {
            const auto& a = p.vertices[0];
            const auto& b = p.vertices[1];
            dxf.writeLine(w, DL_LineData(a.x_mm, a.y_mm, 0, b.x_mm, b.y_mm, 0), attributes);
            continue;
        }
        // The vertex count is written ahead of the vertices, so exactly that many writeVertex
        // calls must follow.
        dxf.writePolyline(w, DL_PolylineData(static_cast<int>(p.vertices.size()), 0, 0, p.closed ? 1 : 0),
                          attributes);
        for (const auto& v : p.vertices) dxf.writeVertex(w, DL_VertexData(v.x_mm, v.y_mm, 0, v.bulge));
        dxf.writePolylineEnd(w);
    }
    for (const auto& t : sheet.texts) {
        const DL_Attributes attributes(sheet_layer_name(t.layer), 256, 0, "BYLAYER", 1.0);
        const int h = t.align == TextAlign::left ? 0 : t.align == TextAlign::centre ? 1 : 2;
        // dxflib takes the text angle in radians: 90 degrees become about 1.571.
        const double angle = t.angle_deg * std::acos(-1.0) / 180;
        // The position is given twice because DXF places centred and right-aligned text by the
        // second point, the alignment point.
        dxf.writeText(w, DL_TextData(t.x_mm, t.y_mm, 0, t.x_mm, t.y_mm, 0, t.height_mm, 1.0, 0, h, 0,
                                     dxf_text(t.text), "Standard", angle),
                      attributes);
    }
    w.sectionEnd();
    // These two calls open and close the objects section themselves, so it has no sectionEnd.
    dxf.writeObjects(w);
    dxf.writeObjectsEnd(w);
    w.dxfEOF();
    return w.take();
}

}  // namespace zelbo
