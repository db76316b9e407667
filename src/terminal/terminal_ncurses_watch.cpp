// The watch over the end: an ending signal is taken at the next key wait,
// so that a report being written is finished first, and the end then
// restores the terminal.  A terminal that reads nothing (a frozen emulator,
// a stalled link) blocks every write to it, and with it both the way to the
// next wait and the end itself.  A thread of its own sees a signal that
// waits longer than end_grace_ms, or an end that does not come within it,
// and ends the program at once: the shell's modes and file flags given
// back, what the terminal has not read dropped, the page left as far as
// the terminal takes it, exit status 128 + the signal.
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include "terminal/terminal_ncurses_state.h"

namespace zelbo {

namespace {

using Clock = std::chrono::steady_clock;

// The ending signal that waits for the program to take it, or 0.
int pending_ending_signal() {
    sigset_t pending;
    if (sigpending(&pending) != 0) return 0;
    for (const int sig : ending_signals)
        if (sigismember(&pending, sig) == 1) return sig;
    return 0;
}

// Writes the bytes without waiting for a terminal that takes nothing: what
// it has not read is dropped to make room, for at most a moment (with the
// grace before it, the end comes within a second of the signal).
void write_without_waiting(int tty, std::string_view bytes) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(400);
    while (!bytes.empty() && Clock::now() < deadline) {
        tcflush(tty, TCOFLUSH);
        const ssize_t n = ::write(tty, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return;
        pollfd p{tty, POLLOUT, 0};
        ::poll(&p, 1, 20);
    }
}

[[noreturn]] void end_at_once(const NcursesState& s, int sig) {
    const TerminalBefore& b = s.before;
    // The program's own write, blocked in the kernel, would take every bit of
    // room that dropping the unread output makes: on the shared description
    // made non-blocking, it comes back as soon as it has filled the room once,
    // and what it writes after that goes to /dev/null (below).  The shell's
    // flags are given back at the very end.
    const int shared = ::fcntl(s.out_fd, F_DUPFD_CLOEXEC, 0);
    if (shared >= 0) {
        const int flags = ::fcntl(shared, F_GETFL);
        if (flags >= 0) ::fcntl(shared, F_SETFL, flags | O_NONBLOCK);
    }
    // A description of the terminal of its own, which never waits.
    const std::string path = "/proc/self/fd/" + std::to_string(s.out_fd);
    const int tty = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (tty >= 0) {
        if (b.have_modes) tcsetattr(tty, TCSANOW, &b.modes);
        // What the blocked writes still hold goes nowhere, so that nothing
        // of the page comes after the end.
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            if (s.out_file) ::dup3(null, fileno(s.out_file), O_CLOEXEC);
            ::dup3(null, s.out_fd, O_CLOEXEC);
        }
        write_without_waiting(tty, b.end_at_once);
    }
    if (b.in_flags >= 0) ::fcntl(s.in_fd, F_SETFL, b.in_flags);
    if (b.out_flags >= 0 && shared >= 0) ::fcntl(shared, F_SETFL, b.out_flags);
    ::_exit(128 + sig);
}

void watch(const NcursesState& s) {
    std::optional<Clock::time_point> deadline;
    bool look_again = false;
    for (;;) {
        int sig = s.ending_signal.load();
        if (sig == 0) sig = pending_ending_signal();
        if (sig != 0) {
            if (!deadline) deadline = Clock::now() + std::chrono::milliseconds(end_grace_ms);
            if (Clock::now() >= *deadline) end_at_once(s, sig);
        } else {
            deadline.reset();
        }
        // While a signal waits (or one may just have been taken), a look
        // every 50 ms; else a wait for the next signal, which makes the
        // signal descriptor readable.
        const bool soon = sig != 0 || look_again;
        pollfd fds[2] = {{s.watch_stop.get(), POLLIN, 0}, {s.signal_fd.get(), POLLIN, 0}};
        const int ready = ::poll(fds, soon ? 1 : 2, soon ? 50 : -1);
        if (ready < 0 && errno != EINTR) return;
        if (fds[0].revents != 0) return;
        look_again = !soon && (fds[1].revents & POLLIN) != 0;
    }
}

}  // namespace

void start_end_watch(NcursesState& s) {
    s.watch_stop.reset(::eventfd(0, EFD_CLOEXEC));
    if (!s.watch_stop.is_open()) throw std::runtime_error(std::string("eventfd: ") + std::strerror(errno));
    // The thread shares the blocked signals of the program.
    s.watcher = std::thread([&s] { watch(s); });
}

void stop_end_watch(NcursesState& s) {
    if (!s.watcher.joinable()) return;
    const std::uint64_t one = 1;
    while (::write(s.watch_stop.get(), &one, sizeof one) < 0 && errno == EINTR) {}
    s.watcher.join();
    s.watch_stop.reset();
}

}  // namespace zelbo
