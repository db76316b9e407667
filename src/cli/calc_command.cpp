// zelbo calc DESIGN [--json]: the result screen's 13 lines, or every value
// of the design as one JSON object.
#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "cli/design_options.h"
#include "cli/output_writing.h"
#include "script/design_file_text.h"
#include "script/record_text.h"
#include "script/refusal_record.h"
#include "script/script_outputs.h"

namespace zelbo {

int calc_command(int argc, char** argv, const CommandEnvironment&) {
    CLI::App app("The result lines of a design, as the result screen shows them.", "zelbo calc");
    DesignOptionTexts texts;
    add_design_options(app, texts);
    bool json = false;
    bool toml = false;
    app.add_flag("--json", json, "every entered and computed value as one JSON object");
    app.add_flag("--toml", toml, "the design file of the entered values (for --design)")->excludes("--json");
    parse_arguments(app, argc, argv);

    const DesignInputs in = design_inputs(texts);
    // A refused design as JSON: the refusal on standard output, and the
    // usual line and status after it.
    if (json) {
        const EnteredDesign refused = enter_design(in);
        if (refused.refusal) {
            std::string out;
            append_json_refusal(out, refused, refusal_text(refused));
            out += '\n';
            write_output("", out, "");
        }
    }
    const EnteredDesign e = accepted_design(in);
    std::string out;
    if (toml) {
        out = design_file_text(in);
    } else if (json) {
        append_json_design(out, in, e, nullptr);
        out += '\n';
    } else {
        for (const std::string& line : result_lines(e.design)) out += line + '\n';
    }
    write_output("", out, "");
    return 0;
}

}  // namespace zelbo
