// ZELBO: design of horizontally polarised waveguide slot antennas.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "console/cp437.h"
#include "console/failure.h"
#include "console/terminal_ncurses.h"
#include "console/terminal_ncurses_probe.h"
#include "driver/program.h"

namespace {

// Exit statuses besides the program's own 0 and 1.
constexpr int status_usage = 2;

// The terminal object lives only inside this function. When run_program throws, the object is
// destroyed before a handler in main runs, so error text reaches stderr after the screen has been
// given back.
int run_on_terminal() {
    zelbo::NcursesOptions options;
    // getenv returns a null pointer when the variable is unset, and graphics_setting receives it
    // unchanged.
    options.graphics = zelbo::graphics_setting(std::getenv("ZELBO_GRAPHICS"));
    zelbo::NcursesTerminal terminal(STDIN_FILENO, STDOUT_FILENO, options);
    return zelbo::run_program(terminal);
}

}  // namespace

int main(int argc, char**) {
    if (argc > 1) {
        std::fputs("Aufruf: zelbo   (ohne Argumente)\nusage: zelbo   (no arguments)\n", stderr);
        return status_usage;
    }
    // Both ends are tested, since redirecting just one of them already takes away the keyboard or
    // the screen.
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs("zelbo: Standardeingabe und -ausgabe müssen ein Terminal sein\n"
                   "zelbo: standard input and output must be a terminal\n",
                   stderr);
        return status_usage;
    }
    // Every end unwinds through the terminal's destructor, which restores it.
    try {
        return run_on_terminal();
    } catch (const zelbo::ProgramEnd& end) {
        // Ends the process with the status carried by the exception and prints nothing.
        return end.status;
    } catch (const zelbo::FatalFailure& failure) {
        // The failure text is in CP437 and is converted to UTF-8 for stderr; the location is
        // printed as it stands.
        std::fprintf(stderr, "zelbo: %s %s\n", zelbo::cp437_to_utf8(zelbo::failure_message(failure.failure)).c_str(),
                     failure.location.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zelbo: %s\n", e.what());
        return 1;
    } catch (...) {
        std::fputs("zelbo: unerwarteter Fehler\n", stderr);
        return 1;
    }
}
