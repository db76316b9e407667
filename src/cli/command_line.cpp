/*
 * Picks the subcommand named by the first argument, runs it and turns whatever it throws into one
 * line on standard error and an exit status. Subcommands share two helpers here: parse_arguments
 * turns the parser's exceptions into the program's own, and accepted_design throws when a design
 * is refused. Neither prints an error itself; that is left to the handlers in run_command_line, so
 * each failure is reported once.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <new>
#include <string_view>

#include "cli/commands.h"
#include "cli/output_writing.h"
#include "cli/usage_error.h"
#include "script/script_input_error.h"

namespace zelbo {

namespace {

// The message as one line that the terminal shows as it stands: text from
// the command line or a design file may hold control characters (an escape
// that sets the window title or clears the screen); each is shown as
// \u00XX, as TOML writes it, line ends as blanks.  C1 controls
// (U+0080-U+009F), which some terminals obey too, likewise.
std::string shown_line(const std::string& text) {
    std::string line;
    char code[8];
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        // At the last byte there is no successor; 0 lies outside the C1 range, so a lone 0xC2 is
        // copied as it stands.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
        if (ch == '\n' || ch == '\r') {
            line += ' ';
        } else if (ch < 0x20 || ch == 0x7F) {
            std::snprintf(code, sizeof code, "\\u%04X", ch);
            line += code;
        } else if (ch == 0xC2 && next >= 0x80 && next <= 0x9F) {
            std::snprintf(code, sizeof code, "\\u%04X", next);
            line += code;
            // Skips the second byte, which would otherwise be copied raw after its escape.
            ++i;
        } else {
            line += static_cast<char>(ch);
        }
    }
    return line;
}

void message_line(const std::string& text) {
    // The line end is added after the text is cleaned, since shown_line would turn it into a
    // blank.
    const std::string line = "zelbo: " + shown_line(text) + "\n";
    std::fputs(line.c_str(), stderr);
}

}  // namespace

EnteredDesign accepted_design(const DesignInputs& in) {
    EnteredDesign e = enter_design(in);
    // Callers never see a refused design, so they can use the result without checking it again.
    if (e.refusal) throw DesignRefused{refusal_text(e)};
    return e;
}

void parse_arguments(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CLI11 derives CallForHelp from ParseError, so this handler must come first, or asking
        // for help would end as a usage error. HelpShown then unwinds the subcommand before it
        // does any work, and run_command_line returns status_done.
        const std::string help = app.help();
        write_to_fd(1, help, "standard output");
        throw HelpShown{};
    } catch (const CLI::ParseError& e) {
        throw UsageError{e.what()};
    }
}

int run_command_line(int argc, char** argv, const CommandEnvironment& env) {
    // Without arguments the name is empty, matches no subcommand and ends as a usage error.
    const std::string_view command = argc > 1 ? argv[1] : "";
    try {
        // Dropping the program's name makes the subcommand's name its argv[0], which is where the
        // parser expects a name and not an option.
        if (command == "calc") return calc_command(argc - 1, argv + 1, env);
        if (command == "report") return report_command(argc - 1, argv + 1, env);
        if (command == "sweep") return sweep_command(argc - 1, argv + 1, env);
        if (command == "plot") return plot_command(argc - 1, argv + 1, env);
        if (command == "fullwave") return fullwave_command(argc - 1, argv + 1, env);
        if (command == "tune") return tune_command(argc - 1, argv + 1, env);
        if (command == "cutplan") return cutplan_command(argc - 1, argv + 1, env);
        if (command == "response") return response_command(argc - 1, argv + 1, env);
        if (command == "tolerance") return tolerance_command(argc - 1, argv + 1, env);
        if (command == "design") return design_command(argc - 1, argv + 1, env);
        const std::string what = command.starts_with("-") ? "unknown option" : "unknown command";
        throw UsageError{what + " \"" + std::string(command) +
                         "\" (usage: zelbo [--help | --version] or zelbo calc|report|sweep|plot|fullwave|tune|cutplan|response|tolerance DESIGN ... or zelbo design --from-report FILE)"};
    } catch (const HelpShown&) {
        return status_done;
    } catch (const UsageError& e) {
        message_line(e.message);
        return status_usage;
    } catch (const ScriptInputError& e) {
        // The prefix makes the message name the value as an option, as the user typed it.
        message_line(input_error_line(e, "--"));
        return status_usage;
    } catch (const DesignRefused& e) {
        message_line("--" + e.refusal.value_name + ": " + e.refusal.reason);
        return status_refused;
    } catch (const OutputFailure& e) {
        message_line(e.message);
        return status_output_failed;
    } catch (const std::bad_alloc&) {
        // The one boundary of every command: whatever goes wrong is one line
        // and status 1, never an abort.
        message_line(std::string(command) + ": out of memory");
        return status_output_failed;
    } catch (const std::exception& e) {
        // std::bad_alloc derives from std::exception, so its handler has to stay above this one to
        // keep its own wording.
        message_line(std::string(command) + ": " + e.what());
        return status_output_failed;
    } catch (...) {
        // Catches thrown types outside the std::exception family that have no handler above; they
        // carry no text that could be shown.
        message_line(std::string(command) + ": unexpected failure");
        return status_output_failed;
    }
}

}  // namespace zelbo
