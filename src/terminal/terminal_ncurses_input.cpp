// The real terminal's keyboard: raw bytes from the tty through the key
// decoder, with the Esc time-out, the signals and the window size changes
// seen in the same wait.
#include "terminal/terminal_ncurses_input.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "console/failure.h"

#include <curses.h>

namespace zelbo {

namespace {

using Clock = std::chrono::steady_clock;

int ms_until(Clock::time_point t) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left + 1, 0, 1'000'000'000));
}

[[noreturn]] void end_by_signal(NcursesState& s, int sig) {
    s.ended_by_signal = true;
    s.signal_taken = sig;
    throw ProgramEnd{128 + sig};
}

[[noreturn]] void hung_up(NcursesState& s) { end_by_signal(s, SIGHUP); }

void take_events(NcursesState& s, const std::vector<KeyEvent>& events) {
    for (const auto& e : events) {
        // The suspend key stops the program's whole job, as it does in the
        // shell (the stop itself comes through the signal).
        if (s.suspend_byte >= 0 && e.key == char_key(static_cast<unsigned char>(s.suspend_byte)) && !e.refused)
            ::kill(0, SIGTSTP);
        else if (e.refused)
            ::beep();
        else
            s.keys.push_back(e.key);
    }
}

// Reads what the tty has; false when nothing was there.
bool read_tty(NcursesState& s, std::string& into) {
    char buffer[4096];
    const ssize_t n = ::read(s.in_fd, buffer, sizeof buffer);
    if (n > 0) {
        into.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
    hung_up(s);  // end of input or EIO: the terminal is gone
}

// The keys go to the queue, the answers to the graphics queries to the probe.
void feed(NcursesState& s, std::string_view bytes) {
    std::vector<KeyEvent> events;
    decode_bytes(s.decoder, bytes, Clock::now(), events);
    take_events(s, events);
    if (!s.decoder.answers.empty()) {
        add_answers(s.probe.answers, s.decoder.answers);
        s.decoder.answers.clear();
        update_graphics_choice(s);
    }
}

// Decides what waits in the decoder once its time-out has passed.
void decide_overdue(NcursesState& s) {
    const auto deadline = decoder_deadline(s.decoder);
    if (!deadline || Clock::now() < *deadline) return;
    std::vector<KeyEvent> events;
    decode_timeout(s.decoder, events);
    take_events(s, events);
}

// Waits for input, a signal or the deadline (nullopt: without limit) and
// takes what came.
void wait_for_input(NcursesState& s, std::optional<Clock::time_point> until) {
    int wait = until ? ms_until(*until) : -1;
    if (const auto escape_end = decoder_deadline(s.decoder))
        wait = wait < 0 ? ms_until(*escape_end) : std::min(wait, ms_until(*escape_end));
    pollfd fds[2] = {{s.in_fd, POLLIN, 0}, {s.signal_fd.get(), POLLIN, 0}};
    const int ready = ::poll(fds, 2, wait);
    if (ready < 0 && errno != EINTR) hung_up(s);
    if (ready > 0 && (fds[1].revents & POLLIN)) handle_pending_signals(s);
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
        std::string bytes;
        if (read_tty(s, bytes)) feed(s, bytes);
    }
    decide_overdue(s);
}

}  // namespace

void handle_pending_signals(NcursesState& s) {
    signalfd_siginfo info;
    bool resized = false;
    bool stopped = false;
    while (::read(s.signal_fd.get(), &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        const int sig = static_cast<int>(info.ssi_signo);
        if (sig == SIGWINCH)
            resized = true;
        else if (sig == SIGTSTP)
            stopped = true;
        else
            end_by_signal(s, sig);
    }
    if (stopped)
        suspend_program(s);  // redraws everything when continued
    else if (resized)
        handle_resize(s);
}

void read_window_cell_size(NcursesState& s) {
    winsize ws{};
    if (::ioctl(s.out_fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return;
    s.probe.window_cell_width_px = ws.ws_xpixel / ws.ws_col;
    s.probe.window_cell_height_px = ws.ws_ypixel / ws.ws_row;
}

void update_graphics_choice(NcursesState& s) {
    const GraphicsProbe& p = s.probe;
    s.graphics = choose_graphics(p.setting, p.answers, p.window_cell_width_px, p.window_cell_height_px);
}

void start_graphics_probe(NcursesState& s, const NcursesOptions& options) {
    s.probe.setting = options.graphics;
    s.probe.ask = options.graphics != GraphicsMode::text && may_ask_terminal(options.term_type, options.inside_tmux);
    read_window_cell_size(s);
    update_graphics_choice(s);
}

void send_graphics_queries(NcursesState& s) {
    if (!s.probe.ask || s.probe.sent) return;
    s.probe.sent = true;
    s.probe.sent_at = Clock::now();
    // A terminal that does not know a query may show it as text: that goes
    // to row 25, which the page never uses (the cursor and its attributes
    // saved and restored around it), and the next frame is drawn whole.
    write_all(s.out_fd,
              "\x1b"
              "7\x1b[25;1H" +
                  graphics_queries() +
                  "\x1b"
                  "8");
    s.physical_unknown = true;
}

void settle_graphics(NcursesState& s) {
    send_graphics_queries(s);
    if (s.probe.sent) {
        const auto deadline = s.probe.sent_at + std::chrono::milliseconds(probe_timeout_ms);
        while (!s.probe.answers.complete && Clock::now() < deadline) wait_for_input(s, deadline);
    }
    update_graphics_choice(s);
}

std::optional<Key> NcursesTerminal::read_key(int timeout_ms) {
    NcursesState& s = *state_;
    s.at_last_key = s.wanted;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
    for (;;) {
        if (!s.keys.empty() && !window_too_small()) {
            const Key key = s.keys.front();
            s.keys.pop_front();
            return key;
        }
        wait_for_input(s, timeout_ms < 0 ? std::nullopt : std::optional{deadline});
        if (timeout_ms >= 0 && Clock::now() >= deadline && (s.keys.empty() || window_too_small())) return std::nullopt;
    }
}

}  // namespace zelbo
