// Screens of the program spine: the banner and the "Neue Berechnung" question.
#pragma once

#include "console/console.h"
#include "design/antenna_design.h"
#include "dialogue/step.h"

namespace zelbo {

Step show_banner(Console& c, AntennaDesign& d);          // Step::banner
Step ask_new_calculation(Console& c, AntennaDesign& d);  // Step::new_calculation

// An empty line and the farewell line; the flow then finishes.
void show_farewell(Console& c);

}  // namespace zelbo
