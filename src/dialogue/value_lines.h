// Value lines (readout/value_lines.h) drawn on the screen or written to the
// printer or file channel.
#pragma once

#include <span>

#include "console/console.h"
#include "design/antenna_design.h"
#include "readout/value_lines.h"

namespace zelbo {

// The lines one after the other, each with a line end.
void show_value_lines(Console& c, Target t, const AntennaDesign& d, std::span<const ValueLine> lines);
inline void show_value_lines(Console& c, const AntennaDesign& d, std::span<const ValueLine> lines) {
    show_value_lines(c, Target::screen, d, lines);
}

}  // namespace zelbo
