/*
 * Writes a slot table as CSV or as one JSON object, and supplies the date and size-limit texts for
 * drawings. Both table forms walk the slots in table order and print lengths through the same
 * number writer, so a value reads alike in either. The JSON form also carries the design and the
 * dimensions common to all slots.
 */
#include "script/cut_plan_outputs.h"

#include <cstdio>

#include "script/record_text.h"


namespace zelbo {

std::string cut_plan_csv(const SlotTable& table) {
    std::string out;
    bool first = true;
    // The header names come from a separate list, so its order must match the order in which the
    // row loop below appends the fields.
    for (const char* column : cut_plan_columns) {
        if (!first) out += ',';
        out += column;
        first = false;
    }
    // Each line ends in CR LF, the last one too; a table without slots gives the header alone.
    out += "\r\n";
    for (const CutSlot& s : table.slots) {
        out += std::to_string(s.number);
        out += ',';
        out += std::to_string(s.face);
        out += ',';
        append_shortest(out, s.position_mm);
        out += ',';
        append_csv_field(out, slot_side_name(s.side));
        out += ',';
        append_shortest(out, s.offset_mm);
        out += ',';
        append_shortest(out, s.length_mm);
        out += ',';
        append_shortest(out, s.width_mm);
        out += "\r\n";
    }
    return out;
}

namespace {

// Starts with a comma, so it can only follow an earlier member of the same object. The name is
// written unescaped and must need no escaping.
void json_member(std::string& out, const char* name, float value) {
    out += ",\"";
    out += name;
    out += "\":";
    append_shortest(out, value);
}

}  // namespace

std::string cut_plan_json(const DesignInputs& in, const EnteredDesign& e, const SlotTable& table) {
    std::string out = "{\"design\":";
    // The design goes first, without a comma, so that every later member can bring its own.
    append_json_design(out, in, e, nullptr);
    out += ",\"slot_count\":" + std::to_string(table.slot_count);
    out += ",\"face_count\":" + std::to_string(table.face_count);
    json_member(out, "short_plane_mm", table.short_plane_mm);
    json_member(out, "end_wall_mm", table.end_wall_mm);
    json_member(out, "slot_spacing_mm", table.slot_spacing_mm);
    json_member(out, "short_distance_mm", table.short_distance_mm);
    json_member(out, "adapter_distance_mm", table.adapter_distance_mm);
    json_member(out, "slotted_length_mm", table.slotted_length_mm);
    json_member(out, "face_width_mm", table.face_width_mm);
    out += ",\"slots\":[";
    bool first = true;
    for (const CutSlot& s : table.slots) {
        if (!first) out += ',';
        first = false;
        // The slot number opens the object by hand, because json_member would put a comma straight
        // after the brace.
        out += "{\"slot\":" + std::to_string(s.number) + ",\"face\":" + std::to_string(s.face);
        json_member(out, "position_mm", s.position_mm);
        out += ",\"side\":";
        append_json_string(out, slot_side_name(s.side));
        json_member(out, "offset_mm", s.offset_mm);
        json_member(out, "length_mm", s.length_mm);
        json_member(out, "width_mm", s.width_mm);
        out += '}';
    }
    out += "]}\n";
    return out;
}

std::string drawing_date(const ClockReading& clock) {
    // Zero padding keeps the widths fixed: year 2024, month 3, day 7 gives 2024-03-07.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", clock.year, clock.month, clock.day);
    return buffer;
}

}  // namespace zelbo

namespace zelbo {

std::string drawing_too_large_text(const DrawingTooLarge& size) {
    char buffer[160];
    // Sizes come in millimetres and are shown in metres: 12500 by 800 reads 12.50 m x 0.80 m. The
    // limit is rounded to whole metres.
    std::snprintf(buffer, sizeof buffer, "the drawing would be %.2f m x %.2f m; drawings go up to %.0f m",
                  size.width_mm / 1000, size.height_mm / 1000, largest_drawing_mm / 1000);
    return buffer;
}

}  // namespace zelbo
