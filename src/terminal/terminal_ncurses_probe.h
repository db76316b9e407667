// How the real terminal shows the plot: the ZELBO_GRAPHICS setting, or the
// terminal's own answers to a kitty graphics query, to the cell size query
// (CSI 16 t) and to the device attributes query (DA1), which every terminal
// answers and so marks the end of the answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "terminal/terminal_graphics.h"

namespace zelbo {

// "kitty", "sixel" or "text" (any case); nullopt for anything else (unset,
// empty or unknown: ask the terminal).
std::optional<GraphicsMode> graphics_setting(const char* value);

// Whether the terminal may be asked at all.  Not under tmux or screen (they
// answer for themselves and pass no images on) and not on terminals that
// would show the query as text (the Linux console, dumb terminals).
bool may_ask_terminal(std::string_view term, bool inside_tmux);

// The queries, sent once at start: kitty graphics, cell size, DA1 last.
std::string graphics_queries();

struct TerminalAnswers {
    bool kitty = false;      // the kitty query was answered OK
    bool sixel = false;      // DA1 lists feature 4
    bool complete = false;   // the DA1 answer came: nothing more will come
    int cell_width_px = 0;   // from CSI 6 ; h ; w t, 0 when not answered
    int cell_height_px = 0;
    std::string other;       // bytes that were no answer (keys typed meanwhile)
};

// Reads the answers out of what the terminal sent after the queries.
TerminalAnswers read_answers(std::string_view bytes);

struct GraphicsChoice {
    GraphicsMode mode = GraphicsMode::text;
    int cell_width_px = 0;
    int cell_height_px = 0;
};

// The mode: the setting if given, else kitty before sixel when the terminal
// offers them, text otherwise; images only when the cell size is known
// (from the window size in pixels, or the answer).  A forced image mode
// without a known cell size takes 8 x 16 pixels.
GraphicsChoice choose_graphics(std::optional<GraphicsMode> setting, const TerminalAnswers& answers,
                               int window_cell_width_px, int window_cell_height_px);

}  // namespace zelbo
