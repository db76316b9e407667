// A program started on a pseudo-terminal of 80 x 25 cells (8 x 14 pixels
// each), with the benchmark as its terminal: it reads what the program
// writes, with the time each byte came, types keys, and answers the
// graphics queries at once if asked to.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace zelbo::bench {

using Clock = std::chrono::steady_clock;

struct PtySession {
    int master = -1;
    pid_t pid = -1;
    bool answers_queries = false;
    Clock::time_point started;
    std::string output;           // everything the program wrote
    Clock::time_point last_byte;  // when the latest of it came
    struct Read {
        std::size_t end;  // output.size() after the read
        Clock::time_point at;
    };
    std::vector<Read> reads;
    std::size_t answered_up_to = 0;
};

// Starts argv[0] (looked up on PATH) with TERM=xterm-256color, a UTF-8
// locale and the given extra NAME=VALUE settings.  pid stays -1 when it
// could not be started.
PtySession start_on_pty(const std::vector<std::string>& argv, const std::vector<std::string>& settings,
                        bool answers_queries);

// Reads until `marker` has come after output position `from`; false when
// it has not come within the time-out or the program has ended.
bool read_until(PtySession& s, std::string_view marker, std::size_t from, std::chrono::milliseconds timeout);

// Reads until nothing has come for `quiet`; the time of the last byte.
Clock::time_point read_until_quiet(PtySession& s, std::chrono::milliseconds quiet);

// When the byte at output position `at` came.
Clock::time_point arrival(const PtySession& s, std::size_t at);

// Where a graphics query begins after output position `from`, or the end.
std::size_t first_query(const PtySession& s, std::size_t from);

void type_keys(PtySession& s, std::string_view bytes);

// Ends the program (SIGTERM, then SIGKILL) and closes the terminal.
void stop(PtySession& s);

bool program_found(const std::string& name);

double milliseconds(Clock::duration d);
double median(std::vector<double> values);

}  // namespace zelbo::bench
