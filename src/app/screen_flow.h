// The loop that runs the screens: the table of every step's screen function
// and the one loop that follows the steps they return.
#pragma once

#include "console/console.h"
#include "design/antenna_design.h"
#include "dialogue/step.h"

namespace zelbo {

// The screen function of every step but finished.
ScreenFunction screen_for(Step step);

// Runs the screens from `first` until the flow reaches finished.
void run_screen_flow(Console& console, AntennaDesign& design, Step first);

}  // namespace zelbo
