// zelbo report DESIGN [--printer] [--cp437] [-o FILE]: the report of "F" (or
// of "D"), in UTF-8 or in the exact bytes of code page 437.
#include <CLI/CLI.hpp>

#include "text/cp437.h"
#include "cli/commands.h"
#include "cli/design_options.h"
#include "cli/output_writing.h"
#include "script/script_outputs.h"

namespace zelbo {

int report_command(int argc, char** argv, const CommandEnvironment& env) {
    CLI::App app("The report of a design, as \"F\" writes it (or \"D\" prints it).", "zelbo report");
    DesignOptionTexts texts;
    add_design_options(app, texts);
    bool printer = false;
    bool cp437 = false;
    std::string path;
    app.add_flag("--printer", printer, "the printer's report (as \"D\") instead of the file's");
    app.add_flag("--cp437", cp437, "the bytes in code page 437, exactly as the dialogue writes them");
    app.add_option("-o,--output", path, "write the report into FILE, whole or not at all (- for standard output)")
        ->type_name("FILE")
        ->check(output_name_problem);
    parse_arguments(app, argc, argv);

    const EnteredDesign e = accepted_design(design_inputs(texts));
    const std::string bytes = report_bytes(e.design, printer ? ReportKind::printer : ReportKind::file, env.clock());
    write_output(path, cp437 ? bytes : cp437_to_utf8(bytes), "-o");
    return 0;
}

}  // namespace zelbo
