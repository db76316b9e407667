// The inside of the real terminal, shared by its drawing, its keyboard and
// its start and end.  Only the terminal_ncurses*.cpp files use it.
#pragma once

#include <signal.h>
#include <termios.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "console/file_descriptor.h"
#include "console/graphics_frame.h"
#include "console/write_all.h"
#include "terminal/key_decoder.h"
#include "terminal/terminal_ncurses.h"
#include "terminal/terminal_ncurses_probe.h"
#include "console/text_screen.h"

struct screen;  // ncurses' SCREEN

namespace zelbo {

// The signals that end the program.
inline constexpr std::array<int, 4> ending_signals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// The terminal as the program found it, given back at every end and while
// the program is suspended.
struct TerminalBefore {
    bool have_modes = false;
    termios modes{};       // the shell's terminal modes
    int in_flags = -1;     // the file status flags (O_NONBLOCK) of the
    int out_flags = -1;    // input and output; -1: unknown
    // What leaves the page when the program has to end at once: the
    // keyboard protocol given back, attributes off, the cursor shown, the
    // alternate screen left (from the terminal's description).
    std::string end_at_once;
};

enum class Showing { nothing, text, graphics, notice };

// What is known of the terminal's graphics.
struct GraphicsProbe {
    std::optional<GraphicsMode> setting;  // ZELBO_GRAPHICS
    bool ask = false;                     // the queries are to be sent
    bool sent = false;
    std::chrono::steady_clock::time_point sent_at{};
    TerminalAnswers answers;       // as far as they came
    int window_cell_width_px = 0;  // from the window size in pixels; 0: unknown
    int window_cell_height_px = 0;
};

struct NcursesState {
    int in_fd = -1;
    int out_fd = -1;
    std::FILE* in_file = nullptr;
    std::FILE* out_file = nullptr;
    ::screen* curses = nullptr;
    bool curses_ended = false;      // endwin done
    bool alternate_screen = false;  // the page runs on the terminal's alternate screen

    // Signals: blocked and read from signal_fd; the dispositions and the
    // mask before are restored at the end.
    FileDescriptor signal_fd;
    sigset_t old_mask{};
    std::array<struct sigaction, 6> old_actions{};

    // Colours: the terminal's number of each text colour, and the pair of
    // every text colour combination (fg * 8 + bg); -1 until first drawn, 0
    // without colours.
    int terminal_colours = 0;
    std::array<int, 16> text_colour_numbers{};
    std::array<int, 16 * 8> text_pairs{};
    std::array<unsigned, 16 * 8> text_attrs{};

    // What the program wants shown, and what the terminal shows.
    TextScreen wanted;
    Cursor wanted_cursor;
    bool wants_graphics = false;
    std::optional<GraphicsFrame> wanted_frame;  // set with wants_graphics; a plot image is large
    Showing showing = Showing::nothing;
    TextScreen shown;               // valid while showing == text
    bool physical_unknown = false;  // raw bytes went past ncurses: redraw all
    bool image_placed = false;      // a kitty image to delete

    // How the plot is shown: chosen again from the probe whenever something
    // it depends on comes in.
    GraphicsProbe probe;
    GraphicsChoice graphics;

    // What the operator saw when the last key was asked for.
    TextScreen at_last_key;

    // Keyboard.
    KeyDecoder decoder;
    std::deque<Key> keys;

    // A signal (or the terminal hanging up) ended the program.
    bool ended_by_signal = false;

    TerminalBefore before;
    // The byte of the suspend key (the shell's stty susp, mostly Ctrl+Z);
    // -1 when the shell has none.
    int suspend_byte = -1;

    // The signal that ended the program (0: none).
    int signal_taken = 0;
    // The watch over the end: the signal whose end has begun (0: none),
    // and the thread that ends the program at once when a signal is not
    // taken or its end does not come within end_grace_ms (the output to a
    // terminal that reads nothing blocks).  watch_stop ends the thread.
    std::atomic<int> ending_signal{0};
    FileDescriptor watch_stop;
    std::thread watcher;
};

// How long an ending signal may wait for the program to take it and end.
inline constexpr int end_grace_ms = 400;

// Job control (terminal_ncurses.cpp): the terminal given back as at the end,
// the program stopped; when it is continued, the terminal taken again and
// the whole page (or the plot) drawn anew.
void suspend_program(NcursesState& s);

// The watch over the end (terminal_ncurses_watch.cpp).
void start_end_watch(NcursesState& s);
void stop_end_watch(NcursesState& s);

// Drawing (terminal_ncurses_draw.cpp).
void setup_colours(NcursesState& s);
bool window_too_small();
void refresh_display(NcursesState& s);
void handle_resize(NcursesState& s);
void remove_image(NcursesState& s);

// The graphics choice (terminal_ncurses_input.cpp): the cell size from the
// window size in pixels, and the mode from everything the probe knows.
void read_window_cell_size(NcursesState& s);
void update_graphics_choice(NcursesState& s);

}  // namespace zelbo
