// The real program on a pseudo-terminal, as a user meets it, side by side
// with dialog(1) where it is installed:
// - start to the complete banner, on a terminal that answers the graphics
//   queries at once and on one that does not answer;
// - one keystroke at a line prompt: the byte written, the program wakes,
//   decodes and echoes, until the echo has been read back;
// - the plot from the last key of its range prompt to the last byte of the
//   picture, in each of the three ways a terminal can show it.
// Each figure is the median of 21 runs (keystrokes: of 200), printed with
// the ratios that matter.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "pty_session.h"

namespace zelbo::bench {
namespace {

using namespace std::chrono_literals;

constexpr int runs = 21;
constexpr int keystrokes = 200;
const std::string program = ZELBO_PROGRAM;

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

void BM_StartToBanner(benchmark::State& state) {
    const bool with_dialog = program_found("dialog");
    std::vector<double> silent, answering, dialog;
    for (auto _ : state) {
        for (int run = 0; run < runs; ++run) {
            silent.push_back(start_to_first_frame({program}, "<Return>", false));
            answering.push_back(start_to_first_frame({program}, "<Return>", true));
            if (with_dialog)
                dialog.push_back(start_to_first_frame({"dialog", "--msgbox", "Hallo", "6", "30"}, "Hallo", false));
        }
    }
    for (const double ms : silent)
        if (ms < 0) state.SkipWithError("the banner did not come");
    for (const double ms : answering)
        if (ms < 0) state.SkipWithError("the banner did not come");
    state.counters["silent_ms"] = median(silent);
    state.counters["answering_ms"] = median(answering);
    if (with_dialog) {
        const double d = median(dialog);
        state.counters["dialog_ms"] = d;
        state.counters["silent/dialog"] = d > 0 ? median(silent) / d : 0;
        state.counters["answering/dialog"] = d > 0 ? median(answering) / d : 0;
    }
    state.SetLabel(with_dialog ? "start to complete banner; dialog --msgbox beside it"
                               : "start to complete banner (no dialog installed)");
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

// Median microseconds from writing one digit at a line prompt to reading
// its echo back; the digit is taken back (untimed) after each.
double keystroke_echo_us(PtySession& s) {
    std::vector<double> times;
    for (int k = 0; k < keystrokes; ++k) {
        const std::size_t from = s.output.size();
        const Clock::time_point written = Clock::now();
        type_keys(s, "1");
        if (!read_until(s, "1", from, 2s)) return -1;
        times.push_back(std::chrono::duration<double, std::micro>(s.last_byte - written).count());
        read_until_quiet(s, 3ms);
        type_keys(s, "\x7f");
        read_until_quiet(s, 5ms);
    }
    return median(times);
}

void BM_KeystrokeEcho(benchmark::State& state) {
    const bool with_dialog = program_found("dialog");
    double zelbo_us = -1, dialog_us = -1;
    for (auto _ : state) {
        PtySession s = start_on_pty({program}, {}, true);
        if (read_until(s, "<Return>", 0, 5s)) {
            read_until_quiet(s, 50ms);
            type_keys(s, "\r");  // to the first prompt of the entry page
            read_until_quiet(s, 100ms);
            zelbo_us = keystroke_echo_us(s);
        }
        stop(s);
        if (with_dialog) {
            PtySession d = start_on_pty({"dialog", "--inputbox", "Name", "8", "40"}, {}, false);
            if (read_until(d, "Name", 0, 5s)) {
                read_until_quiet(d, 100ms);
                dialog_us = keystroke_echo_us(d);
            }
            stop(d);
        }
    }
    if (zelbo_us < 0) state.SkipWithError("no echo of the keys");
    state.counters["zelbo_us"] = zelbo_us;
    if (with_dialog && dialog_us > 0) {
        state.counters["dialog_us"] = dialog_us;
        state.counters["zelbo/dialog"] = zelbo_us / dialog_us;
    }
    state.SetLabel("key written to echo read back, at a line prompt; dialog --inputbox beside it");
}
BENCHMARK(BM_KeystrokeEcho)->Iterations(1)->Unit(benchmark::kMillisecond);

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
