// The real program on a pseudo-terminal, as a user meets it, side by side
// with its floor (a bare ncurses program doing the same terminal work,
// bench/floors/ncurses_floor.cpp) and dialog(1) where it is installed:
// - start to the complete banner, on a terminal that answers the graphics
//   queries at once and on one that does not answer;
// - one keystroke at a line prompt: the byte written, the program wakes,
//   decodes and echoes, until the echo has been read back; its CPU time and
//   the bytes the terminal gets;
// - zelbo calc as a whole process beside /bin/true and cat;
// - the plot from the last key of its range prompt to the last byte of the
//   picture, in each of the three ways a terminal can show it.
// Each figure is the median of 21 runs (keystrokes: of 200), printed with
// the ratios that matter.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "pty_session.h"

extern char** environ;

namespace zelbo::bench {
namespace {

using namespace std::chrono_literals;

constexpr int runs = 21;
constexpr int keystrokes = 200;
const std::string program = ZELBO_PROGRAM;
const std::string floor_program = ZELBO_NCURSES_FLOOR;

// Milliseconds from the start to the last byte of the first complete
// frame, whose last text is `marker` (graphics queries sent after the frame
// are not part of it); negative when it never came.
double start_to_first_frame(const std::vector<std::string>& argv, std::string_view marker, bool answers) {
    PtySession s = start_on_pty(argv, {}, answers);
    if (s.pid < 0) return -1;
    const bool seen = read_until(s, marker, 0, 5s);
    read_until_quiet(s, 30ms);
    const std::size_t frame_end = seen ? first_query(s, s.output.find(marker)) : 0;
    const double ms = seen ? milliseconds(arrival(s, frame_end - 1) - s.started) : -1;
    stop(s);
    return ms;
}

// The banner's texts, for dialog to show in a box of the same 80 x 25 cells
// (its button "<Return>", the R highlighted).
std::string banner_text() {
    return "\n\n\n\n\n"
           "          ██████████ ██████████ ███▒       ████████▄  ▄████████▄\n"
           "                ███▒ ███▒       ███▒       ███▒   ███ ███▒   ███\n"
           "               ███▒  ███▒       ███▒       ███▒   ███ ███▒   ███\n"
           "              ███▒   ████████▒  ███▒       ████████▀  ███▒   ███\n"
           "             ███▒    ███▒       ███▒       ███▒   ███ ███▒   ███\n"
           "            ███▒     ███▒       ███▒       ███▒   ███ ███▒   ███\n"
           "           ███▒      ███▒       ███▒       ███▒   ███ ███▒   ███\n"
           "          ██████████ ██████████ ██████████ ████████▀  ▀████████▀\n"
           "\n"
           "                            BERECHNUNG   EINER\n"
           "           H O H L L E I T E R  -  S C H L I T Z A N T E N N E\n"
           "\n"
           "mit: Rundum- oder Halbrund/Sektor- Strahlungsdiagramm in der Azimutebene,\n"
           "     lineare Horizontal-Polarisation, Bündelung in der Elevationsebene";
}

std::vector<std::string> dialog_banner() {
    return {"dialog", "--no-shadow", "--no-collapse", "--ok-label", "<Return>", "--msgbox", banner_text(), "25", "80"};
}

// One look at a tmux window: every cell with its colours, and the cursor.
std::string tmux_look(const std::string& server) {
    FILE* pipe = ::popen((server + " capture-pane -e -p -t 0 && " + server +
                          " display -p -t 0 '#{cursor_x},#{cursor_y}' 2>/dev/null")
                             .c_str(),
                         "r");
    std::string screen;
    char buffer[4096];
    for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) screen.append(buffer, n);
    if (pipe) ::pclose(pipe);
    return screen;
}

// What tmux shows of a program on an 80 x 25 xterm-256color window once
// `marker` is on the screen and two looks a little apart agree (at most 5 s).
std::string tmux_screen(const std::string& command, std::string_view marker) {
    const std::string server = "tmux -L zelbo-bench-" + std::to_string(::getpid()) + " -f /dev/null";
    if (std::system((server + " new-session -d -x 80 -y 25 -e TERM=xterm-256color '" + command + "'").c_str()) != 0)
        return {};
    std::string screen;
    const auto until = Clock::now() + 5s;
    while (Clock::now() < until) {
        screen = tmux_look(server);
        if (screen.find(marker) != std::string::npos) {
            std::this_thread::sleep_for(100ms);
            if (tmux_look(server) == screen) break;
        }
        std::this_thread::sleep_for(20ms);
    }
    static_cast<void>(std::system((server + " kill-server 2>/dev/null").c_str()));
    return screen;
}

// Start to the complete banner: the program on a terminal that answers its
// graphics queries at once and on one that does not, beside the floor (a
// bare ncurses program drawing the same screen, checked in tmux) and
// dialog showing the banner's text in an 80 x 25 box.
void BM_StartToBanner(benchmark::State& state) {
    const bool with_dialog = program_found("dialog");
    if (program_found("tmux")) {
        const std::string ours = tmux_screen(program, "<Return>");
        const std::string floor = tmux_screen(floor_program + " banner", "<Return>");
        if (ours.empty() || ours != floor) {
            state.SkipWithError("the ncurses floor does not show the program's banner");
            return;
        }
        state.counters["floor_same_screen"] = 1;
    }
    std::vector<double> silent, answering, floor, dialog;
    for (auto _ : state) {
        for (int run = 0; run < runs; ++run) {
            silent.push_back(start_to_first_frame({program}, "<Return>", false));
            answering.push_back(start_to_first_frame({program}, "<Return>", true));
            floor.push_back(start_to_first_frame({floor_program, "banner"}, "<Return>", false));
            if (with_dialog) dialog.push_back(start_to_first_frame(dialog_banner(), "eturn>", false));
        }
    }
    for (const auto* times : {&silent, &answering, &floor})
        for (const double ms : *times)
            if (ms < 0) state.SkipWithError("a banner did not come");
    const double f = median(floor);
    state.counters["silent_ms"] = median(silent);
    state.counters["answering_ms"] = median(answering);
    state.counters["floor_ms"] = f;
    state.counters["silent/floor"] = f > 0 ? median(silent) / f : 0;
    state.counters["answering/floor"] = f > 0 ? median(answering) / f : 0;
    if (with_dialog) {
        const double d = median(dialog);
        state.counters["dialog_ms"] = d;
        state.counters["silent/dialog"] = d > 0 ? median(silent) / d : 0;
    }
    state.SetLabel("start to complete 80 x 25 banner; goal silent/floor <= 1.05");
}
#ifdef ZELBO_SHARED_PROGRAM
// The program as built (its C libraries from their archives, when
// ZELBO_STATIC_C_LIBRARIES is on and they are installed) beside the same
// program with the shared libraries: whether the archives make the start
// measurably quicker.  Runs alternate, so that the machine's load falls on
// both alike.
void BM_StartToBanner_archives_beside_shared(benchmark::State& state) {
    std::vector<double> built, shared;
    for (auto _ : state) {
        // Three times the usual runs: the two differ by tenths of a
        // millisecond.
        for (int run = 0; run < 3 * runs; ++run) {
            built.push_back(start_to_first_frame({program}, "<Return>", true));
            shared.push_back(start_to_first_frame({ZELBO_SHARED_PROGRAM}, "<Return>", true));
        }
    }
    for (const double ms : built)
        if (ms < 0) state.SkipWithError("the banner did not come");
    for (const double ms : shared)
        if (ms < 0) state.SkipWithError("the banner did not come");
    state.counters["built_ms"] = median(built);
    state.counters["shared_ms"] = median(shared);
    state.counters["built/shared"] = median(shared) > 0 ? median(built) / median(shared) : 0;
}
BENCHMARK(BM_StartToBanner_archives_beside_shared)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

BENCHMARK(BM_StartToBanner)->Iterations(1)->Unit(benchmark::kMillisecond);

// CPU time of all threads of a process so far, in microseconds
// (/proc/PID/task/*/schedstat: nanoseconds on the CPU).
double cpu_us(pid_t pid) {
    double ns = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        double on_cpu = 0;
        if (in >> on_cpu) ns += on_cpu;
    }
    return ns / 1000;
}

struct KeystrokeFigures {
    double echo_us = -1;  // median, a digit written to its echo read back
    double cpu_us = 0;    // the process's CPU per key (digits and Backspace)
    double bytes = 0;     // bytes to the terminal per key
    std::string written;  // all of them
};

// A digit at a line prompt, then Backspace (untimed), `keystrokes` times.
KeystrokeFigures keystrokes_at_prompt(PtySession& s) {
    KeystrokeFigures f;
    std::vector<double> times;
    const double cpu_before = cpu_us(s.pid);
    const std::size_t bytes_before = s.output.size();
    for (int k = 0; k < keystrokes; ++k) {
        const std::size_t from = s.output.size();
        const Clock::time_point written = Clock::now();
        type_keys(s, "1");
        if (!read_until(s, "1", from, 2s)) return f;
        times.push_back(std::chrono::duration<double, std::micro>(s.last_byte - written).count());
        read_until_quiet(s, 3ms);
        type_keys(s, "\x7f");
        read_until_quiet(s, 5ms);
    }
    f.echo_us = median(times);
    f.cpu_us = (cpu_us(s.pid) - cpu_before) / (2.0 * keystrokes);
    f.bytes = static_cast<double>(s.output.size() - bytes_before) / (2.0 * keystrokes);
    f.written = s.output.substr(bytes_before);
    return f;
}

// The program at the first prompt of the entry page, the floor echoing
// digits after its banner, dialog's input box.
KeystrokeFigures keystrokes_of(const std::vector<std::string>& argv, std::string_view ready, bool past_banner) {
    KeystrokeFigures f;
    PtySession s = start_on_pty(argv, {}, true);
    if (read_until(s, ready, 0, 5s)) {
        read_until_quiet(s, 50ms);
        if (past_banner) {
            type_keys(s, "\r");
            read_until_quiet(s, 100ms);
        }
        f = keystrokes_at_prompt(s);
    }
    stop(s);
    return f;
}

void BM_KeystrokeEcho(benchmark::State& state) {
    const bool with_dialog = program_found("dialog");
    KeystrokeFigures zelbo, floor, dialog;
    for (auto _ : state) {
        zelbo = keystrokes_of({program}, "<Return>", true);
        floor = keystrokes_of({floor_program, "keys"}, "<Return>", true);
        if (with_dialog) dialog = keystrokes_of({"dialog", "--inputbox", "Name", "8", "40"}, "Name", false);
    }
    if (zelbo.echo_us < 0 || floor.echo_us < 0) {
        state.SkipWithError("no echo of the keys");
        return;
    }
    if (zelbo.written != floor.written) {
        state.SkipWithError("the floor wrote other bytes for the keys than the program");
        return;
    }
    state.counters["floor_same_bytes"] = 1;
    state.counters["zelbo_us"] = zelbo.echo_us;
    state.counters["floor_us"] = floor.echo_us;
    state.counters["zelbo/floor"] = zelbo.echo_us / floor.echo_us;
    state.counters["zelbo_cpu_us"] = zelbo.cpu_us;
    state.counters["floor_cpu_us"] = floor.cpu_us;
    state.counters["cpu/floor"] = floor.cpu_us > 0 ? zelbo.cpu_us / floor.cpu_us : 0;
    state.counters["zelbo_bytes"] = zelbo.bytes;
    state.counters["floor_bytes"] = floor.bytes;
    state.counters["bytes/floor"] = floor.bytes > 0 ? zelbo.bytes / floor.bytes : 0;
    if (with_dialog && dialog.echo_us > 0) {
        state.counters["dialog_us"] = dialog.echo_us;
        state.counters["zelbo/dialog"] = zelbo.echo_us / dialog.echo_us;
    }
    state.SetLabel("digit written to echo read back, CPU and bytes a key, at a line prompt");
}
BENCHMARK(BM_KeystrokeEcho)->Iterations(1)->Unit(benchmark::kMillisecond);

// A process run to its end with standard output into a pipe that is read
// whole: the microseconds (negative when it failed), and what it wrote.
double process_us(const std::vector<std::string>& argv, std::string& out) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const Clock::time_point start = Clock::now();
    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out.clear();
    char buffer[65536];
    for (ssize_t n; error == 0 && (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    if (error == 0) ::waitpid(pid, &status, 0);
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    return error == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? us : -1;
}

// `zelbo calc` of the worked design as a whole process, beside /bin/true
// (a process that does nothing) and cat writing the same bytes from a file.
void BM_CalcProcess(benchmark::State& state) {
    const std::vector<std::string> calc = {program,  "calc",        "--frequency", "10",        "--wall", "1.27",
                                           "--width", "25.4",       "--height",    "12.7",      "--bandwidth",
                                           "100",     "--pattern",  "H",           "--slots",   "16"};
    std::string result, same;
    if (process_us(calc, result) < 0 || result.empty()) {
        state.SkipWithError("zelbo calc failed");
        return;
    }
    char path[] = "/tmp/zelbo-bench-calc.XXXXXX";
    const int fd = ::mkstemp(path);
    const bool written = fd >= 0 && ::write(fd, result.data(), result.size()) == static_cast<ssize_t>(result.size());
    if (fd >= 0) ::close(fd);
    if (!written) {
        state.SkipWithError("no temporary file");
        return;
    }
    std::vector<double> zelbo, truth, cat;
    bool same_bytes = true;
    for (auto _ : state) {
        for (int run = 0; run < 201; ++run) {
            zelbo.push_back(process_us(calc, same));
            same_bytes = same_bytes && same == result;
            truth.push_back(process_us({"/bin/true"}, same));
            cat.push_back(process_us({"/bin/cat", path}, same));
            same_bytes = same_bytes && same == result;
        }
    }
    ::unlink(path);
    if (!same_bytes) {
        state.SkipWithError("a run wrote other bytes");
        return;
    }
    state.counters["calc_us"] = median(zelbo);
    state.counters["true_us"] = median(truth);
    state.counters["cat_us"] = median(cat);
    state.counters["calc/true"] = median(zelbo) / median(truth);
    state.counters["calc/cat"] = median(zelbo) / median(cat);
    state.SetLabel("zelbo calc of the worked design, start to end, 201 runs each");
}
BENCHMARK(BM_CalcProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

struct PlotFigures {
    double ms = -1;
    double bytes = 0;
};

// The worked 16-slot design entered, "G", and 21 plots with the default
// ranges: from the Enter of the depth prompt to the last byte of the plot.
PlotFigures plot_from_last_key(const std::string& mode, std::string_view marker) {
    PlotFigures f;
    PtySession s = start_on_pty({program}, {"ZELBO_GRAPHICS=" + mode}, true);
    if (!read_until(s, "<Return>", 0, 5s)) {
        stop(s);
        return f;
    }
    read_until_quiet(s, 50ms);
    type_keys(s, "\r");
    read_until_quiet(s, 100ms);
    for (const char* value : {"10", "1.27", "25.4", "12.7", "0", "1", "100", "H", "16"}) {
        type_keys(s, std::string(value) + "\r");
        read_until_quiet(s, 60ms);
    }
    type_keys(s, "J");
    read_until_quiet(s, 60ms);
    type_keys(s, "G");
    read_until_quiet(s, 60ms);
    std::vector<double> times, sizes;
    for (int run = 0; run < runs; ++run) {
        type_keys(s, "\r");  // the angle range: 180 degrees
        read_until_quiet(s, 30ms);
        const std::size_t from = s.output.size();
        const Clock::time_point last_key = Clock::now();
        type_keys(s, "\r");  // the depth: 40 dB
        const Clock::time_point last_byte = read_until_quiet(s, 50ms);
        if (s.output.find(marker, from) == std::string::npos) break;
        times.push_back(milliseconds(last_byte - last_key));
        sizes.push_back(static_cast<double>(s.output.size() - from));
        type_keys(s, "x");  // the plot menu
        read_until_quiet(s, 30ms);
        type_keys(s, "1");  // Neue Grafik
        read_until_quiet(s, 30ms);
    }
    stop(s);
    if (static_cast<int>(times.size()) == runs) {
        f.ms = median(times);
        f.bytes = median(sizes);
    }
    return f;
}

void BM_PlotFromLastKeyToLastByte(benchmark::State& state) {
    PlotFigures text, sixel, kitty;
    for (auto _ : state) {
        text = plot_from_last_key("text", "\xe2\xa0");  // braille dots
        sixel = plot_from_last_key("sixel", "\x1bP");
        kitty = plot_from_last_key("kitty", "\x1b_Ga=T");
    }
    if (text.ms < 0 || sixel.ms < 0 || kitty.ms < 0) state.SkipWithError("a plot did not come");
    state.counters["text_ms"] = text.ms;
    state.counters["sixel_ms"] = sixel.ms;
    state.counters["kitty_ms"] = kitty.ms;
    state.counters["text/sixel"] = sixel.ms > 0 ? text.ms / sixel.ms : 0;
    state.counters["text_bytes"] = text.bytes;
    state.counters["sixel_bytes"] = sixel.bytes;
    state.counters["kitty_bytes"] = kitty.bytes;
    state.SetLabel("the worked design, 180 degrees, 40 dB, 8 x 14 pixel cells");
}
BENCHMARK(BM_PlotFromLastKeyToLastByte)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelbo::bench
