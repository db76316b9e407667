// Where the commands' outputs go: a file written whole or not at all, also
// when a signal ends the program part-way; a device or a pipe named by a
// path written as it stands; a link another user planted in a shared
// directory not followed; an empty name refused.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "program_run.h"
#include "reports/temp_dir.h"

extern char** environ;

namespace zelbo {
namespace {

namespace fs = std::filesystem;
using testing::file_bytes;
using testing::ProgramRun;
using testing::run_zelbo;
using testing::TempDir;
using testing::worked_design_options;

std::vector<std::string> command(const std::string& name, const std::vector<std::string>& extra) {
    std::vector<std::string> args{name};
    for (const std::string& o : worked_design_options()) args.push_back(o);
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// A program started with the ending signals at their defaults, standard
// input from /dev/null, standard error into a file, and standard output
// into `stdout_fd` (a pipe's end) or a file.
struct Started {
    pid_t pid = -1;
};

Started start(std::vector<std::string> argv, const std::string& cwd, const std::string& err_path, int stdout_fd = -1,
              const std::string& stdout_path = "/dev/null") {
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (stdout_fd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdout_fd, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigemptyset(&none);
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&defaults, s);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    Started s;
    if (posix_spawnp(&s.pid, args[0], &actions, &attributes, args.data(), environ) != 0) s.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return s;
}

// The exit status as the shell gives it (128 + a signal).
int finished(const Started& s) {
    int status = 0;
    waitpid(s.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The name of the first temporary file of the program's in `dir`, waited
// for up to `timeout`.
std::optional<std::string> temporary_file(const fs::path& dir, std::chrono::seconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(".zelbo-", 0) == 0) return name;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

bool has_leftovers(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind(".zelbo-", 0) == 0) return true;
    return false;
}

// A device and the program's own standard output named by a path are
// written as they stand, into a pipe too; an empty name is bad usage.
TEST(CommandOutputs, DevicesAndPipesNamedByAPathAreWrittenDirectly) {
    TempDir dir;
    const std::string report = run_zelbo(command("report", {})).out;
    ASSERT_FALSE(report.empty());
    for (const char* device : {"/dev/null", "/dev/stdout"}) {
        SCOPED_TRACE(device);
        int pipe_fds[2];
        ASSERT_EQ(::pipe(pipe_fds), 0);
        std::vector<std::string> argv = command("report", {"-o", device});
        argv.insert(argv.begin(), ZELBO_PROGRAM);
        const Started s = start(argv, dir.path.string(), (dir.path / "err").string(), pipe_fds[1]);
        ::close(pipe_fds[1]);
        ASSERT_GE(s.pid, 0);
        std::string piped;
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) piped.append(buffer, n);
        ::close(pipe_fds[0]);
        EXPECT_EQ(finished(s), 0) << file_bytes(dir.path / "err");
        EXPECT_EQ(file_bytes(dir.path / "err"), "");
        EXPECT_EQ(piped, std::string(device) == "/dev/stdout" ? report : "");
    }
    // Into a file through /dev/stdout, and a PNG into a pipe.
    const ProgramRun into_file = run_zelbo(command("report", {"-o", "/dev/stdout"}), dir.path.string(),
                                           (dir.path / "redirected").string());
    EXPECT_EQ(into_file.status, 0) << into_file.err;
    EXPECT_EQ(file_bytes(dir.path / "redirected"), report);
    const ProgramRun png = run_zelbo(command("plot", {"-o", "/dev/stdout"}), dir.path.string());
    EXPECT_EQ(png.status, 0) << png.err;
    EXPECT_EQ(png.out.substr(0, 4), "\x89PNG");
    EXPECT_FALSE(has_leftovers(dir.path));
    // A plain file in a folder under /dev (a tmpfs such as /dev/shm) is
    // written as any file is.
    if (fs::is_directory("/dev/shm") && ::access("/dev/shm", W_OK) == 0) {
        const TempDir shm_dir;  // only for a unique name
        const fs::path in_shm = fs::path("/dev/shm") / (shm_dir.path.filename().string() + ".txt");
        const ProgramRun shm = run_zelbo(command("report", {"-o", in_shm.string()}));
        EXPECT_EQ(shm.status, 0) << shm.err;
        EXPECT_EQ(file_bytes(in_shm), report);
        fs::remove(in_shm);
    }

    for (const auto& args : {command("report", {"-o", ""}), command("plot", {"-o", ""}),
                             command("plot", {"--csv", ""}), command("cutplan", {"-o", ""})}) {
        SCOPED_TRACE(args[args.size() - 2]);
        const ProgramRun run = run_zelbo(args, dir.path.string());
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("an empty file name"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// The program, stopped before it starts, in `dir` with the ending signals
// at their defaults; standard output and error into files there.
pid_t start_stopped(std::vector<std::string> argv, const fs::path& dir) {
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open((dir / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open((dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = ::open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || in < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
            ::chdir(dir.c_str()) != 0)
            ::_exit(120);
        for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(s, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::raise(SIGSTOP);
        ::execv(args[0], args.data());
        ::_exit(121);
    }
    int status = 0;
    if (pid > 0 && (::waitpid(pid, &status, WUNTRACED) != pid || !WIFSTOPPED(status))) return -1;
    return pid;
}

// Whether a tracer has attached to the process, waited for up to `timeout`.
bool traced(pid_t pid, std::chrono::seconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("TracerPid:", 0) == 0 && std::stoi(line.substr(10)) != 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Ctrl+C, kill or a closed terminal while the output is being written:
// the program ends by the signal, and neither a temporary file nor a part
// of the output is left; an earlier file of the name stays as it was.
// strace holds the program's write into its temporary file (that one
// alone: -P) for a second, so that the signal comes exactly there.
TEST(CommandOutputs, ASignalWhileWritingLeavesNoTemporaryFile) {
    if (std::system("strace -qq -o /dev/null true >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace cannot run here";
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        for (const char* name : {"plot", "report"}) {
            SCOPED_TRACE(std::string(name) + " " + strsignal(signal));
            TempDir dir;
            std::ofstream(dir.path / "out") << "earlier\n";
            std::vector<std::string> argv = command(name, {"-o", "out"});
            argv.insert(argv.begin(), ZELBO_PROGRAM);
            const pid_t program = start_stopped(argv, dir.path);
            ASSERT_GT(program, 0);
            const std::string temp = (dir.path / (".zelbo-" + std::to_string(program) + "-0.tmp")).string();
            const Started tracer = start({"strace", "-qq", "-o", "/dev/null", "-P", temp, "-e", "trace=write", "-e",
                                          "inject=write:delay_enter=1000000", "-p", std::to_string(program)},
                                         dir.path.string(), (dir.path / "strace-err").string());
            ASSERT_GE(tracer.pid, 0);
            const bool attached = traced(program, std::chrono::seconds(20));
            ::kill(program, SIGCONT);
            ASSERT_TRUE(attached) << "strace did not attach";
            const auto made = temporary_file(dir.path, std::chrono::seconds(20));
            ASSERT_TRUE(made) << "no temporary file came";
            ASSERT_EQ(::kill(program, signal), 0);
            EXPECT_EQ(finished(Started{program}), 128 + signal) << file_bytes(dir.path / "err");
            finished(tracer);
            EXPECT_FALSE(has_leftovers(dir.path));
            EXPECT_EQ(file_bytes(dir.path / "out"), "earlier\n");
        }
    }
}

// The report of a design run as root into a shared directory (mode 1777)
// where another user has put a link of that name to a file of root's: the
// link is not followed, as the kernel would not follow it either.
TEST(CommandOutputs, ALinkAnotherUserPlantedInASharedDirectoryIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "links of another user need root to be made";
    TempDir dir;
    const fs::path shared = dir.path / "shared", precious = dir.path / "precious";
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    std::ofstream(precious) << "root's file\n";
    fs::create_symlink(precious, shared / "report.txt");
    ASSERT_EQ(::lchown((shared / "report.txt").c_str(), 65534, 65534), 0);
    const ProgramRun run = run_zelbo(command("report", {"-o", (shared / "report.txt").string()}));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Zugriff nicht gestattet"), std::string::npos) << run.err;
    EXPECT_EQ(file_bytes(precious), "root's file\n");
    EXPECT_FALSE(has_leftovers(shared));
}

}  // namespace
}  // namespace zelbo
