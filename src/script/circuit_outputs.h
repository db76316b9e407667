// What the commands response and tolerance (and the Python module) share
// about the circuit model: the antenna as cut from an accepted design, the
// default band, and the figures of a match in one line of text.
#pragma once

#include <string>
#include <vector>

#include "circuit/cut_antenna.h"
#include "circuit/match_figures.h"
#include "design/antenna_design.h"

namespace zelbo {

// The antenna as cut; throws ScriptInputError for a design without a whole slot.
CutAntenna antenna_as_cut(const AntennaDesign& d);

// The TE10 cut-off of the design's guide (physical speed of light).
double guide_cutoff_ghz(const AntennaDesign& d);

// The default band of `zelbo response`: f0 -+ 3 times the formula's
// bandwidth, its lower end kept 1 % above the guide's cut-off.
struct Band {
    double from_ghz = 0, to_ghz = 0;
};
Band default_response_band(const AntennaDesign& d);

// The antenna in the titles of the model's outputs: "16 x \"H\" at 10 GHz".
std::string circuit_design_label(const AntennaDesign& d);

// "best match 9.9897 GHz (-41.2 dB), S11 at f0 -33.8 dB, VSWR at f0 1.04,
// VSWR-2 band 9.8271 - 10.1409 GHz = 314 MHz"
std::string match_text(const MatchFigures& m);

// Where the model is not to be trusted: a warning when the fitted relation
// puts a slot of the antenna as cut more than 2 % from f0 (on the design so
// detuned that was run in full, the coupling between the slots, which the
// model leaves out, put the model far off), otherwise "".  The note is the
// line the commands print: "note: " and the warning.
std::string model_limit_warning(const CutAntenna& cut);
std::string model_limit_note(const CutAntenna& cut);

// The figures of |S11| from complex samples.
MatchFigures figures_of_samples(const std::vector<double>& freq_ghz, const std::vector<double>& magnitude,
                                double f0_ghz);

}  // namespace zelbo
