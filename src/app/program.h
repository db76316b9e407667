// One run of the program on a terminal: start-up, the screens, the end.
#pragma once

#include "console/settings.h"
#include "console/terminal.h"

namespace zelbo {

// Returns the exit status: 0 for every ordinary end (the farewell, the plot
// menu's end, Ctrl+C at a line prompt), 1 after a run-time failure.
int run_program(Terminal& terminal, const Settings& settings = {});

}  // namespace zelbo
