// The real terminal's keyboard and signals (terminal_ncurses_input.cpp).
#pragma once

#include <optional>
#include <string>

#include "terminal/terminal_ncurses_state.h"

namespace zelbo {

// Chooses how the plot is shown: the setting, or the terminal's answers to
// the graphics queries (waiting at most probe_timeout_ms for them).  Keys
// typed meanwhile go to the key decoder.
inline constexpr int probe_timeout_ms = 200;
GraphicsChoice probe_graphics(NcursesState& s, const NcursesOptions& options);

// Handles the signals that came in: a resize redraws; SIGTERM, SIGHUP,
// SIGINT and SIGQUIT throw ProgramEnd{128 + signal}.
void handle_pending_signals(NcursesState& s);

}  // namespace zelbo
