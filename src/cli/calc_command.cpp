// zelbo calc DESIGN [--json]: the result screen's 13 lines, or every value
// of the design as one JSON object.
#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "cli/design_options.h"
#include "cli/output_writing.h"
#include "script/record_text.h"
#include "script/script_outputs.h"

namespace zelbo {

int calc_command(int argc, char** argv, const CommandEnvironment&) {
    CLI::App app("The result lines of a design, as the result screen shows them.", "zelbo calc");
    DesignOptionTexts texts;
    add_design_options(app, texts);
    bool json = false;
    app.add_flag("--json", json, "every entered and computed value as one JSON object");
    parse_arguments(app, argc, argv);

    const DesignInputs in = design_inputs(texts);
    const EnteredDesign e = accepted_design(in);
    std::string out;
    if (json) {
        append_json_design(out, in, e, nullptr);
        out += '\n';
    } else {
        for (const std::string& line : result_lines(e.design)) out += line + '\n';
    }
    write_output("", out, "");
    return 0;
}

}  // namespace zelbo
