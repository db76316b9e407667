// A typed line at a line prompt on the real terminal: 500 keys through the
// ncurses backend on a pseudo-terminal, from the bytes the keyboard sends to
// the bytes the screen gets.  Reports the CPU time per key of the program's
// thread and the bytes sent to the terminal per key.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "console/console.h"
#include "text/cp437.h"
#include "terminal/terminal_ncurses.h"
#include "console/line_entry.h"

namespace zelbo {
namespace {

constexpr int keys_per_line = 500;

// The bytes of 499 keys and Enter: letters typed, moved over, deleted, so
// that the entry grows to about 150 characters over three rows.
std::string typed_line() {
    const std::string left = "\x1b[D", end = "\x1bOF", del = "\x1b[3~", backspace = "\x7f", ctrl_left = "\x1b[1;5D";
    std::string bytes;
    int keys = 0;
    for (int round = 0; keys < keys_per_line - 1; ++round) {
        const std::string pattern[] = {"a",      "b", "c", "d", "e", left, left, del, round % 2 ? ctrl_left : end,
                                       backspace};
        for (const auto& k : pattern) {
            if (keys == keys_per_line - 1) break;
            bytes += k;
            ++keys;
        }
    }
    return bytes + "\r";
}

// The master side of the pseudo-terminal, read by a thread that counts.
struct Screen {
    int master = -1;
    std::atomic<long> bytes{0};
    std::atomic<bool> stop{false};
    std::thread reader;

    void start() {
        reader = std::thread([this] {
            char buffer[8192];
            while (!stop) {
                pollfd p{master, POLLIN, 0};
                if (poll(&p, 1, 5) <= 0) continue;
                const ssize_t n = read(master, buffer, sizeof buffer);
                if (n > 0) bytes += n;
            }
        });
    }
    // Waits until everything written so far has been read.
    void settle() {
        long before = bytes;
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (bytes == before) return;
            before = bytes;
        }
    }
    ~Screen() {
        stop = true;
        if (reader.joinable()) reader.join();
    }
};

void BM_LinePromptOnRealTerminal(benchmark::State& state) {
    int master = -1, slave = -1;
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    {
        NcursesTerminal terminal(slave, slave, NcursesOptions{"xterm-256color", GraphicsMode::text});
        Screen screen;
        screen.master = master;
        screen.start();
        Console console(terminal);
        set_colours(console, 1, 7);
        clear_screen(console);
        present(console);
        screen.settle();

        const std::string line = typed_line();
        const long bytes_at_start = screen.bytes;
        long keys = 0;
        for (auto _ : state) {
            state.PauseTiming();
            clear_screen(console);
            move_cursor(console, 10, 1);
            if (write(master, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
                state.SkipWithError("keys not written");
                break;
            }
            state.ResumeTiming();
            benchmark::DoNotOptimize(ask_text(console, " Name der Datei ...................................."_cp));
            keys += keys_per_line;
        }
        screen.settle();
        const long bytes = screen.bytes - bytes_at_start;
        state.counters["cpu_per_key"] =
            benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["bytes_per_key"] = keys ? static_cast<double>(bytes) / static_cast<double>(keys) : 0.0;
    }
    close(slave);
    close(master);
}
BENCHMARK(BM_LinePromptOnRealTerminal)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelbo
