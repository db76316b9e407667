/*
 * Runs one session on the given terminal: page colours, a cleared screen, then the screen flow
 * from the banner. ProgramEnd and FatalFailure are turned into an exit status here, and both
 * rejoin the normal path for the closing steps.
 */
#include "app/program.h"

#include "console/console.h"
#include "console/failure.h"
#include "design/antenna_design.h"
#include "dialogue/colour_roles.h"
#include "app/screen_flow.h"

namespace zelbo {

namespace {

// Closes the printer and file channels without delivering a half-written job.
void close_channels(Console& c) {
    c.printer = Channel{};
    c.file = Channel{};
}

void show_failure(Console& c, const FatalFailure& failure) {
    c.graphics = nullptr;
    set_colours(c, ColourRole::warning);
    show_text(c, "", LineEnd::yes);
    std::string text(failure_message(failure.failure));
    if (!failure.location.empty()) text += " in " + failure.location;
    show_text(c, text, LineEnd::yes);
    set_colours(c, ColourRole::page);
}

}  // namespace

int run_program(Terminal& terminal, const Settings& settings) {
    Console console(terminal, settings);
    AntennaDesign design;  // every field 0, both report flags 0
    int status = 0;
    try {
        set_colours(console, ColourRole::page);
        clear_screen(console);
        run_screen_flow(console, design, Step::banner);
    } catch (const ProgramEnd& end) {
        status = end.status;
    } catch (const FatalFailure& failure) {
        show_failure(console, failure);
        status = 1;
    }
    // An exception of another type skips these closing steps and goes to the caller.
    close_channels(console);
    console.graphics = nullptr;
    // Comes last because it takes the screen and cursor as they now stand, with any failure
    // message.
    terminal.finish(console.screen, console.cursor);
    return status;
}

}  // namespace zelbo
