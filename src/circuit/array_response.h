// The response of a slot array at a list of frequencies: the normalised
// input admittance and the reflection S11 of the TE10 wave at the reference
// plane, the first slot's designed centre (looking towards the short).
#pragma once

#include <complex>
#include <span>
#include <vector>

#include "circuit/slot_array.h"

namespace zelbo {

// What the response at one frequency needs of the guide, the same for every
// sample of a tolerance study.
struct FrequencyTerms {
    double freq_ghz = 0;
    bool propagates = false;        // above the TE10 cut-off
    double beta_per_mm = 0;         // phase constant of the TE10 wave
    double conductance_scale = 0;   // Stevenson's frequency dependence, 1 at f0
    double tan_spacing = 0;         // tan(beta * designed spacing)
};

FrequencyTerms frequency_terms(const SlotArray& a, double freq_ghz);

// One slot's own admittance across the guide at the frequency.
inline std::complex<double> slot_admittance(const ShuntSlot& s, const FrequencyTerms& t, double slot_q) {
    const double u = slot_q * (t.freq_ghz * s.inverse_resonance - s.resonance_ghz / t.freq_ghz);
    const double g = s.conductance_f0 * t.conductance_scale / (1 + u * u);
    return {g, -g * u};
}

// The input admittance at the reference plane, normalised to the wave
// admittance.  Below the cut-off no wave carries power: 0 (total
// reflection).
std::complex<double> input_admittance(const SlotArray& a, const FrequencyTerms& t);

inline std::complex<double> reflection_of(std::complex<double> y_in) { return (1.0 - y_in) / (1.0 + y_in); }
// VSWR of a reflection; infinite for |S11| >= 1.
double vswr_of(double s11_magnitude);

struct ArrayResponse {
    std::vector<double> freq_ghz;
    std::vector<std::complex<double>> s11;
    std::vector<std::complex<double>> y_in;
};

// The response at each of the frequencies, in their order.  Each point
// depends only on its own frequency.
ArrayResponse array_response(const SlotArray& a, std::span<const double> freq_ghz);

// Evenly spaced frequencies from `from` to `to`, both included (one point:
// `from`).
std::vector<double> frequency_grid(double from_ghz, double to_ghz, int points);

}  // namespace zelbo
