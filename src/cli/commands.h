// The subcommands of the command line, each run on its own arguments
// (argv[0] its name).  They throw UsageError, DesignRefused and
// OutputFailure; run_command_line turns them into the exit status.
#pragma once

#include "design/design_steps.h"
#include "cli/command_line.h"
#include "script/refusal_reason.h"

namespace CLI {
class App;
}

namespace zelbo {

struct DesignRefused {
    RefusalText refusal;
};

// The design entered in the dialogue's order with its checks; throws
// DesignRefused when the dialogue would not take it.
EnteredDesign accepted_design(const DesignInputs& in);

// Parses with CLI11; --help prints the command's help and throws
// HelpShown.  Throws UsageError for anything CLI11 refuses.
struct HelpShown {};
void parse_arguments(CLI::App& app, int argc, char** argv);

int calc_command(int argc, char** argv, const CommandEnvironment& env);
int report_command(int argc, char** argv, const CommandEnvironment& env);
int sweep_command(int argc, char** argv, const CommandEnvironment& env);
int plot_command(int argc, char** argv, const CommandEnvironment& env);
int fullwave_command(int argc, char** argv, const CommandEnvironment& env);
int design_command(int argc, char** argv, const CommandEnvironment& env);
int tune_command(int argc, char** argv, const CommandEnvironment& env);
int cutplan_command(int argc, char** argv, const CommandEnvironment& env);
int response_command(int argc, char** argv, const CommandEnvironment& env);
int tolerance_command(int argc, char** argv, const CommandEnvironment& env);

}  // namespace zelbo
