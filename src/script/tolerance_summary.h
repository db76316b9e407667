// What `zelbo tolerance` prints of a study: the nominal figures, the
// median and the 5 % and 95 % points of the best-match shift, S11 at f0 and
// the VSWR-2 bandwidth, and the yield; as a table or as one JSON object.
#pragma once

#include <string>

#include "circuit/tolerance_study.h"
#include "design/antenna_design.h"

namespace zelbo {

// `cut` is the antenna as cut the study perturbed.
std::string tolerance_summary(const AntennaDesign& d, const CutAntenna& cut, const Tolerances& tol,
                              const StudySettings& s, const ToleranceStudy& st, bool json);

}  // namespace zelbo
