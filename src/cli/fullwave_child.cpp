/*
 * Declares the study and cluster options, then writes those that were given out again as arguments
 * for the Python package. The values pass between the two steps in FullwaveExtras, where an empty
 * text or a worker count of 0 means not given.
 */
#include "cli/fullwave_child.h"

#include <CLI/CLI.hpp>

#include "cli/design_options.h"
#include "design/entered_values.h"
#include "cli/usage_error.h"

namespace zelbo {

void add_fullwave_extras(CLI::App& app, FullwaveExtras& extras, bool with_vary) {
    // Without this option extras.vary stays empty, and so no study is passed on.
    if (with_vary)
        app.add_option("--vary", extras.vary,
                       "a study: vary a design value, length_factor or offset_factor, e.g. slots=4:8:2 "
                       "(the last --vary fastest), on a Dask cluster")
            ->type_name("NAME=FROM:TO:STEP");
    auto* workers = app.add_option("--workers", extras.workers,
                                   "simulations side by side on a local Dask cluster (default: as the cores allow)")
                        ->type_name("N")
                        ->check(CLI::PositiveNumber);
    // A running scheduler has its own workers, so the two options refuse each other.
    app.add_option("--scheduler", extras.scheduler, "a running Dask scheduler, e.g. tcp://127.0.0.1:8786")
        ->type_name("ADDRESS")
        ->excludes(workers);
    // Kept as text so that an explicit 0 differs from no option at all.
    app.add_option("--retries", extras.retries, "how often a design whose worker died runs again (default 2)")
        ->type_name("K")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--simulator", extras.simulator,
                   "the program run for each design in place of python3 -m zelbo.fullwave, with the same options")
        ->type_name("COMMAND");
}

std::vector<EnteredValue> varied_design_values(const FullwaveExtras& extras) {
    std::vector<EnteredValue> varied;
    for (const std::string& text : extras.vary) {
        const std::string name = text.substr(0, text.find('='));
        // Without "=" the name is the whole text, so the sizes match; "=4:8:2" gives an empty
        // name. From "slots=4:8:2" the name is slots.
        if (name.empty() || name.size() == text.size())
            throw UsageError{"--vary " + text + ": NAME=FROM:TO:STEP expected"};
        // A name outside the table, such as length_factor, is no error here; its text still goes
        // to the study.
        if (const EnteredValueRow* row = entered_value_named(name)) varied.push_back(row->value);
    }
    return varied;
}

std::vector<std::string> extra_arguments(const FullwaveExtras& extras) {
    std::vector<std::string> args;
    const auto pass = [&](const char* option, const std::string& value) {
        if (value.empty()) return;
        args.emplace_back(option);
        args.push_back(value);
    };
    // The order is kept, because the last --vary runs fastest.
    for (const std::string& v : extras.vary) pass("--vary", v);
    if (extras.workers > 0) pass("--workers", std::to_string(extras.workers));
    pass("--scheduler", extras.scheduler);
    pass("--retries", extras.retries);
    pass("--simulator", extras.simulator);
    return args;
}

}  // namespace zelbo
