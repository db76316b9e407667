// zelbo sweep DESIGN --vary NAME=FROM:TO:STEP [--vary ...] [--json]: one
// row for every combination of the varied values, the last --vary fastest.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include "cli/commands.h"
#include "cli/design_options.h"
#include "cli/output_writing.h"
#include "script/record_text.h"
#include "cli/sweep_range.h"
#include "script/sweep_rows.h"

namespace zelbo {

namespace {

// The most rows one sweep writes.
constexpr double max_rows = 1e12;

}  // namespace

// Checks the ranges and the fixed design values first and only then writes, so a refused option
// leaves no partial table behind. Rows go out piece by piece, without the whole table being held
// in memory.
int sweep_command(int argc, char** argv, const CommandEnvironment&) {
    CLI::App app("A table of designs: every combination of the varied values, one row each.", "zelbo sweep");
    DesignOptionTexts texts;
    add_design_options(app, texts);
    std::vector<std::string> vary_texts;
    bool json = false;
    app.add_option("--vary", vary_texts, "vary a design value, e.g. slots=8:32:1 (the last --vary fastest)")
        ->type_name("NAME=FROM:TO:STEP")
        ->required();
    app.add_flag("--json", json, "JSON Lines instead of CSV");
    parse_arguments(app, argc, argv);

    std::vector<SweepRange> ranges;
    std::vector<EnteredValue> varied;
    // Counted in double because a product of many range sizes could overflow an integer. Ranges of
    // 25 and 10 values make 250 rows.
    double rows = 1;
    for (const std::string& t : vary_texts) {
        ranges.push_back(parse_sweep_range(t));
        // Compared with the earlier ranges before its own value is added, or each range would
        // clash with itself.
        for (const EnteredValue v : varied)
            if (v == ranges.back().value) throw UsageError{"--vary " + t + ": that value is varied twice"};
        varied.push_back(ranges.back().value);
        rows *= static_cast<double>(ranges.back().values.size());
    }
    if (rows > max_rows) throw UsageError{"--vary: more than a million million designs"};
    const DesignInputs base = design_inputs(texts, varied);

    // ranges is moved from here and must not be read afterwards.
    const Sweep sweep{base, std::move(ranges), json};
    std::string header;
    if (!json) append_csv_header(header);
    // With --json the header is empty, so no header bytes are written.
    write_to_fd(STDOUT_FILENO, header, "standard output");
    each_sweep_piece(sweep, [](const std::string& piece) { write_to_fd(STDOUT_FILENO, piece, "standard output"); });
    return 0;
}

}  // namespace zelbo
