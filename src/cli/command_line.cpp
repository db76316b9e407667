#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string_view>

#include "cli/commands.h"
#include "cli/output_writing.h"
#include "cli/usage_error.h"

namespace zelbo {

namespace {

void message_line(const std::string& text) {
    std::string line = "zelbo: " + text;
    for (char& ch : line)
        if (ch == '\n' || ch == '\r') ch = ' ';
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

}  // namespace

EnteredDesign accepted_design(const DesignInputs& in) {
    EnteredDesign e = enter_design(in);
    if (e.refusal) throw DesignRefused{refusal_text(e)};
    return e;
}

void parse_arguments(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        const std::string help = app.help();
        write_to_fd(1, help, "standard output");
        throw HelpShown{};
    } catch (const CLI::ParseError& e) {
        throw UsageError{e.what()};
    }
}

int run_command_line(int argc, char** argv, const CommandEnvironment& env) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    try {
        if (command == "calc") return calc_command(argc - 1, argv + 1, env);
        if (command == "report") return report_command(argc - 1, argv + 1, env);
        if (command == "sweep") return sweep_command(argc - 1, argv + 1, env);
        if (command == "plot") return plot_command(argc - 1, argv + 1, env);
        if (command == "fullwave") return fullwave_command(argc - 1, argv + 1, env);
        if (command == "tune") return tune_command(argc - 1, argv + 1, env);
        if (command == "cutplan") return cutplan_command(argc - 1, argv + 1, env);
        const std::string what = command.starts_with("-") ? "unknown option" : "unknown command";
        throw UsageError{what + " \"" + std::string(command) +
                         "\" (usage: zelbo [--help | --version] or zelbo calc|report|sweep|plot|fullwave|tune|cutplan DESIGN ...)"};
    } catch (const HelpShown&) {
        return status_done;
    } catch (const UsageError& e) {
        message_line(e.message);
        return status_usage;
    } catch (const DesignRefused& e) {
        message_line("--" + e.refusal.option + ": " + e.refusal.reason);
        return status_refused;
    } catch (const OutputFailure& e) {
        message_line(e.message);
        return status_output_failed;
    }
}

}  // namespace zelbo
