// zelbo tune DESIGN [--quick] [--target-vswr S] [--max-runs N] [-o DIR]: the
// slots' length and offset corrected with the solver until the antenna is
// matched at f0 (python3 -m zelbo.fullwave.tune), its exit status handed on.
#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "cli/design_options.h"
#include "cli/fullwave_child.h"

namespace zelbo {

int tune_command(int argc, char** argv, const CommandEnvironment& env) {
    CLI::App app("The design's slots corrected with openEMS until the antenna is matched at f0.", "zelbo tune");
    DesignOptionTexts texts;
    add_design_options(app, texts);
    int threads = 0;
    bool quick = false;
    std::string dir;
    std::string target;
    int max_runs = 0;
    add_thread_option(app, threads, "threads of each simulation (default 3)");
    app.add_flag("--quick", quick, "the coarse, quick mesh");
    app.add_option("--target-vswr", target, "the VSWR at f0 to reach (default 1.2)")
        ->type_name("S")
        ->check(CLI::Range(1.0, 100.0));
    app.add_option("--max-runs", max_runs, "the most simulations (default 6)")->type_name("N")->check(CLI::Range(2, 1000));
    app.add_option("-o,--output", dir, "folder for the runs and the tuned design (default tune)")->type_name("DIR");
    FullwaveExtras extras;
    add_fullwave_extras(app, extras, false);
    parse_arguments(app, argc, argv);

    const DesignInputs in = design_inputs(texts);
    accepted_design(in);
    std::vector<std::string> extra = extra_arguments(extras);
    if (!target.empty()) {
        extra.emplace_back("--target-vswr");
        extra.push_back(target);
    }
    if (max_runs > 0) {
        extra.emplace_back("--max-runs");
        extra.push_back(std::to_string(max_runs));
    }
    return run_fullwave_child("zelbo.fullwave.tune", in, threads, quick, dir, extra, env);
}

}  // namespace zelbo
