// What zelbo fullwave and zelbo tune hand on to the Python package besides
// the design: the studies' --vary and the cluster.
#pragma once

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "design/design_steps.h"

namespace CLI {
class App;
}

namespace zelbo {

struct FullwaveExtras {
    std::vector<std::string> vary;   // NAME=FROM:TO:STEP, read by the study
    int workers = 0;
    std::string scheduler;
    std::string retries;
    std::string simulator;
};

// --workers, --scheduler, --retries, --simulator, and --vary where
// `with_vary`.
void add_fullwave_extras(CLI::App& app, FullwaveExtras& extras, bool with_vary);

// The design values the --vary options name (the factors are no design
// values of the dialogue); throws UsageError for a --vary without a name.
std::vector<EnteredValue> varied_design_values(const FullwaveExtras& extras);

// The options again, for the Python package's command line.
std::vector<std::string> extra_arguments(const FullwaveExtras& extras);

// --threads N, from 1 to the cores the program may use.
void add_thread_option(CLI::App& app, int& threads, const char* help);

// Runs python3 -m MODULE with the design, the options and the extras, and
// hands on its exit status.
int run_fullwave_child(const char* module, const DesignInputs& in, int threads, bool quick, const std::string& dir,
                       const std::vector<std::string>& extra, const CommandEnvironment& env);

}  // namespace zelbo
