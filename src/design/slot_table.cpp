#include "design/slot_table.h"

#include <cmath>
#include <limits>

#include "design/extended_precision.h"
#include "design/shown_values.h"

namespace zelbo {

const char* slot_side_name(SlotSide side) { return side == SlotSide::above ? "above" : "below"; }

int whole_slot_count(const AntennaDesign& d) {
    if (!(d.slot_count >= 1)) return 0;
    if (d.slot_count >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(std::floor(d.slot_count));
}

SlotTable slot_table(const AntennaDesign& d) {
    SlotTable t;
    t.slot_count = whole_slot_count(d);
    t.face_count = d.pattern_kind == "R" ? 2 : 1;
    t.end_wall_mm = d.wall_mm;
    t.slot_spacing_mm = slot_spacing_mm(d);
    t.short_distance_mm = short_distance_mm(d);
    t.adapter_distance_mm = adapter_distance_mm(d);
    t.face_width_mm = d.outer_width_mm;
    t.inner_width_mm = d.inner_width_mm;
    t.slots.reserve(static_cast<std::size_t>(t.slot_count) * static_cast<std::size_t>(t.face_count));
    for (int number = 1; number <= t.slot_count; ++number) {
        float position = to_field(ext_of(t.short_distance_mm) + ext(number - 1) * ext_of(t.slot_spacing_mm));
        // The full-wave model counts from the feed: its slot k = N - number
        // lies at +x for even k, and +x is above the middle line on face 1
        // seen from outside, below it on face 2.
        bool plus_x = (t.slot_count - number) % 2 == 0;
        for (int face = 1; face <= t.face_count; ++face) {
            CutSlot s;
            s.number = number;
            s.face = face;
            s.position_mm = position;
            s.side = (plus_x == (face == 1)) ? SlotSide::above : SlotSide::below;
            s.offset_mm = d.offset_x_mm;
            s.length_mm = d.slot_length_mm;
            s.width_mm = d.slot_width_mm;
            t.slots.push_back(s);
        }
    }
    if (t.slot_count > 0) {
        t.slotted_length_mm = to_field(ext_of(t.slots.back().position_mm) + ext_of(d.slot_length_mm) / 2);
    }
    return t;
}

}  // namespace zelbo
