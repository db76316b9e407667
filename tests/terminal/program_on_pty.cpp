/*
 * Runs the built program as a child process on a new pseudo-terminal, while the test holds the
 * master side and plays the terminal. The window size is set before the fork, so the child finds
 * it at its start. After that `read_until` moves the program's writes from the master into
 * `output`, and `type` and `resize` act in the other direction. `block_output` depends on nobody
 * reading meanwhile, so that the terminal's buffer fills up. `wait_exit` reaps the child and sets
 * `pid` to -1, which tells the destructor that nothing is left to kill.
 */
#include "terminal/program_on_pty.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace zelbo::testing {

namespace {

using Clock = std::chrono::steady_clock;

void set_size(int fd, int cols, int rows) {
    // The pixel sizes stay 0, so the program learns its size in characters alone.
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    ioctl(fd, TIOCSWINSZ, &ws);
}

// A file that cannot be opened gives an empty text, so a process that is gone counts as not
// waiting.
std::string file_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program's main thread waits in write(2): "1 FD ..." in
// /proc/PID/syscall while it sleeps there.
bool waits_in_write(pid_t pid) {
    const std::string call = file_text("/proc/" + std::to_string(pid) + "/syscall");
    // The blank after the 1 keeps call numbers such as 16 from matching.
    if (call.rfind("1 ", 0) != 0) return false;
    const std::string stat = file_text("/proc/" + std::to_string(pid) + "/stat");
    // The command name in parentheses may hold blanks and ')' itself, so the state letter is
    // looked for after the last ')'.
    const auto close = stat.rfind(')');
    return close != std::string::npos && stat.compare(close + 2, 1, "S") == 0;
}

}  // namespace

ProgramOnPty::ProgramOnPty(const std::vector<std::string>& settings) {
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("openpty");
    set_size(master, 80, 25);
    std::vector<std::string> env_texts = {"TERM=xterm-256color", "LC_ALL=C.UTF-8", "ZELBO_GRAPHICS=text",
                                          "PATH=/usr/bin:/bin"};
    env_texts.insert(env_texts.end(), settings.begin(), settings.end());
    std::vector<char*> env;
    // The pointers lead into `env_texts`, which must not change between here and execve.
    for (std::string& t : env_texts) env.push_back(t.data());
    env.push_back(nullptr);
    std::string program = ZELBO_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    // Strings and pointer arrays are ready before the fork, so the child allocates nothing on its
    // way to execve.
    pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        // A process can take a controlling terminal only as a session leader that has none yet.
        setsid();
        ioctl(slave, TIOCSCTTY, 0);
        dup2(slave, 0);
        dup2(slave, 1);
        dup2(slave, 2);
        // A slave descriptor of 0 to 2 is itself a standard stream and has to stay open.
        if (slave > 2) close(slave);
        close(master);
        execve(argv[0], argv, env.data());
        // _exit leaves the exit handlers and stream buffers copied from the test process alone.
        _exit(127);
    }
}

ProgramOnPty::~ProgramOnPty() {
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(master);
    close(slave);
}

bool ProgramOnPty::read_until(std::string_view marker, std::size_t from, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // The search covers the collected output, so a marker split over two reads is still found.
        if (output.size() >= from && output.find(marker, from) != std::string::npos) return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{master, POLLIN, 0};
        // A time-out or an interrupted poll goes back to the top, where the deadline decides.
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[65536];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n > 0) output.append(buffer, static_cast<std::size_t>(n));
    }
}

void ProgramOnPty::type(std::string_view bytes) {
    if (write(master, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("typing");
}

void ProgramOnPty::resize(int cols, int rows) { set_size(master, cols, rows); }

std::optional<int> ProgramOnPty::wait_exit(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (pid > 0) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            // The number may be reused once the child is reaped; a second call returns nullopt at
            // once.
            pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

bool ProgramOnPty::block_output(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    std::optional<Clock::time_point> waiting_since;
    // The size alternates between 80 x 25 and 81 x 26, because setting an unchanged size sends the
    // program no signal.
    for (int i = 0; Clock::now() < deadline; ++i) {
        // Each size change redraws the whole page.
        if (!waiting_since) resize(i % 2 ? 81 : 80, i % 2 ? 26 : 25);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!waits_in_write(pid)) {
            // One sample outside the write restarts both the 200 ms and the resizing.
            waiting_since.reset();
            continue;
        }
        // Seen there for a while: not a write that merely goes slowly.
        if (!waiting_since) waiting_since = Clock::now();
        if (Clock::now() - *waiting_since >= std::chrono::milliseconds(200)) return true;
    }
    return false;
}

std::string shell_modes(int fd) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) return "no modes";
    std::ostringstream text;
    // std::hex stays in force, so the control characters below are hexadecimal too.
    text << std::hex << "iflag " << t.c_iflag << " oflag " << t.c_oflag << " cflag " << t.c_cflag << " lflag "
         << t.c_lflag << " cc";
    for (int i = 0; i < NCCS; ++i) text << ' ' << static_cast<int>(t.c_cc[i]);
    return text.str();
}

}  // namespace zelbo::testing
