// The real terminal's start and end, and the operations that need no loop.
#include "terminal/terminal_ncurses.h"
#include "terminal/system_clock.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "terminal/terminal_ncurses_end_text.h"
#include "terminal/terminal_ncurses_input.h"
#include "terminal/terminal_ncurses_state.h"

#include <curses.h>

namespace zelbo {

namespace {

// The kitty keyboard protocol (kitty, foot, WezTerm, Ghostty, Alacritty)
// turns Ctrl+C into "c" and sends key releases as keys.  The program never
// asks for it, but a program before it may have left it on: for the time
// the page runs it is pushed off, and the terminal's own state is popped
// back at every end (the alternate screen has a stack of its own, so both
// happen on it).  Other terminals ignore both sequences.
constexpr std::string_view keyboard_protocol_off = "\x1b[>0u";
constexpr std::string_view keyboard_protocol_back = "\x1b[<u";

// The signals whose handling changes while the terminal is in use: the
// ending ones and SIGWINCH are blocked and read from a signalfd; ncurses
// puts its own handlers on some of these, which are undone at the end.
constexpr std::array<int, 6> touched_signals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH, SIGTSTP};

std::string terminal_string(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    return s;
}

// The terminal as the program found it; a tty left non-blocking by an
// earlier program is made blocking for the time the program runs (else
// ncurses' writes to a terminal that stops reading loop on EAGAIN).
void take_terminal(NcursesState& s) {
    TerminalBefore& b = s.before;
    b.have_modes = tcgetattr(s.out_fd, &b.modes) == 0;
    if (b.have_modes && (b.modes.c_lflag & ISIG) != 0 && b.modes.c_cc[VSUSP] != _POSIX_VDISABLE)
        s.suspend_byte = b.modes.c_cc[VSUSP];
    b.in_flags = ::fcntl(s.in_fd, F_GETFL);
    b.out_flags = ::fcntl(s.out_fd, F_GETFL);
    if (b.in_flags >= 0 && (b.in_flags & O_NONBLOCK)) ::fcntl(s.in_fd, F_SETFL, b.in_flags & ~O_NONBLOCK);
    if (b.out_flags >= 0 && (b.out_flags & O_NONBLOCK)) ::fcntl(s.out_fd, F_SETFL, b.out_flags & ~O_NONBLOCK);
}

void give_back_file_flags(const NcursesState& s) {
    if (s.before.in_flags >= 0) ::fcntl(s.in_fd, F_SETFL, s.before.in_flags);
    if (s.before.out_flags >= 0) ::fcntl(s.out_fd, F_SETFL, s.before.out_flags);
}

void take_file_flags_again(const NcursesState& s) {
    if (s.before.in_flags >= 0) ::fcntl(s.in_fd, F_SETFL, s.before.in_flags & ~O_NONBLOCK);
    if (s.before.out_flags >= 0) ::fcntl(s.out_fd, F_SETFL, s.before.out_flags & ~O_NONBLOCK);
}

// A screen that ncurses has never ended and resumed sends each cursor
// movement of an update in a write of its own (dozens for the banner);
// ended and resumed once it sends a whole frame in one or two writes.  The
// end and the resumption would show on the terminal as the alternate screen
// left and entered again (the shell's page between them), so they go into a
// pipe; of what they wrote, the resumption's part (the alternate screen,
// the scroll region, the attributes, the cleared page) goes to the terminal
// with the first frame.  Their mode changes fail on the pipe and change
// nothing; the program's modes are set after this.
std::string end_and_resume_unseen(NcursesState& s) {
    const int fd = fileno(s.out_file);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return {};  // the slower frames, nothing worse
    FileDescriptor pipe_in(ends[0]), pipe_out(ends[1]);
    FileDescriptor terminal(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (!terminal.is_open() || ::dup3(pipe_out.get(), fd, O_CLOEXEC) < 0) return {};
    const auto drain = [&pipe_in] {
        std::string bytes;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(pipe_in.get(), buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(n));
        return bytes;
    };
    endwin();
    drain();
    doupdate();
    std::string resumed = drain();
    if (::dup3(terminal.get(), fd, O_CLOEXEC) < 0)
        throw std::runtime_error(std::string("tty: ") + std::strerror(errno));
    return resumed;
}

// The terminal shows UTF-8; the character type must say so even when the
// environment names no UTF-8 locale (numbers keep the "C" locale).
void use_utf8_characters() {
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

void take_signals(NcursesState& s) {
    for (std::size_t i = 0; i < touched_signals.size(); ++i) sigaction(touched_signals[i], nullptr, &s.old_actions[i]);
    sigset_t set;
    sigemptyset(&set);
    for (const int sig : ending_signals) sigaddset(&set, sig);
    sigaddset(&set, SIGWINCH);
    sigaddset(&set, SIGTSTP);
    pthread_sigmask(SIG_BLOCK, &set, &s.old_mask);
    s.signal_fd.reset(signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC));
    if (!s.signal_fd.is_open()) {
        pthread_sigmask(SIG_SETMASK, &s.old_mask, nullptr);
        throw std::runtime_error(std::string("signalfd: ") + std::strerror(errno));
    }
}

void give_back_signals(NcursesState& s) {
    if (!s.signal_fd.is_open()) return;
    // Signals that came during the end are dropped rather than delivered to
    // handlers that no longer have a terminal.
    signalfd_siginfo info;
    while (::read(s.signal_fd.get(), &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {}
    s.signal_fd.reset();
    for (std::size_t i = 0; i < touched_signals.size(); ++i) sigaction(touched_signals[i], &s.old_actions[i], nullptr);
    pthread_sigmask(SIG_SETMASK, &s.old_mask, nullptr);
}

void end_curses(NcursesState& s) {
    if (!s.curses || s.curses_ended) return;
    remove_image(s);
    write_all(s.out_fd, keyboard_protocol_back);
    endwin();
    s.curses_ended = true;
}

void release(NcursesState& s) {
    if (s.signal_taken != 0) s.ending_signal = s.signal_taken;
    end_curses(s);
    give_back_file_flags(s);
    stop_end_watch(s);
    if (s.curses) {
        delscreen(s.curses);
        s.curses = nullptr;
    }
    if (s.in_file) std::fclose(s.in_file);
    if (s.out_file) std::fclose(s.out_file);
    s.in_file = s.out_file = nullptr;
    give_back_signals(s);
}

void open_curses(NcursesState& s, const std::string& term_type) {
    // ncurses gets duplicates of its own, closed on exec like every
    // descriptor of the program, so that no program started from here (the
    // print spooler) holds the terminal.
    s.in_file = ::fdopen(::fcntl(s.in_fd, F_DUPFD_CLOEXEC, 0), "r");
    s.out_file = ::fdopen(::fcntl(s.out_fd, F_DUPFD_CLOEXEC, 0), "w");
    if (!s.in_file || !s.out_file) throw std::runtime_error(std::string("tty: ") + std::strerror(errno));
    // The window size from the terminal only: LINES and COLUMNS left in the
    // environment by a shell of another window would be wrong.
    use_env(FALSE);
    use_tioctl(TRUE);
    s.curses = newterm(term_type.c_str(), s.out_file, s.in_file);
    if (!s.curses) throw UnusableTerminal{UnusableTerminal::Reason::unknown, term_type};
    set_term(s.curses);
    // ncurses' own stop on SIGTSTP would redraw only the text; the program
    // takes the signal itself (suspend_program).
    struct sigaction default_stop {};
    default_stop.sa_handler = SIG_DFL;
    sigemptyset(&default_stop.sa_mask);
    sigaction(SIGTSTP, &default_stop, nullptr);
    const std::string leave_alternate = terminal_string("rmcup");
    s.alternate_screen = !leave_alternate.empty();
    s.before.end_at_once =
        std::string(keyboard_protocol_back) + terminal_string("sgr0") + terminal_string("cnorm") + leave_alternate;
    // Before the colours and before anything is shown.
    write_all(s.out_fd, end_and_resume_unseen(s) + std::string(keyboard_protocol_off));
    // Raw bytes, no echo, no signals from keys (Ctrl+C is a key), CR stays CR.
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);  // the key decoder reads the sequences
    scrollok(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    typeahead(-1);  // updates are never cut short by waiting keys
    setup_colours(s);
}

}  // namespace

NcursesTerminal::NcursesTerminal(int in_fd, int out_fd, const NcursesOptions& options)
    : state_(std::make_unique<NcursesState>()) {
    NcursesState& s = *state_;
    s.in_fd = in_fd;
    s.out_fd = out_fd;
    if (auto unusable = check_terminal_type(options.term_type, out_fd)) throw *unusable;
    use_utf8_characters();
    take_signals(s);
    try {
        take_terminal(s);
        start_end_watch(s);
        open_curses(s, options.term_type);
        start_graphics_probe(s, options);
    } catch (...) {
        release(s);
        throw;
    }
}

NcursesTerminal::~NcursesTerminal() { release(*state_); }

void NcursesTerminal::present(const TextScreen& screen, Cursor cursor) {
    NcursesState& s = *state_;
    handle_pending_signals(s);
    s.wanted = screen;
    s.wanted_cursor = cursor;
    if (s.wants_graphics) {
        s.wants_graphics = false;
        s.showing = Showing::nothing;  // the page comes back whole
    }
    refresh_display(s);
    // The first frame waits for nothing; the terminal is asked after it.
    send_graphics_queries(s);
}

void NcursesTerminal::present_graphics(const GraphicsFrame& frame) {
    NcursesState& s = *state_;
    handle_pending_signals(s);
    const bool same = s.wants_graphics && s.showing == Showing::graphics && s.wanted_frame->pixels == frame.pixels &&
                      s.wanted_frame->background_palette == frame.background_palette &&
                      s.wanted_frame->text == frame.text && s.wanted_frame->text_written == frame.text_written;
    if (same) return;
    settle_graphics(s);
    s.wanted_frame = frame;
    s.wants_graphics = true;
    refresh_display(s);
}

void NcursesTerminal::bell() { ::beep(); }

ClockReading NcursesTerminal::read_clock() { return system_clock_reading(); }

void NcursesTerminal::finish(const TextScreen& last, Cursor) {
    NcursesState& s = *state_;
    if (s.curses_ended) return;
    if (s.signal_taken != 0) s.ending_signal = s.signal_taken;
    // The page ran on the alternate screen, which goes with the end: the
    // shell gets the last page as it stood, so that the results stay
    // readable.  After a signal only what was written since the last key
    // (a terminal without an alternate screen keeps the page anyway).
    std::vector<std::string> lines;
    if (s.ended_by_signal)
        lines = end_text_lines(s.at_last_key, last);
    else if (s.alternate_screen)
        lines = page_lines(last);
    end_curses(s);
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    write_all(s.out_fd, text);
}

void suspend_program(NcursesState& s) {
    if (!s.curses || s.curses_ended) return;
    remove_image(s);
    write_all(s.out_fd, keyboard_protocol_back);
    endwin();
    give_back_file_flags(s);
    // The stop itself: the signal again, now to its default action, which
    // takes effect as it is unblocked.  (A process group without a job
    // control shell is not stopped; the page then comes back at once.)
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    struct sigaction default_stop {}, before {};
    default_stop.sa_handler = SIG_DFL;
    sigemptyset(&default_stop.sa_mask);
    sigaction(SIGTSTP, &default_stop, &before);
    raise(SIGTSTP);
    pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
    // Continued (fg).
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    sigaction(SIGTSTP, &before, nullptr);
    take_file_flags_again(s);
    // The window may have another size now, and the terminal shows the
    // shell's page: everything again, the plot image included.
    s.showing = Showing::nothing;
    s.physical_unknown = true;
    handle_resize(s);
    if (s.showing == Showing::nothing) refresh_display(s);
    write_all(s.out_fd, keyboard_protocol_off);
}

GraphicsMode NcursesTerminal::graphics_mode() {
    settle_graphics(*state_);
    return state_->graphics.mode;
}

}  // namespace zelbo
