// ZELBO: design of horizontally polarised waveguide slot antennas.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "text/cp437.h"
#include "console/failure.h"
#include "terminal/terminal_ncurses.h"
#include "terminal/system_clock.h"
#include "app/program.h"
#include "app/environment.h"
#include "cli/command_line.h"
#include "cli/usage_error.h"

namespace {

using zelbo::status_usage;  // 2, as for the commands' bad usage

constexpr const char* help_text =
    "Aufruf: zelbo [--help | --version]\n"
    "        zelbo BEFEHL ENTWURF [OPTIONEN]\n"
    "usage:  zelbo [--help | --version]\n"
    "        zelbo COMMAND DESIGN [OPTIONS]\n"
    "\n"
    "Berechnung einer Hohlleiter-Schlitzantenne mit horizontaler Polarisation,\n"
    "im Dialog auf einem Textschirm von 80 x 25 Zeichen.\n"
    "Design of a horizontally polarised waveguide slot antenna, in a German\n"
    "full-screen dialogue on an 80 x 25 text screen.  Started without\n"
    "arguments, in a terminal.\n"
    "\n"
    "  --help      this text / dieser Text\n"
    "  --version   the version / die Version\n"
    "\n"
    "Commands for scripts / Befehle für Skripte (zelbo COMMAND --help):\n"
    "  calc      the 13 result lines, or --json every value of the design\n"
    "  report    the report of \"F\" (--printer: of \"D\"; --cp437; -o FILE)\n"
    "  sweep     --vary NAME=FROM:TO:STEP ...: a CSV (or --json) row per design\n"
    "  plot      the plot as PNG (-o FILE.png) or the pattern as CSV (--csv FILE)\n"
    "  fullwave  the full-wave simulation with openEMS (python3 -m zelbo.fullwave);\n"
    "            with --vary a study of many designs on a Dask cluster\n"
    "  cutplan   the slot table (CSV, JSON) or the 1:1 drawing (--format svg|pdf|dxf)\n"
    "  tune      the slots' length and offset corrected with openEMS\n"
    "  response  S11 of the antenna as cut over a band (circuit model; CSV, .s1p, PNG)\n"
    "  tolerance a Monte Carlo study of the workshop's tolerances (--length, --offset,\n"
    "            --position)\n"
    "DESIGN: --frequency GHZ --wall MM --width MM --height MM [--foil MM\n"
    "  --permittivity ER] --bandwidth MHZ --pattern R|H --slots N, or --design FILE\n"
    "  (TOML with the same names).  Exit status: 0 done, 1 output failed,\n"
    "  2 bad usage, 3 a design the dialogue refuses.\n"
    "\n"
    "Settings / Einstellungen:\n"
    "  ZELBO_PRINTER   device or file for the printed report (unset: lp)\n"
    "  ZELBO_GRAPHICS  kitty, sixel or text: how the pattern plot is shown\n"
    "  ZELBO_G.COL     colour file of the plot in the current directory\n"
    "\n"
    "See / siehe: man zelbo\n";

// The path of the running program, for the command line to find the Python
// package beside it.
std::string executable_path(const char* argv0) {
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : path.string();
}

// Writes the answer to --help or --version; a standard output that does not
// take it (a full disk, a closed pipe) is reported, with status 1.
int answer_on_stdout(std::string_view option, const char* text) {
    std::fputs(text, stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    const char* reason = std::strerror(errno);
    const std::string name(option);
    std::fprintf(stderr, "zelbo: %s: Ausgabe nicht möglich (%s)\nzelbo: %s: cannot write the output (%s)\n",
                 name.c_str(), reason, name.c_str(), reason);
    return 1;
}

// --help and --version answer at once; any other argument goes to the
// command line.  Returns the exit status, or -1 to go on with the dialogue.
int answer_arguments(int argc, char** argv, char** envp) {
    if (argc <= 1) return -1;
    const std::string_view argument = argv[1];
    if (argc == 2 && argument == "--help") return answer_on_stdout(argument, help_text);
    if (argc == 2 && argument == "--version") return answer_on_stdout(argument, "zelbo " ZELBO_VERSION "\n");
    const zelbo::CommandEnvironment env{envp, executable_path(argv[0]), zelbo::system_clock_reading,
                                        zelbo::settings_from_environment()};
    return zelbo::run_command_line(argc, argv, env);
}

// A printer whose reader went away and a file over the size limit (ulimit
// -f) must fail their write with EPIPE and EFBIG, which the printer and file
// paths show as their message on row 24, instead of ending the program with
// the terminal left raw.  The spooler gets both back at their default.
void ignore_write_signals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

int run_on_terminal() {
    ignore_write_signals();
    const zelbo::Settings settings = zelbo::settings_from_environment();
    zelbo::NcursesTerminal terminal(STDIN_FILENO, STDOUT_FILENO, zelbo::terminal_options(settings));
    return zelbo::run_program(terminal, settings);
}

}  // namespace

int main(int argc, char** argv, char** envp) {
    if (const int status = answer_arguments(argc, argv, envp); status >= 0) return status;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs(
            "zelbo: Standardeingabe und -ausgabe müssen ein Terminal sein\n"
            "zelbo: standard input and output must be a terminal\n",
            stderr);
        return status_usage;
    }
    // Every end unwinds through the terminal's destructor, which restores it.
    try {
        return run_on_terminal();
    } catch (const zelbo::UnusableTerminal& unusable) {
        std::fputs(zelbo::unusable_terminal_message(unusable).c_str(), stderr);
        return status_usage;
    } catch (const zelbo::ProgramEnd& end) {
        return end.status;
    } catch (const zelbo::FatalFailure& failure) {
        std::fprintf(stderr, "zelbo: %s %s\n", zelbo::cp437_to_utf8(zelbo::failure_message(failure.failure)).c_str(),
                     failure.location.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zelbo: %s\n", e.what());
        return 1;
    } catch (...) {
        std::fputs("zelbo: unerwarteter Fehler\n", stderr);
        return 1;
    }
}
