// The report file: complete, or left as it was and the failure told.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "text/cp437.h"
#include "console/failure.h"
#include "console/report_file_sink.h"
#include "reports/temp_dir.h"

namespace zelbo::testing {
namespace {

namespace fs = std::filesystem;

// Every failure of the file channel, as the report path receives it.
std::optional<Failure> write_file(const std::string& path, std::string_view bytes) {
    try {
        auto sink = open_report_file(path);
        sink->write(bytes);
        sink->close();
        return std::nullopt;
    } catch (const ChannelFailure& f) {
        return f.failure;
    }
}

bool has_leftovers(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind(".zelbo-", 0) == 0) return true;
    return false;
}

constexpr uid_t nobody = 65534;
constexpr gid_t nogroup = 65534;

// `act` in a child process that runs as the user nobody; its exit status.
int as_nobody(const std::function<int()>& act) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(nogroup) != 0 || ::setuid(nobody) != 0) ::_exit(99);
        ::_exit(act());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// A failure as a child's exit status: 0 for none.
int status_of(const std::optional<Failure>& failure) { return failure ? 1 + static_cast<int>(*failure) : 0; }

struct stat stat_of(const fs::path& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st;
}

TEST(ReportFilePath, TypedNameInUtf8WithTheExtension) {
    EXPECT_EQ(report_file_path("ANT1"), "ANT1.Txt");
    EXPECT_EQ(report_file_path("A.B"), "A.B.Txt");  // an extension typed stays
    EXPECT_EQ(report_file_path("Größe"_cp), "Größe.Txt");
    EXPECT_EQ(report_file_path("dir/x"), "dir/x.Txt");
}

TEST(ReportFile, HoldsExactlyTheBytesWrittenAndReplacesAnEarlierFile) {
    TempDir dir;
    const fs::path file = dir.path / "ANT1.Txt";
    ASSERT_FALSE(write_file(file, "first report, much longer than the second\r\n"));
    ASSERT_FALSE(write_file(file, "H\x94he\r\n \r\n"));
    EXPECT_EQ(file_bytes(file), "H\x94he\r\n \r\n");
    EXPECT_FALSE(has_leftovers(dir.path));
    // A new file gets the permissions the umask allows; a replaced one keeps its own.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_FALSE(write_file(file, "third\r\n"));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(ReportFile, ASymbolicLinkIsWrittenThrough) {
    TempDir dir;
    fs::create_directory(dir.path / "real");
    fs::create_symlink(dir.path / "real" / "target.Txt", dir.path / "link.Txt");
    ASSERT_FALSE(write_file(dir.path / "link.Txt", "via link\r\n"));
    EXPECT_TRUE(fs::is_symlink(dir.path / "link.Txt"));
    EXPECT_EQ(file_bytes(dir.path / "real" / "target.Txt"), "via link\r\n");
}

// The kernel's rule for links in shared directories (protected_symlinks):
// in a sticky world-writable directory, a link is followed only when it
// belongs to the caller or to the directory's owner.  Another user's link
// there must not make the report replace a file of the caller's.
TEST(ReportFile, ALinkInASharedDirectoryIsFollowedOnlyWhereTheKernelWould) {
    if (::geteuid() != 0) GTEST_SKIP() << "links of another user need root to be made";
    struct Case {
        const char* what;
        mode_t dir_mode;
        uid_t dir_owner, link_owner;
        bool followed;
    };
    const Case cases[] = {
        {"another user's link in a shared directory", 01777, 0, nobody, false},
        {"the caller's own link there", 01777, 0, 0, true},
        {"a link of the directory's owner", 01777, nobody, nobody, true},
        {"a world-writable directory that is not sticky", 0777, 0, nobody, true},
        {"a sticky directory that is not world-writable", 01775, 0, nobody, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path shared = dir.path / "shared", target = dir.path / "precious";
        fs::create_directory(shared);
        ASSERT_EQ(::chown(shared.c_str(), c.dir_owner, 0), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.dir_mode), 0);
        std::ofstream(target) << "the caller's own file\n";
        fs::create_symlink(target, shared / "report.Txt");
        ASSERT_EQ(::lchown((shared / "report.Txt").c_str(), c.link_owner, 0), 0);
        const auto failure = write_file(shared / "report.Txt", "report\r\n");
        EXPECT_EQ(failure, c.followed ? std::nullopt : std::optional<Failure>(Failure::permission_denied));
        EXPECT_EQ(file_bytes(target), c.followed ? "report\r\n" : "the caller's own file\n");
        EXPECT_TRUE(fs::is_symlink(shared / "report.Txt"));
        EXPECT_FALSE(has_leftovers(shared));
    }
}

// A report file the caller may write, in a directory that takes no new
// file, is written as emptying it would allow; a failure still leaves it as
// it was.
TEST(ReportFile, AWritableFileInAReadOnlyDirectoryIsWrittenInPlace) {
    TempDir dir;
    const fs::path ro = dir.path / "ro", file = ro / "ANT1.Txt";
    fs::create_directory(ro);
    ::chmod(dir.path.c_str(), 0755);  // for nobody to reach it
    std::ofstream(file) << "an earlier report, longer than the new one\r\n";
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(ro.c_str(), nobody, nogroup), 0);
        ASSERT_EQ(::chown(file.c_str(), nobody, nogroup), 0);
    }
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ASSERT_EQ(::chmod(ro.c_str(), 0555), 0);
    const auto act = [&](const std::function<int()>& f) { return root ? as_nobody(f) : f(); };
    EXPECT_EQ(act([&] { return status_of(write_file(file, "new\r\n")); }), 0);
    EXPECT_EQ(file_bytes(file), "new\r\n");
    EXPECT_EQ(stat_of(file).st_mode & 07777, 0640u);
    // A file size limit makes the report fail before a byte of the file changes.
    EXPECT_EQ(act([&] {
                  ::signal(SIGXFSZ, SIG_IGN);
                  rlimit limit{};
                  ::getrlimit(RLIMIT_FSIZE, &limit);
                  limit.rlim_cur = 10;
                  ::setrlimit(RLIMIT_FSIZE, &limit);
                  return status_of(write_file(file, std::string(100, 'x')));
              }),
              status_of(Failure::disk_full));
    EXPECT_EQ(file_bytes(file), "new\r\n");
    EXPECT_FALSE(has_leftovers(ro));
    ::chmod(ro.c_str(), 0755);
}

// A replaced file keeps its owner, group and mode: where a new file could
// not get them (another user's file, a group the writer is not in), the
// file is written in place instead.
TEST(ReportFile, AReplacedFileKeepsItsOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "files of another user need root to be made";
    struct Case {
        const char* what;
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool by_nobody;
    };
    const Case cases[] = {
        {"root's file, writable for all, written by nobody", 0, 0, 0666, true},
        {"nobody's file of root's group, written by nobody", nobody, 0, 0664, true},
        {"nobody's own file, written by nobody", nobody, nogroup, 0604, true},
        {"nobody's file, written by root", nobody, nogroup, 0640, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path folder = dir.path / "folder", file = folder / "ANT1.Txt";
        fs::create_directory(folder);
        ::chmod(dir.path.c_str(), 0755);  // for nobody to reach it
        ASSERT_EQ(::chown(folder.c_str(), nobody, nogroup), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
        std::ofstream(file) << "earlier\r\n";
        ASSERT_EQ(::chown(file.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        const auto write = [&] { return status_of(write_file(file, "the new report\r\n")); };
        EXPECT_EQ(c.by_nobody ? as_nobody(write) : write(), 0);
        EXPECT_EQ(file_bytes(file), "the new report\r\n");
        const struct stat st = stat_of(file);
        EXPECT_EQ(st.st_uid, c.owner);
        EXPECT_EQ(st.st_gid, c.group);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_FALSE(has_leftovers(folder));
    }
}

TEST(ReportFile, PathsThatCannotBeWrittenNameTheirFailure) {
    TempDir dir;
    std::ofstream(dir.path / "plain") << "x";
    fs::create_directory(dir.path / "ANT2.Txt");
    struct Case {
        fs::path path;
        Failure failure;
    };
    const Case cases[] = {
        {dir.path / "missing" / "ANT1.Txt", Failure::path_not_found},
        {dir.path / "plain" / "ANT1.Txt", Failure::path_not_found},  // a file where a directory should be
        {dir.path / "ANT2.Txt", Failure::path_access},               // a directory of that name
        {dir.path / (std::string(300, 'x') + ".Txt"), Failure::bad_file_name},
        {std::string("A\0B.Txt", 7), Failure::bad_file_name},
        {"/proc/zelbo-report.Txt", Failure::path_not_found},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(write_file(c.path, "x\r\n"), c.failure) << c.path;
    }
    EXPECT_FALSE(has_leftovers(dir.path));
}

TEST(ReportFile, AWriteThatFailsLeavesAnEarlierFileAsItWas) {
    TempDir dir;
    const fs::path file = dir.path / "ANT1.Txt";
    ASSERT_FALSE(write_file(file, "earlier report\r\n"));
    // A file size limit makes the write fail part-way, as a full disk would.
    struct sigaction ignore {
    }, old_action{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old_action);
    rlimit old_limit{};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit limit = old_limit;
    limit.rlim_cur = 10;
    setrlimit(RLIMIT_FSIZE, &limit);
    const auto failure = write_file(file, std::string(100, 'x'));
    setrlimit(RLIMIT_FSIZE, &old_limit);
    sigaction(SIGXFSZ, &old_action, nullptr);
    EXPECT_EQ(failure, Failure::disk_full);
    EXPECT_EQ(file_bytes(file), "earlier report\r\n");
    EXPECT_FALSE(has_leftovers(dir.path));
}

TEST(ReportFile, AReportNotClosedLeavesNothingBehind) {
    TempDir dir;
    {
        auto sink = open_report_file(dir.path / "ANT1.Txt");
        sink->write("half a report\r\n");
    }
    EXPECT_FALSE(fs::exists(dir.path / "ANT1.Txt"));
    EXPECT_FALSE(has_leftovers(dir.path));
}

TEST(ReportFile, AWriteProtectedDirectoryIsRefused) {
    TempDir dir;
    const fs::path protected_dir = dir.path / "ro";
    fs::create_directory(protected_dir);
    if (::geteuid() != 0) {
        fs::permissions(protected_dir, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(write_file(protected_dir / "ANT1.Txt", "x\r\n"), Failure::permission_denied);
        fs::permissions(protected_dir, fs::perms::owner_all);
        return;
    }
    // Root writes into any directory; a read-only file system refuses root too.
    const std::string mount = "mount -t tmpfs -o ro,size=64k tmpfs '" + protected_dir.string() + "' 2>/dev/null";
    if (std::system(mount.c_str()) != 0) GTEST_SKIP() << "no read-only file system can be mounted here";
    const auto failure = write_file(protected_dir / "ANT1.Txt", "x\r\n");
    EXPECT_EQ(std::system(("umount '" + protected_dir.string() + "'").c_str()), 0);
    EXPECT_EQ(failure, Failure::permission_denied);
}

}  // namespace
}  // namespace zelbo::testing
