// The antenna as it is cut from a design, as the circuit model sees it: each
// slot's place along the guide (from the feed), offset from the centre line,
// length and broad wall, and the short circuit behind the last slot; taken
// from the design's slot table.  The tolerance study perturbs these.
#pragma once

#include <vector>

#include "design/antenna_design.h"
#include "design/slot_table.h"

namespace zelbo {

struct SlotAsCut {
    double z_mm = 0;       // centre along the guide, from the first slot's designed centre towards the short
    double offset_mm = 0;  // centre across the broad side, signed (+ and - alternate)
    double length_mm = 0;
    int wall = 1;          // +1 or -1: which broad wall (double slots have one on each)
};

struct CutAntenna {
    double freq0_ghz = 0;        // the frequency the slots' lengths were corrected for
    bool double_slots = false;   // a pair of slots at each place, one on each broad wall
    double width_mismatch = 0;   // the design's 1 - f a / 218.44 (how far the guide is from its reference)
    double inner_width_mm = 0;   // a
    double inner_height_mm = 0;  // b
    double short_z_mm = 0;       // inner face of the short circuit
    double spacing_mm = 0;       // the designed slot spacing, lambda_g / 2
    double slot_width_mm = 0;
    // The design's conductance relation per slot, g = coefficient * sin^2(pi x / a):
    // the design's conductance coefficient, halved for each slot of a pair.
    double conductance_coefficient = 0;
    // The length the design's formulas give for the slot's offset (before a
    // tuned design's length factor), the offset, and how the design's own
    // length formula lengthens a slot per millimetre of offset (for a slot
    // cut at another offset: the length the formulas would give it).
    double design_length_mm = 0;
    double design_offset_mm = 0;
    double length_per_offset = 0;
    std::vector<SlotAsCut> slots;  // along the guide; a pair's two slots one after the other
};

// The slots of the design's slot table (the cut plan's: whole slots only,
// spacing lambda_g / 2, offsets alternating, the short lambda_g / 4 behind
// the last slot), seen from the feed.  Needs a calculated design with at
// least one whole slot.
CutAntenna cut_antenna(const AntennaDesign& d);

}  // namespace zelbo
