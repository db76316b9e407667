/*
 * Turns environment variables into the run's settings and passes on those the ncurses terminal
 * needs.
 */
#include "app/environment.h"

#include <cstdlib>

#include "terminal/terminal_ncurses_probe.h"

namespace zelbo {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    // getenv returns null for an unset name, which must not reach std::string; unset and empty
    // therefore read alike.
    return value ? value : "";
}

}  // namespace

Settings settings_from_environment() {
    Settings s;
    s.printer_path = variable("ZELBO_PRINTER");
    s.graphics = graphics_setting(std::getenv("ZELBO_GRAPHICS"));
    s.term_type = variable("TERM");
    s.inside_tmux = !variable("TMUX").empty();
    return s;
}

NcursesOptions terminal_options(const Settings& settings) {
    NcursesOptions options;
    options.term_type = settings.term_type;
    options.graphics = settings.graphics;
    options.inside_tmux = settings.inside_tmux;
    return options;
}

}  // namespace zelbo
