// zelbo design --from-report FILE [-o FILE]: the design file of the design a
// report was written for, with the values as the report prints them.
#include <CLI/CLI.hpp>

#include <fstream>

#include "cli/commands.h"
#include "cli/output_writing.h"
#include "cli/usage_error.h"
#include "script/design_file_text.h"

namespace zelbo {

int design_command(int argc, char** argv, const CommandEnvironment&) {
    CLI::App app("The design file of a design, taken up again from its report.", "zelbo design");
    std::string report_path;
    std::string path;
    app.add_option("--from-report", report_path,
                   "a report written by \"F\", \"D\" (a printer file) or zelbo report, in code page 437 or UTF-8")
        ->type_name("FILE")
        ->required();
    app.add_option("-o,--output", path, "write the design file into FILE, whole or not at all (- for standard output)")
        ->type_name("FILE");
    parse_arguments(app, argc, argv);

    const std::string where = "--from-report " + report_path;
    // A report is a page or two; nothing endless is read.
    constexpr std::size_t most_bytes = 1 << 20;
    std::ifstream file(report_path, std::ios::binary);
    if (!file) throw UsageError{where + ": the file cannot be opened for reading"};
    std::string bytes(most_bytes + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.bad()) throw UsageError{where + ": the file cannot be read"};
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > most_bytes) throw UsageError{where + ": more than 1 MiB, not a report"};
    const ReportReading reading = read_report(bytes);
    if (!reading.inputs) throw UsageError{where + ": not a report of ZELBO: " + reading.missing};
    write_output(path, design_file_text(*reading.inputs), "-o");
    return 0;
}

}  // namespace zelbo
