// zelbo cutplan DESIGN [--format csv|json|svg|pdf|dxf] [-o FILE]
// [--ends round|square] [--paper a4|a3|letter]: the slot table, or the
// drawing of the slotted face(s) at 1:1.
#include <CLI/CLI.hpp>


#include "cli/commands.h"
#include "cli/design_options.h"
#include "cli/drawing_module.h"
#include "cli/output_writing.h"
#include "drawing/drawing_options.h"
#include "script/cut_plan_outputs.h"

namespace zelbo {

namespace {

enum class TableFormat { csv, json };

// Looks the text up in a table of named choices and returns the match; a text with no match ends
// in a UsageError that lists the table's names. --ends and --paper both go through it.
template <typename Choice, std::size_t N>
Choice option_choice(const std::array<ChoiceName<Choice>, N>& names, const char* option, const std::string& text) {
    if (const auto choice = choice_named(names, text)) return *choice;
    throw UsageError{std::string(option) + ": \"" + text + "\" is none of " + choice_list(names)};
}

}  // namespace

// Checks the options, then the design, then the slot count, and calls write_output last, so a
// refusal at any stage comes before the output is touched. An empty `drawing` means the table; a
// set one means the drawing module.
int cutplan_command(int argc, char** argv, const CommandEnvironment& env) {
    CLI::App app("The cut plan of a design: the slot table, or the slotted face(s) drawn at 1:1.", "zelbo cutplan");
    DesignOptionTexts texts;
    add_design_options(app, texts);
    std::string format_text = "csv";
    std::string ends_text = "round";
    std::string paper_text = "a4";
    std::string path;
    app.add_option("--format", format_text, "csv or json (the table), svg, pdf or dxf (the drawing); default csv")
        ->type_name("csv|json|svg|pdf|dxf");
    app.add_option("-o,--output", path, "write into FILE, whole or not at all (default, or -: standard output)")
        ->type_name("FILE")
        ->check(output_name_problem);
    app.add_option("--ends", ends_text, "slot ends drawn as half circles (an end mill) or square; default round")
        ->type_name("round|square");
    app.add_option("--paper", paper_text, "the PDF's paper; default a4")->type_name("a4|a3|letter");
    parse_arguments(app, argc, argv);

    DrawingOptions options;
    // Both are read before the format is looked at, so a wrong --paper is refused even with
    // --format csv, which draws nothing.
    options.ends = option_choice(slot_end_names, "--ends", ends_text);
    options.paper = option_choice(paper_size_names, "--paper", paper_text);
    std::optional<DrawingFormat> drawing;
    // Lowers A to Z alone, whatever the locale, so PDF is taken as pdf; later messages quote the
    // lowered text.
    for (char& c : format_text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (format_text != "csv" && format_text != "json") {
        drawing = choice_named(drawing_format_names, format_text);
        if (!drawing) throw UsageError{"--format: \"" + format_text + "\" is none of csv|json|svg|pdf|dxf"};
    }

    const DesignInputs in = design_inputs(texts);
    const EnteredDesign e = accepted_design(in);
    const SlotTable table = slot_table(e.design);
    if (table.slot_count < 1) {
        throw DesignRefused{RefusalText{"slots", "keine ganze Schlitzzahl: mindestens 1 Schlitz zum Schneiden"}};
    }
    if (!drawing) {
        write_output(path, format_text == "json" ? cut_plan_json(in, e, table) : cut_plan_csv(table), "-o");
        return status_done;
    }
    // An unset clock gives a default ClockReading, so that nothing empty is called.
    options.date = drawing_date(env.clock ? env.clock() : ClockReading{});
    std::optional<std::string> bytes;
    // The inner messages do not name the option, so each is thrown again with it in front. A
    // drawing too large becomes a UsageError, while an OutputFailure keeps its type.
    try {
        bytes = draw_through_module(env.executable, e.design, *drawing, options);
    } catch (const DrawingTooLarge& size) {
        throw UsageError{"--format " + format_text + ": " + drawing_too_large_text(size)};
    } catch (const UsageError& failure) {
        throw UsageError{"--format " + format_text + ": " + failure.message};
    } catch (const OutputFailure& failure) {
        throw OutputFailure{"--format " + format_text + ": " + failure.message};
    }
    // Nullopt stands for a module that was not found; one that was found but could not be loaded
    // has already thrown.
    if (!bytes) {
        throw UsageError{"--format " + format_text +
                         ": this build of zelbo has no drawing support (it was built without cairo and dxflib)"};
    }
    write_output(path, *bytes, "-o");
    return status_done;
}

}  // namespace zelbo
