// The cut plan: where each slot is cut, worked out from the design record
// for the builder who mills or prints the slotted wall.  No new physics:
// the spacing, the short-circuit distance, the offset and the slot size are
// the record's own, laid out as the full-wave model builds the antenna.
//
// The convention, the same in every output:
//   - positions are measured from the inner face of the short circuit (the
//     closed end), along the guide towards the feed; slot 1 is the one
//     nearest the closed end;
//   - the offset is the distance of the slot's centre from the middle line
//     of the broad face; the side is named as seen from outside, looking at
//     the slotted face with the closed end on the right; it alternates from
//     slot to slot;
//   - the slot length is the overall length, tip to tip, whatever the shape
//     of the ends;
//   - the feed end is the builder's adapter; the adapter distance is the
//     report's lambda_g / 8.
//
// Face 1 is the broad wall the single slots of "H" are cut into; "R" has its
// double slots in both broad walls, each slot of face 2 straight behind the
// one of face 1, so that seen from its own outside it lies on the other side.
#pragma once

#include <vector>

#include "design/antenna_design.h"

namespace zelbo {

enum class SlotSide { above, below };

// "above" or "below".
const char* slot_side_name(SlotSide side);

struct CutSlot {
    int number = 0;          // 1 at the closed end
    int face = 1;            // 1, or 2 for the second broad face of "R"
    float position_mm = 0;   // centre, from the closed end's inner face
    SlotSide side = SlotSide::above;
    float offset_mm = 0;     // centre from the middle line, on its side
    float length_mm = 0;     // tip to tip
    float width_mm = 0;
};

struct SlotTable {
    std::vector<CutSlot> slots;   // by number, face 1 before face 2
    int slot_count = 0;           // whole slots per face
    int face_count = 1;
    float short_plane_mm = 0;     // the inner face of the short circuit
    float end_wall_mm = 0;        // the short circuit's plate behind it
    float slot_spacing_mm = 0;    // lambda_g / 2
    float short_distance_mm = 0;  // lambda_g / 4, closed end to slot 1
    float adapter_distance_mm = 0;
    float slotted_length_mm = 0;  // closed end to the far tip of the last slot
    float face_width_mm = 0;      // the outer broad side
    float inner_width_mm = 0;
};

// The whole slots a design cuts: the calculator takes a slot count that is
// not whole, the metal has only whole slots.
int whole_slot_count(const AntennaDesign& d);

// The table of a calculated design.  A design with no whole slot gives a
// table without slots.
SlotTable slot_table(const AntennaDesign& d);

}  // namespace zelbo
