// The settings of a run (console/settings.h), read once at start from the
// environment.
#pragma once

#include "console/settings.h"
#include "terminal/terminal_ncurses.h"

namespace zelbo {

// ZELBO_PRINTER, ZELBO_GRAPHICS, TERM and TMUX; the colour file and report
// files in the current directory.
Settings settings_from_environment();

// What the real terminal takes of them.
NcursesOptions terminal_options(const Settings& settings);

}  // namespace zelbo
