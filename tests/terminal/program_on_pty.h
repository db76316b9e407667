// The built program on a pseudo-terminal of its own (its controlling
// terminal, 80 x 25), with the test as the terminal: the test reads what
// the program writes only when it asks to, so it can also stop reading, as
// a frozen terminal does.  The test keeps the terminal's slave side open:
// its modes and file status flags are those the program's own descriptors
// share.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelbo::testing {

struct ProgramOnPty {
    int master = -1;
    int slave = -1;
    pid_t pid = -1;
    std::string output;  // everything read so far

    // Starts the program with TERM=xterm-256color, plot as text, a UTF-8
    // locale and the extra NAME=VALUE settings.
    explicit ProgramOnPty(const std::vector<std::string>& settings = {});
    ~ProgramOnPty();  // ends the program if it still runs (SIGKILL)
    ProgramOnPty(const ProgramOnPty&) = delete;
    ProgramOnPty& operator=(const ProgramOnPty&) = delete;

    // Reads until `marker` has come after output position `from`; false
    // when it has not come within the time-out.
    bool read_until(std::string_view marker, std::size_t from = 0,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10));
    void type(std::string_view bytes);
    void resize(int cols, int rows);

    // The exit status (128 + signal for a signal), once the program has
    // ended within the time-out.
    std::optional<int> wait_exit(std::chrono::milliseconds timeout);
    // Resizes the window again and again, reading nothing, until the
    // program waits in a write to the terminal that cannot go on; false
    // when it does not within the time-out.
    bool block_output(std::chrono::milliseconds timeout = std::chrono::seconds(20));
};

// The modes that matter for the shell, for comparing two readings.
std::string shell_modes(int fd);

}  // namespace zelbo::testing
