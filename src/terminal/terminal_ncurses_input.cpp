// The real terminal's keyboard: raw bytes from the tty through the key
// decoder, with the Esc time-out, the signals and the window size changes
// seen in the same wait.
#include "terminal/terminal_ncurses_input.h"

#include <poll.h>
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

[[noreturn]] void hung_up() { throw ProgramEnd{128 + SIGHUP}; }

void take_events(NcursesState& s, const std::vector<KeyEvent>& events) {
    for (const auto& e : events) {
        if (e.refused) ::beep();
        else s.keys.push_back(e.key);
    }
}

void feed(NcursesState& s, std::string_view bytes) {
    std::vector<KeyEvent> events;
    decode_bytes(s.decoder, bytes, events);
    take_events(s, events);
    s.last_byte = Clock::now();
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
    hung_up();  // end of input or EIO: the terminal is gone
}

}  // namespace

void handle_pending_signals(NcursesState& s) {
    signalfd_siginfo info;
    bool resized = false;
    while (::read(s.signal_fd.get(), &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        const int sig = static_cast<int>(info.ssi_signo);
        if (sig == SIGWINCH) resized = true;
        else throw ProgramEnd{128 + sig};
    }
    if (resized) handle_resize(s);
}

GraphicsChoice probe_graphics(NcursesState& s, const NcursesOptions& options) {
    const std::optional<GraphicsMode> setting = options.graphics;
    winsize ws{};
    int cell_w = 0, cell_h = 0;
    if (::ioctl(s.out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        cell_w = ws.ws_xpixel / ws.ws_col;
        cell_h = ws.ws_ypixel / ws.ws_row;
    }
    TerminalAnswers answers;
    if (setting != GraphicsMode::text && may_ask_terminal(options.term_type, options.inside_tmux)) {
        write_all(s.out_fd, graphics_queries());
        std::string got;
        const auto deadline = Clock::now() + std::chrono::milliseconds(probe_timeout_ms);
        while (!answers.complete && Clock::now() < deadline) {
            pollfd p{s.in_fd, POLLIN, 0};
            if (::poll(&p, 1, ms_until(deadline)) > 0 && read_tty(s, got)) answers = read_answers(got);
        }
        feed(s, answers.other);
    }
    return choose_graphics(setting, answers, cell_w, cell_h);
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
        int wait = timeout_ms < 0 ? -1 : ms_until(deadline);
        const auto escape_end = s.last_byte + std::chrono::milliseconds(escape_timeout_ms);
        if (decoder_waiting(s.decoder)) wait = wait < 0 ? ms_until(escape_end) : std::min(wait, ms_until(escape_end));
        pollfd fds[2] = {{s.in_fd, POLLIN, 0}, {s.signal_fd.get(), POLLIN, 0}};
        const int ready = ::poll(fds, 2, wait);
        if (ready < 0 && errno != EINTR) hung_up();
        if (ready > 0 && (fds[1].revents & POLLIN)) handle_pending_signals(s);
        if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            std::string bytes;
            if (read_tty(s, bytes)) feed(s, bytes);
        }
        if (decoder_waiting(s.decoder) && Clock::now() >= s.last_byte + std::chrono::milliseconds(escape_timeout_ms)) {
            std::vector<KeyEvent> events;
            decode_timeout(s.decoder, events);
            take_events(s, events);
        }
        if (timeout_ms >= 0 && Clock::now() >= deadline && (s.keys.empty() || window_too_small())) return std::nullopt;
    }
}

}  // namespace zelbo
