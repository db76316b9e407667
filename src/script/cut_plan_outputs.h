// The cut plan for scripts: the slot table as CSV and JSON (shortest-form
// numbers, units in the names) and the texts around its drawings.  The
// drawings themselves come from drawing/: the program loads them as a
// module, the Python module links them.
#pragma once

#include <string>

#include "console/terminal.h"
#include "design/design_steps.h"
#include "design/slot_table.h"
#include "drawing/drawing_options.h"

namespace zelbo {

// The columns of the table, in order: slot, face, position_mm, side,
// offset_mm, length_mm, width_mm.
inline constexpr const char* cut_plan_columns[] = {"slot",      "face",      "position_mm", "side",
                                                   "offset_mm", "length_mm", "width_mm"};

// A header row and one row per cut slot, each closed by CR LF.
std::string cut_plan_csv(const SlotTable& table);

// One JSON object and a line end: the design as `zelbo calc --json` has it,
// the planes and distances of the table and the slots.
std::string cut_plan_json(const DesignInputs& in, const EnteredDesign& e, const SlotTable& table);

// The title block's date, "2026-12-25".
std::string drawing_date(const ClockReading& clock);

// "the drawing would be 25.31 m x 0.08 m; drawings go up to 20 m".
std::string drawing_too_large_text(const DrawingTooLarge& size);

}  // namespace zelbo
