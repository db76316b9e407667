// ZELBO for scripts: the subcommands calc, report, sweep, plot and fullwave,
// each taking the design as options and giving what the dialogue would
// show or write for it.
#pragma once

#include <string>

#include "console/settings.h"
#include "console/terminal.h"

namespace zelbo {

// What the program hands the command line from its surroundings.
struct CommandEnvironment {
    char** environment = nullptr;       // the program's environment, for a child process
    std::string executable;             // the path of the running program (for fullwave)
    ClockReading (*clock)() = nullptr;  // the date line of the report
    Settings settings;                  // the colour file of the plot
};

// Runs the command in argv[1] with its arguments and returns the exit
// status: 0 done, 1 an output that could not be written, 2 bad usage, 3 a
// design the dialogue would refuse (or the status of the fullwave run).
// Messages go to standard error, one line each, after "zelbo: ".  Every
// failure ends here: memory that cannot be had, a thread that cannot
// start or any other exception is one line and status 1.
int run_command_line(int argc, char** argv, const CommandEnvironment& env);

}  // namespace zelbo
