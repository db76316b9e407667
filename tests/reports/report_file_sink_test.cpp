// The report file: complete, or left as it was and the failure told.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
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
