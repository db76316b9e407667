/*
 * Runs a program as the child of a pseudo-terminal and records what it writes, with the arrival
 * time of each read. A session begins with start_on_pty and ends with stop; in between, callers
 * alternate type_keys with read_until or read_until_quiet. Those waits, and stop, take in output
 * through read_some, which appends to the session's output, notes the time and answers terminal
 * queries. Nothing reads in the background, so queries stay unanswered while the caller is not
 * waiting. Output is never trimmed, so offsets into it stay valid for arrival and first_query.
 */
#include "pty_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <thread>

namespace zelbo::bench {

namespace {

// The queries the program may send, and what a kitty terminal with 8 x 14
// pixel cells answers.
struct Answer {
    std::string_view query;
    std::string_view reply;
};
// The size reply puts height before width and must agree with the window size set in start_on_pty:
// 640 / 80 = 8 and 350 / 25 = 14.
constexpr std::array<Answer, 3> answers = {{
    {"\x1b_Gi=31,", "\x1b_Gi=31;OK\x1b\\"},
    {"\x1b[16t", "\x1b[6;14;8t"},
    {"\x1b[c", "\x1b[?62;4;22c"},
}};

void answer_new_queries(PtySession& s) {
    // A query may come cut in two reads: look again at the last few bytes.
    const std::size_t from = s.answered_up_to > 16 ? s.answered_up_to - 16 : 0;
    for (const Answer& a : answers) {
        for (std::size_t at = s.output.find(a.query, from); at != std::string::npos;
             at = s.output.find(a.query, at + 1)) {
            // With 100 bytes already searched, a 5-byte query at 95 ends at 100 and is skipped;
            // one at 97 ends at 102 and is answered now.
            if (at + a.query.size() <= s.answered_up_to) continue;  // answered before
            type_keys(s, a.reply);
        }
    }
    s.answered_up_to = s.output.size();
}

// One read of what is there, waiting at most `wait`; false at the end.
bool read_some(PtySession& s, std::chrono::milliseconds wait) {
    pollfd p{s.master, POLLIN, 0};
    // A timeout also returns true: silence is not the end, and callers detect it by the output not
    // having grown.
    if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return true;
    char buffer[65536];
    const ssize_t n = ::read(s.master, buffer, sizeof buffer);
    if (n <= 0) return false;
    s.last_byte = Clock::now();
    s.output.append(buffer, static_cast<std::size_t>(n));
    s.reads.push_back({s.output.size(), s.last_byte});
    if (s.answers_queries) answer_new_queries(s);
    return true;
}

}  // namespace

PtySession start_on_pty(const std::vector<std::string>& argv, const std::vector<std::string>& settings,
                        bool answers_queries) {
    PtySession s;
    s.answers_queries = answers_queries;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    ws.ws_xpixel = 640;
    ws.ws_ypixel = 350;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Taken before the fork, so that measured start times include process creation and exec.
    s.started = Clock::now();
    s.last_byte = s.started;
    const pid_t pid = ::forkpty(&s.master, nullptr, nullptr, &ws);
    if (pid == 0) {
        ::setenv("TERM", "xterm-256color", 1);
        ::setenv("LC_ALL", "C.UTF-8", 1);
        ::unsetenv("TMUX");
        ::unsetenv("ZELBO_GRAPHICS");
        // Applied after the unsetenv calls, so a ZELBO_GRAPHICS given in settings wins over the
        // inherited one.
        for (const std::string& setting : settings) ::putenv(const_cast<char*>(setting.c_str()));
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    s.pid = pid;
    return s;
}

bool read_until(PtySession& s, std::string_view marker, std::size_t from, std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    // Searches the whole output from `from`, so a marker split between two reads is still found.
    while (s.output.find(marker, from) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !read_some(s, std::min(left, std::chrono::milliseconds(50)))) return false;
    }
    return true;
}

Clock::time_point read_until_quiet(PtySession& s, std::chrono::milliseconds quiet) {
    for (;;) {
        const std::size_t before = s.output.size();
        if (!read_some(s, quiet)) break;
        if (s.output.size() == before && Clock::now() - s.last_byte >= quiet) break;
    }
    // The time of the last byte, not of the return, so the quiet wait does not count in a
    // measurement.
    return s.last_byte;
}

Clock::time_point arrival(const PtySession& s, std::size_t at) {
    // With reads ending at 100 and 250, byte 99 belongs to the first and byte 100 to the second.
    for (const PtySession::Read& r : s.reads)
        if (r.end > at) return r.at;
    return s.last_byte;
}

std::size_t first_query(const PtySession& s, std::size_t from) {
    std::size_t first = s.output.size();
    // A query not found gives npos, the largest value, which min discards; with none found the
    // result is the output's end.
    for (const Answer& a : answers) first = std::min(first, s.output.find(a.query, from));
    return first;
}

void type_keys(PtySession& s, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(s.master, bytes.data(), bytes.size());
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void stop(PtySession& s) {
    if (s.pid > 0) {
        ::kill(s.pid, SIGTERM);
        // Allows about a second at most for SIGTERM to work before SIGKILL.
        for (int i = 0; i < 100; ++i) {
            // Keep reading, so that a program writing its last bytes is not held up.
            read_some(s, std::chrono::milliseconds(10));
            if (::waitpid(s.pid, nullptr, WNOHANG) == s.pid) {
                s.pid = -1;
                break;
            }
        }
        if (s.pid > 0) {
            ::kill(s.pid, SIGKILL);
            ::waitpid(s.pid, nullptr, 0);
            s.pid = -1;
        }
    }
    if (s.master >= 0) ::close(s.master);
    s.master = -1;
}

bool program_found(const std::string& name) {
    if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        if (::access((dirs.substr(start, end - start) + "/" + name).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // 21 values give the one at index 10, 200 the mean of those at 99 and 100.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace zelbo::bench
