// Screens of the pattern plot: the range dialogue, the graphic and its menu.
#pragma once

#include "console/console.h"
#include "design/antenna_design.h"
#include "dialogue/step.h"

namespace zelbo {

Step pattern_plot(Console& c, AntennaDesign& d);  // Step::pattern_plot
Step plot_menu(Console& c, AntennaDesign& d);     // Step::plot_menu

}  // namespace zelbo
