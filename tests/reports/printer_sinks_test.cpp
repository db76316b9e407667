// The printer channel's ways out: a device or capture file, and the spooler.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "text/cp437.h"
#include "console/failure.h"
#include "console/file_descriptor.h"
#include "reports/printer_sinks.h"
#include "reports/temp_dir.h"

namespace zelbo::testing {
namespace {

namespace fs = std::filesystem;

template <typename Open>
std::optional<Failure> print(Open open, std::string_view bytes) {
    try {
        auto sink = open();
        sink->write(bytes);
        sink->close();
        return std::nullopt;
    } catch (const ChannelFailure& f) {
        return f.failure;
    }
}

std::optional<Failure> print_to(const std::string& path, std::string_view bytes) {
    return print([&] { return open_printer_path(path); }, bytes);
}

TEST(PrinterPath, AFileCollectsThePrintoutsAsRawBytes) {
    TempDir dir;
    const fs::path file = dir.path / "printer.prn";
    ASSERT_FALSE(print_to(file,
                          "Gr\x94\xE1"
                          "e\r\n\f\r\n"));
    ASSERT_FALSE(print_to(file, "second\r\n\f\r\n"));
    EXPECT_EQ(file_bytes(file),
              "Gr\x94\xE1"
              "e\r\n\f\r\nsecond\r\n\f\r\n");
}

TEST(PrinterPath, DevicesAndPathsThatCannotPrint) {
    TempDir dir;
    const fs::path fifo = dir.path / "lp0";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(dir.path / "plain") << "x";
    struct Case {
        std::string path;
        Failure failure;
    };
    const Case cases[] = {
        {"/dev/full", Failure::paper_out},  // a device that takes nothing more
        {"/dev/usb/zelbo-no-such-lp", Failure::device_unavailable},
        {"/dev/zelbo-no-such-lp", Failure::device_unavailable},  // not created as a file
        {fifo.string(), Failure::device_unavailable},            // nobody reading
        {dir.path.string(), Failure::path_access},               // a directory
        {(dir.path / "missing" / "p.prn").string(), Failure::path_not_found},
        {(dir.path / "plain" / "p.prn").string(), Failure::path_not_found},
    };
    for (const Case& c : cases) EXPECT_EQ(print_to(c.path, "x\r\n"), c.failure) << c.path;
    EXPECT_FALSE(fs::exists("/dev/zelbo-no-such-lp"));
}

TEST(PrinterPath, ADeviceThatStopsTakingBytesFailsAfterItsTimeout) {
    TempDir dir;
    const fs::path fifo = dir.path / "lp0";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const FileDescriptor reader(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK));  // there, but never reads
    ASSERT_TRUE(reader.is_open());
    const std::string job(1 << 20, 'x');  // far more than the pipe holds
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(print([&] { return open_printer_path(fifo, 200); }, job), Failure::device_timeout);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

// A file size limit (ulimit -f) for the life of the object, with SIGXFSZ
// ignored as the program ignores it.
struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_limit);
        rlimit limit = old_limit;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        old_action = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_limit);
        std::signal(SIGXFSZ, old_action);
    }
    rlimit old_limit{};
    void (*old_action)(int) = nullptr;
};

// A printout that is not delivered whole leaves the printer file as it was:
// cut back to its earlier printouts, or gone when the printout made it.
TEST(PrinterPath, AFailedPrintoutIsTakenOutOfThePrinterFile) {
    TempDir dir;
    const std::string earlier(1000, 'p');
    const std::string job(3000, 'x');
    struct Case {
        const char* name;
        bool existed;
        bool closed;  // false: the channel is dropped before close, as when the program ends
    };
    const Case cases[] = {{"over the size limit", true, true},
                          {"over the size limit, new file", false, true},
                          {"dropped before the end", true, false},
                          {"dropped before the end, new file", false, false}};
    const fs::path file = dir.path / "printer.prn";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        if (c.existed) std::ofstream(file, std::ios::binary) << earlier;
        std::optional<Failure> failure;
        if (c.closed) {
            const FileSizeLimit limit(2048);
            failure = print_to(file, job);
        } else {
            auto sink = open_printer_path(file);
            sink->write(job.substr(0, 100));
        }
        if (c.closed) {
            EXPECT_EQ(failure, Failure::disk_full);
        }
        if (c.existed) {
            EXPECT_EQ(file_bytes(file), earlier);
        } else {
            EXPECT_FALSE(fs::exists(file));
        }
    }
    // A link to a file not yet there: the file made through it is emptied,
    // the link is left alone.
    fs::remove(file);
    fs::create_symlink(dir.path / "made.prn", file);
    {
        const FileSizeLimit limit(2048);
        EXPECT_EQ(print_to(file, job), Failure::disk_full);
    }
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(file_bytes(dir.path / "made.prn"), "");
}

TEST(PrinterPath, ADeviceWithAReaderTakesTheBytes) { EXPECT_FALSE(print_to("/dev/null", "line\r\n\f\r\n")); }

TEST(SpoolerText, Utf8WithTheLinesAsTheDeviceGetsThem) {
    EXPECT_EQ(spooler_text("Wandst\x84rke 360\xF8\r\n\f\r\n"), "Wandstärke 360°\r\n\f\r\n");
}

// A stand-in for lp: a shell command line of the test (the program itself
// starts its spooler without a shell).
SpoolerCommand fake_spooler(const std::string& script) { return SpoolerCommand{"/bin/sh", {"-c", script}}; }

TEST(Spooler, TheJobArrivesOnStandardInputAtClose) {
    TempDir dir;
    const fs::path job = dir.path / "job";
    const fs::path session = dir.path / "session";
    // The spooler runs in a session of its own, away from the terminal.
    const std::string script = "cat > '" + job.string() + "'; ps -o sid= -p $$ | tr -d ' ' > '" + session.string() +
                               "'; echo $$ >> '" + session.string() + "'; echo 'request id is X' ; echo noise >&2";
    auto sink = open_spooler(fake_spooler(script));
    sink->write(
        "Gr\x94\xE1"
        "e\r\n");
    EXPECT_FALSE(fs::exists(job));  // nothing is handed over before the end
    sink->write("\f\r\n");
    sink->close();
    EXPECT_EQ(file_bytes(job), "Größe\r\n\f\r\n");
    std::ifstream ids(session);
    std::string sid, pid;
    ids >> sid >> pid;
    EXPECT_EQ(sid, pid);
}

TEST(Spooler, ASpoolerThatIsMissingOrRefusesIsAFailure) {
    struct Case {
        SpoolerCommand command;
        Failure failure;
    };
    const Case cases[] = {
        {SpoolerCommand{"zelbo-no-such-spooler", {}}, Failure::device_unavailable},
        {SpoolerCommand{"/nonexistent/lp", {}}, Failure::device_unavailable},
        {fake_spooler("cat >/dev/null; exit 1"), Failure::device_timeout},  // e.g. no printer queue
        {fake_spooler("exit 127"), Failure::device_unavailable},
        {fake_spooler("kill -9 $$"), Failure::device_fault},
        {fake_spooler("cat >/dev/null; sleep 60"), Failure::device_timeout},  // no answer
    };
    for (const Case& c : cases) {
        EXPECT_EQ(print([&] { return open_spooler(c.command, 2000); }, "x\r\n\f\r\n"), c.failure) << c.command.program;
    }
}

TEST(PrinterSetting, APathIsThatPrinterAndWithoutItTheSpoolerTakesTheJob) {
    TempDir dir;
    Settings settings;
    settings.printer_path = (dir.path / "p.prn").string();
    ASSERT_FALSE(print([&] { return open_printer(settings); }, "x\r\n"));
    EXPECT_EQ(file_bytes(dir.path / "p.prn"), "x\r\n");

    const fs::path lp = dir.path / "lp";
    std::ofstream(lp) << "#!/bin/sh\necho \"$@\" >> '" << (dir.path / "args").string() << "'\ncat >> '"
                      << (dir.path / "jobs").string() << "'\n";
    fs::permissions(lp, fs::perms::owner_all);
    settings.printer_path.clear();
    settings.spooler_program = lp.string();
    EXPECT_FALSE(print([&] { return open_printer(settings); }, "\x8E\r\n\f\r\n"));
    EXPECT_FALSE(print([&] { return open_printer(settings); }, "\x99\r\n\f\r\n"));
    EXPECT_EQ(file_bytes(dir.path / "args"), "-s -t ZELBO\n-s -t ZELBO\n");
    EXPECT_EQ(file_bytes(dir.path / "jobs"), "Ä\r\n\f\r\nÖ\r\n\f\r\n");
}

}  // namespace
}  // namespace zelbo::testing
