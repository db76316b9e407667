// The real terminal's keyboard, signals and graphics queries
// (terminal_ncurses_input.cpp).
#pragma once

#include "terminal/terminal_ncurses_state.h"

namespace zelbo {

// The graphics queries are sent once, after the first frame (or at the first
// plot, if that comes first); their answers are taken whenever they come,
// with the keys.  A plot asked for before they have all come waits for them
// until probe_timeout_ms after the queries were sent.
inline constexpr int probe_timeout_ms = 200;
void start_graphics_probe(NcursesState& s, const NcursesOptions& options);
void send_graphics_queries(NcursesState& s);
// Sends the queries if they were not yet sent, waits (within the time-out)
// for the answers still to come, and chooses how the plot is shown.
void settle_graphics(NcursesState& s);

// Handles the signals that came in: a resize redraws; SIGTSTP suspends the
// program (suspend_program); SIGTERM, SIGHUP, SIGINT and SIGQUIT throw
// ProgramEnd{128 + signal}.
void handle_pending_signals(NcursesState& s);

}  // namespace zelbo
