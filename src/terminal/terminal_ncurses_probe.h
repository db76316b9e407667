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

// The queries, sent once: kitty graphics, cell size, DA1 last.
std::string graphics_queries();

struct TerminalAnswers {
    bool kitty = false;     // the kitty query was answered OK
    bool sixel = false;     // DA1 lists feature 4
    bool complete = false;  // the DA1 answer came: nothing more will come
    int cell_width_px = 0;  // from CSI 6 ; h ; w t, 0 when not answered
    int cell_height_px = 0;
};

// Adds what the answers among the bytes say (anything else among them is
// passed over: the key decoder has sorted out the keys).
void add_answers(TerminalAnswers& answers, std::string_view bytes);
TerminalAnswers read_answers(std::string_view bytes);

// A cell of the terminal that a plot image is drawn for: anything outside
// these sizes is not believed (a hostile or broken answer would make an
// image of gigabytes).
inline constexpr int min_cell_width_px = 4;
inline constexpr int max_cell_width_px = 64;
inline constexpr int min_cell_height_px = 6;
inline constexpr int max_cell_height_px = 128;
bool sane_cell_size(int width_px, int height_px);

struct GraphicsChoice {
    GraphicsMode mode = GraphicsMode::text;
    int cell_width_px = 0;
    int cell_height_px = 0;
};

// The mode: the setting if given, else kitty before sixel when the terminal
// offers them, text otherwise; images only when a sane cell size is known
// (from the window size in pixels, else the answer).  A forced image mode
// without one takes 8 x 16 pixels.
GraphicsChoice choose_graphics(std::optional<GraphicsMode> setting, const TerminalAnswers& answers,
                               int window_cell_width_px, int window_cell_height_px);

}  // namespace zelbo
