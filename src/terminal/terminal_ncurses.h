// The real terminal: ncursesw on a tty.
//
// Shows the text screen at the top left of the terminal (sending only the
// cells that changed), code page 437 as the matching Unicode characters and
// the 16 text colours in the classic palette; reads the keyboard as raw
// bytes through the key decoder; shows a notice instead of the page while
// the window is smaller than 80 x 25; draws the plot as a kitty or sixel
// image or as text cells.  The terminal is restored on every end: finish(),
// the destructor (also when an exception unwinds), and SIGTERM, SIGHUP,
// SIGINT, SIGQUIT, which make read_key throw ProgramEnd{128 + signal} (or,
// when the program cannot take them within a moment because the terminal
// reads nothing, end it at once).  The suspend key (Ctrl+Z) and SIGTSTP
// stop the program with the terminal given back; when it is continued the
// whole page comes back.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/terminal.h"
#include "terminal/terminal_graphics.h"
#include "terminal/terminal_type.h"

namespace zelbo {

struct NcursesOptions {
    std::string term_type;                 // the terminal type (the program passes TERM)
    std::optional<GraphicsMode> graphics;  // nullopt: ask the terminal
    bool inside_tmux = false;              // tmux answers the queries for itself: they are not sent
};

struct NcursesState;

class NcursesTerminal : public Terminal {
public:
    // in_fd and out_fd must be the same tty (or a pseudo-terminal's slave).
    // Throws UnusableTerminal, with the terminal untouched, when the program
    // cannot work on the terminal type.  The window size comes from the
    // terminal only (LINES and COLUMNS in the environment are ignored).
    NcursesTerminal(int in_fd, int out_fd, const NcursesOptions& options = {});
    ~NcursesTerminal() override;
    NcursesTerminal(const NcursesTerminal&) = delete;
    NcursesTerminal& operator=(const NcursesTerminal&) = delete;

    void present(const TextScreen& screen, Cursor cursor) override;
    void present_graphics(const GraphicsFrame& frame) override;
    std::optional<Key> read_key(int timeout_ms) override;
    void bell() override;
    ClockReading read_clock() override;
    void finish(const TextScreen& last, Cursor cursor) override;

    // How a plot would be shown now (waiting for the terminal's answers as
    // a plot does).
    GraphicsMode graphics_mode();

private:
    std::unique_ptr<NcursesState> state_;
};

}  // namespace zelbo
