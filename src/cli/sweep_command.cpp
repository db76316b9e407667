// zelbo sweep DESIGN --vary NAME=FROM:TO:STEP|NAME=A,B,C [--vary ...]
// [--columns A,B,C] [--max-rows N] [--json]: one row for every combination
// of the varied values, the last --vary fastest, written as it is made.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

#include "cli/commands.h"
#include "cli/design_options.h"
#include "cli/output_writing.h"
#include "script/record_text.h"
#include "script/row_columns.h"
#include "cli/sweep_range.h"
#include "script/sweep_rows.h"

namespace zelbo {

namespace {

// The most rows a sweep writes unless --max-rows allows more: a mistyped
// step should not fill a disk.
constexpr std::uint64_t default_max_rows = 100'000'000;

}  // namespace

int sweep_command(int argc, char** argv, const CommandEnvironment&) {
    CLI::App app("A table of designs: every combination of the varied values, one row each.", "zelbo sweep");
    DesignOptionTexts texts;
    add_design_options(app, texts);
    std::vector<std::string> vary_texts;
    bool json = false;
    std::optional<std::string> columns_text;
    std::optional<long long> max_rows;
    app.add_option("--vary", vary_texts,
                   "vary a design value: slots=8:32:1, slots=8,16,32 or pattern=R,H (the last --vary fastest)")
        ->type_name("NAME=FROM:TO:STEP|NAME=A,B,C")
        ->required();
    app.add_option("--columns", columns_text, "only these columns, in this order (names as in the header)")
        ->type_name("A,B,C");
    app.add_option("--max-rows", max_rows, "allow a sweep of up to N rows (default 100000000)")->type_name("N");
    app.add_flag("--json", json, "JSON Lines instead of CSV");
    parse_arguments(app, argc, argv);

    std::vector<SweepRange> ranges;
    std::vector<EnteredValue> varied;
    for (const std::string& t : vary_texts) {
        ranges.push_back(parse_sweep_range(t));
        for (const EnteredValue v : varied)
            if (v == ranges.back().value) throw UsageError{"--vary " + t + ": that value is varied twice"};
        varied.push_back(ranges.back().value);
    }
    RowColumns columns = all_row_columns(json);
    if (columns_text) {
        try {
            columns = chosen_row_columns(*columns_text, json);
        } catch (const std::invalid_argument& e) {
            throw UsageError{e.what()};
        }
    }
    const DesignInputs base = design_inputs(texts, varied);

    const Sweep sweep{base, std::move(ranges), json, std::move(columns)};
    const std::uint64_t rows = sweep_row_count(sweep);
    if (max_rows && *max_rows < 1) throw UsageError{"--max-rows: a whole number from 1, not " + std::to_string(*max_rows)};
    const std::uint64_t allowed = max_rows ? static_cast<std::uint64_t>(*max_rows) : default_max_rows;
    if (rows > allowed) {
        const std::string count = rows == std::numeric_limits<std::uint64_t>::max() ? "more than 2^64"
                                                                                   : std::to_string(rows);
        throw UsageError{"--vary: " + count + " rows, more than " + std::to_string(allowed) +
                         (max_rows ? " (--max-rows)" : " (allow more with --max-rows N)")};
    }
    std::string header;
    if (!json) append_csv_header(header, sweep.columns);
    write_to_fd(STDOUT_FILENO, header, "standard output");
    each_sweep_piece(sweep, [](const std::string& piece) { write_to_fd(STDOUT_FILENO, piece, "standard output"); });
    return 0;
}

}  // namespace zelbo
