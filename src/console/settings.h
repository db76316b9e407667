// What the program's surroundings choose, read once at start (app/) and
// handed to the screens and the terminal that need it.  Nothing below app/
// reads the environment or looks at the current directory of its own.
#pragma once

#include <optional>
#include <string>

namespace zelbo {

// How the plot is shown on the real terminal.
enum class GraphicsMode { text, sixel, kitty };

struct Settings {
    // Where "D" prints: a printer device or a file collecting the printouts
    // (ZELBO_PRINTER); empty: the system's print spooler.
    std::string printer_path;
    // The spooler command, looked up in PATH when it has no "/".
    std::string spooler_program = "lp";
    // How the plot is shown (ZELBO_GRAPHICS); nullopt: ask the terminal.
    std::optional<GraphicsMode> graphics;
    // The plot's colour file.
    std::string colour_file_path = "ZELBO_G.COL";
    // The folder in which a report file name typed without a leading "/"
    // is made; empty: the current directory.
    std::string report_folder;
    // The terminal type (TERM) and whether the program runs inside tmux
    // (TMUX set), which answers the graphics queries for itself.
    std::string term_type;
    bool inside_tmux = false;
};

}  // namespace zelbo
