/*
 * Turns an antenna as cut into the shunt slots of the circuit model. A slot's offset gives its
 * resonant conductance, and offset and length together give its resonance, both under the same
 * correction. Slot lengths must be nonzero, since the resonance divides by them.
 */
#include "circuit/slot_array.h"

#include <algorithm>
#include <cmath>

namespace zelbo {

namespace {

// sin(pi x / a) with pi as the design writes it, so that a slot at the
// designed offset has exactly the designed conductance.
double offset_sine(const CutAntenna& cut, const SlotAsCut& slot) {
    return std::sin(static_cast<double>(pi_approx) * slot.offset_mm / cut.inner_width_mm);
}

}  // namespace

double slot_conductance(const CutAntenna& cut, const SlotAsCut& slot, const SlotCorrection& correction) {
    const double s = offset_sine(cut, slot);
    return cut.conductance_coefficient * s * s * (cut.double_slots ? correction.pair_conductance : 1.0);
}

double slot_resonance_ghz(const CutAntenna& cut, const SlotAsCut& slot, const SlotCorrection& correction) {
    const double formula_mm =
        cut.design_length_mm + cut.length_per_offset * (std::fabs(slot.offset_mm) - cut.design_offset_mm);
    // Offsets are signed, so the sine's magnitude is taken here; the conductance squares it and
    // needs no such step.
    const double shift = correction.resonance_shift +
                         correction.resonance_per_sine * std::fabs(offset_sine(cut, slot)) +
                         correction.resonance_per_mismatch * cut.width_mismatch;
    // Without a shift, a slot of formula length 16 mm cut to 16.16 mm resonates at f0 / 1.01.
    return cut.freq0_ghz * (1 + shift) * formula_mm / slot.length_mm;
}

SlotArray slot_array(const CutAntenna& cut, const ModelConstants& constants) {
    SlotArray a;
    a.freq0_ghz = cut.freq0_ghz;
    a.inner_width_mm = cut.inner_width_mm;
    a.short_z_mm = cut.short_z_mm;
    a.spacing_mm = cut.spacing_mm;
    a.reference_z_mm = 0;
    a.constants = constants;
    a.slots.reserve(cut.slots.size());
    for (const SlotAsCut& s : cut.slots) {
        const double fr = slot_resonance_ghz(cut, s, constants.correction);
        a.slots.push_back({s.z_mm, slot_conductance(cut, s, constants.correction), fr, 1 / fr});
    }
    // Perturbed positions can arrive out of order. The stable sort keeps slots at equal places in
    // their cut order.
    std::stable_sort(a.slots.begin(), a.slots.end(),
                     [](const ShuntSlot& x, const ShuntSlot& y) { return x.z_mm < y.z_mm; });
    return a;
}

}  // namespace zelbo
