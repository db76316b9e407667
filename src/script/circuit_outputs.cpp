/*
 * Derives from a design the values that the circuit model's outputs share, and puts the model's
 * results into words. The default band rests on the guide's cut-off. The note is built from the
 * warning, which compares each cut slot's own resonance with f0, so an empty warning also gives an
 * empty note.
 */
#include "script/circuit_outputs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "circuit/slot_array.h"
#include "script/script_input_error.h"
#include "text/cp437.h"

namespace zelbo {

CutAntenna antenna_as_cut(const AntennaDesign& d) {
    if (whole_slot_count(d) < 1) throw ScriptInputError{"the design has no whole slot to cut", "slots"};
    return cut_antenna(d);
}

// Wavelength at cut-off is twice the inner width: 22.86 mm gives about 299.79 / 45.72 = 6.56 GHz.
double guide_cutoff_ghz(const AntennaDesign& d) { return physical_light_speed_mm_ghz / (2.0 * d.inner_width_mm); }

Band default_response_band(const AntennaDesign& d) {
    const double f0 = d.freq_ghz;
    const double b = d.antenna_bandwidth_ghz;
    // With f0 10, bandwidth 0.3 and cut-off 6.5 GHz the band is 9.1 to 10.9. With bandwidth 1.2
    // the lower end would be 6.4, below cut-off, so it is raised to 6.565; the upper end stays
    // 13.6.
    return {std::max(f0 - 3 * b, 1.01 * guide_cutoff_ghz(d)), f0 + 3 * b};
}

std::string circuit_design_label(const AntennaDesign& d) {
    char t[128];
    std::snprintf(t, sizeof t, "%d x \"%s\" at %g GHz", whole_slot_count(d), cp437_to_utf8(d.pattern_kind).c_str(),
                  static_cast<double>(d.freq_ghz));
    return t;
}

std::string model_limit_warning(const CutAntenna& cut) {
    constexpr double trusted_shift = 0.02;
    double largest = 0;
    for (const SlotAsCut& s : cut.slots)
        largest = std::max(largest, std::fabs(slot_resonance_ghz(cut, s, fitted_slot_correction) / cut.freq0_ghz - 1));
    if (!(largest > trusted_shift)) return "";
    char t[256];
    std::snprintf(t, sizeof t,
                  "alone, the slots as cut resonate up to %.1f %% away from f0; beyond 2 %% the model, "
                  "without the coupling between the slots, can be far off",
                  100 * largest);
    return t;
}

std::string model_limit_note(const CutAntenna& cut) {
    const std::string warning = model_limit_warning(cut);
    return warning.empty() ? warning : "note: " + warning;
}

std::string match_text(const MatchFigures& m) {
    char t[256];
    std::snprintf(t, sizeof t, "best match %.4f GHz (%.1f dB), S11 at f0 %.1f dB, VSWR at f0 %.2f, ", m.best_match_ghz,
                  m.best_match_s11_db, m.s11_f0_db, m.vswr_f0);
    std::string out = t;
    // Without a band there are no edges or width to print, so the text ends here.
    if (!m.band) return out + "VSWR-2 band: none (VSWR above 2 throughout)";
    // A clipped band stops at the edge of the sampled frequencies, so its width is only a lower
    // bound and is worded that way.
    std::snprintf(t, sizeof t, "VSWR-2 band %s%.4f - %.4f GHz = %.0f MHz%s", m.band->clipped ? "at least " : "",
                  m.band->lo_ghz, m.band->hi_ghz, m.band->width_mhz(),
                  m.band->clipped ? " (it reaches the end of the frequencies)" : "");
    return out + t;
}

MatchFigures figures_of_samples(const std::vector<double>& f, const std::vector<double>& m, double f0) {
    return match_figures(f, m, f0);
}

}  // namespace zelbo
