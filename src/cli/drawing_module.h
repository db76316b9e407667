// The cut plan's drawings through the module drawing/drawing_plugin.h,
// loaded only when a drawing is asked for.
#pragma once

#include <optional>
#include <string>

#include "design/antenna_design.h"
#include "drawing/drawing_options.h"

namespace zelbo {

// The drawing's bytes; nullopt when no module is beside the program (this
// build has no drawing support).  Throws DrawingTooLarge, UsageError for a
// module that cannot be loaded, OutputFailure for a drawing that failed.
std::optional<std::string> draw_through_module(const std::string& executable, const AntennaDesign& d,
                                               DrawingFormat format, const DrawingOptions& options);

}  // namespace zelbo
