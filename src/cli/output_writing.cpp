#include "cli/output_writing.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>

#include "text/cp437.h"
#include "console/byte_sink.h"
#include "console/failure.h"
#include "console/write_all.h"
#include "console/report_file_sink.h"

namespace zelbo {

namespace {

[[noreturn]] void fail(std::string_view where, Failure failure) {
    throw OutputFailure{std::string(where) + ": " + cp437_to_utf8(failure_message(failure))};
}

// The signals that end a command (Ctrl+C, kill, a closed terminal) held
// back while a temporary file exists, so that none can end the program
// between creating it and renaming or removing it; one that came meanwhile
// takes effect when they are let through again, after the file is settled.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigemptyset(&ending_);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending_, signal);
        pthread_sigmask(SIG_BLOCK, &ending_, &before_);
    }
    ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

    // Whether one of them has come that will end the program once let
    // through (held back before, or ignored as nohup does, it will not).
    bool one_came() const {
        sigset_t pending;
        sigpending(&pending);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction action {};
            sigaction(signal, nullptr, &action);
            if (sigismember(&pending, signal) && !sigismember(&before_, signal) && action.sa_handler != SIG_IGN)
                return true;
        }
        return false;
    }

private:
    sigset_t ending_{}, before_{};
};

// The descriptor a name stands for that the program already has open:
// /dev/stdout, /dev/stderr, /dev/fd/N (as the shell's >(...) gives).
std::optional<int> open_descriptor_named(std::string_view path) {
    if (path == "/dev/stdout") return STDOUT_FILENO;
    if (path == "/dev/stderr") return STDERR_FILENO;
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!path.starts_with(folder)) continue;
        const std::string_view number = path.substr(folder.size());
        int fd = -1;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), fd);
        if (error == std::errc() && end == number.data() + number.size() && fd >= 0) return fd;
    }
    return std::nullopt;
}

// A device, a FIFO or a socket is written as it stands: it cannot be
// replaced by a new file (/dev/null, a printer, a pipe); so is a descriptor
// of the program named by its path, whatever it is open on.
bool is_written_directly(const std::string& path) {
    if (open_descriptor_named(path)) return true;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

void write_directly(const std::string& path, std::string_view bytes, std::string_view where) {
    if (const auto fd = open_descriptor_named(path)) {
        write_to_fd(*fd, bytes, where);
        return;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) fail(where, failure_from_errno(errno));
    const int error = write_all(fd, bytes);
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (error != 0 || (closed != 0 && closed != EINTR)) fail(where, failure_from_errno(error != 0 ? error : closed));
}

}  // namespace

void write_to_fd(int fd, std::string_view bytes, std::string_view where) {
    if (const int error = write_all(fd, bytes)) fail(where, failure_from_errno(error));
}

void write_whole_file(const std::string& path, std::string_view bytes, std::string_view where) {
    bool ended = false;
    try {
        const EndingSignalsHeld held;
        const auto sink = open_report_file(path);
        sink->write(bytes);
        // Ended before the file took its name: the temporary file goes (with
        // the sink), an earlier file stays, and the signal ends the program
        // once it is let through.
        ended = held.one_came();
        if (!ended) sink->close();
    } catch (const ChannelFailure& failure) {
        fail(where, failure.failure);
    }
    // Only where the signal has a handler that lets the program go on.
    if (ended) throw OutputFailure{std::string(where) + ": interrupted, nothing written"};
}

std::string output_name_problem(const std::string& path) {
    return path.empty() ? "an empty file name (- for standard output)" : "";
}

void write_output(const std::string& path, std::string_view bytes, std::string_view option) {
    if (path.empty() || path == "-")
        write_to_fd(STDOUT_FILENO, bytes, "standard output");
    else if (is_written_directly(path))
        write_directly(path, bytes, std::string(option) + " " + path);
    else
        write_whole_file(path, bytes, std::string(option) + " " + path);
}

}  // namespace zelbo
