// The printer as the system's print spooler: the job is collected and handed
// to `lp` at the end, started directly with posix_spawnp.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "text/cp437.h"
#include "console/failure.h"
#include "console/file_descriptor.h"
#include "console/write_all.h"
#include "reports/printer_sinks.h"

extern char** environ;

namespace zelbo {

namespace {

// The spooler command's standard input: an anonymous in-memory file holding
// the whole job, so the spooler can read at its own pace and nothing can
// block or break a pipe here.
FileDescriptor job_file(const std::string& text) {
    FileDescriptor fd(::memfd_create("zelbo-print-job", MFD_CLOEXEC));
    if (!fd.is_open()) throw ChannelFailure{failure_from_errno(errno)};
    if (const int error = write_all(fd.get(), text)) throw ChannelFailure{failure_from_errno(error)};
    if (::lseek(fd.get(), 0, SEEK_SET) != 0) throw ChannelFailure{failure_from_errno(errno)};
    return fd;
}

// Runs the command with the job as its standard input and its output thrown
// away (it must not write over the screen), in a session of its own so that
// it cannot read from or write to the terminal: it gets the job and
// /dev/null and no other descriptor of the program, and the signals the
// program ignores or blocks are given back their default.  Returns the wait
// status.
int run_spooler(const SpoolerCommand& command, int job_fd, int stall_timeout_ms) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, job_fd, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t no_signals;
    sigemptyset(&no_signals);
    sigset_t default_signals;
    sigemptyset(&default_signals);
    for (const int sig : {SIGPIPE, SIGXFSZ, SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD})
        sigaddset(&default_signals, sig);
    posix_spawnattr_setsigmask(&attributes, &no_signals);
    posix_spawnattr_setsigdefault(&attributes, &default_signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    std::vector<std::string> words;
    words.push_back(command.program);
    words.insert(words.end(), command.arguments.begin(), command.arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawn_error = posix_spawnp(&pid, command.program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (spawn_error == ENOENT || spawn_error == EACCES || spawn_error == ENOEXEC || spawn_error == ENOTDIR)
        throw ChannelFailure{Failure::device_unavailable};
    if (spawn_error != 0) throw ChannelFailure{failure_from_errno(spawn_error)};

    // A spooler that does not answer is a printer that does not answer: it
    // and what it started are ended, and the printout fails.
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(stall_timeout_ms);
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return status;
        if (done < 0 && errno != EINTR) throw ChannelFailure{Failure::device_io};
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(-pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
            throw ChannelFailure{Failure::device_timeout};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

class SpoolerSink : public ByteSink {
public:
    SpoolerSink(SpoolerCommand command, int stall_timeout_ms)
        : command_(std::move(command)), stall_timeout_ms_(stall_timeout_ms) {}

    void write(std::string_view bytes) override {
        if (closed_) throw ChannelFailure{Failure::bad_file_name_or_number};
        job_.append(bytes);
    }

    void close() override {
        if (closed_) return;
        closed_ = true;
        const FileDescriptor job = job_file(spooler_text(job_));
        const int status = run_spooler(command_, job.get(), stall_timeout_ms_);
        if (WIFEXITED(status)) {
            const int code = WEXITSTATUS(status);
            if (code == 0) return;
            // 127: the command could not be started after all.
            throw ChannelFailure{code == 127 ? Failure::device_unavailable : Failure::device_timeout};
        }
        throw ChannelFailure{Failure::device_fault};
    }

private:
    SpoolerCommand command_;
    int stall_timeout_ms_;
    std::string job_;
    bool closed_ = false;
};

}  // namespace

std::string spooler_text(std::string_view cp437_job) { return cp437_to_utf8(cp437_job); }

std::unique_ptr<ByteSink> open_spooler(SpoolerCommand command, int stall_timeout_ms) {
    return std::make_unique<SpoolerSink>(std::move(command), stall_timeout_ms);
}

}  // namespace zelbo
