// The printer as a device or a file named by ZELBO_PRINTER.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "console/failure.h"
#include "console/file_descriptor.h"
#include "console/write_all.h"
#include "reports/printer_sinks.h"

namespace zelbo {

namespace {

// A line printer reports the end of its paper as "no space left".
Failure printer_failure(int error_number, bool device) {
    if (device && error_number == ENOSPC) return Failure::paper_out;
    return failure_from_errno(error_number);
}

// A printer device: each line has been taken when its write returned.
class PrinterDeviceSink : public ByteSink {
public:
    PrinterDeviceSink(FileDescriptor fd, int stall_timeout_ms)
        : fd_(std::move(fd)), stall_timeout_ms_(stall_timeout_ms) {}

    void write(std::string_view bytes) override {
        if (!fd_.is_open()) throw ChannelFailure{Failure::bad_file_name_or_number};
        if (const int error = write_all(fd_.get(), bytes, stall_timeout_ms_))
            throw ChannelFailure{printer_failure(error, true)};
    }

    void close() override {
        if (const int error = fd_.close()) throw ChannelFailure{printer_failure(error, true)};
    }

private:
    FileDescriptor fd_;
    int stall_timeout_ms_;
};

// A file that collects the printouts.  A printout that is not delivered
// whole (a full disk, the file size limit, the program ending meanwhile) is
// taken out again: the file is cut back to what it held before, and a file
// that this printout created goes.
class PrinterFileSink : public ByteSink {
public:
    PrinterFileSink(std::string path, FileDescriptor fd, off_t size_before, bool created)
        : path_(std::move(path)), fd_(std::move(fd)), size_before_(size_before), created_(created) {}
    ~PrinterFileSink() override { take_back(); }
    PrinterFileSink(const PrinterFileSink&) = delete;
    PrinterFileSink& operator=(const PrinterFileSink&) = delete;

    void write(std::string_view bytes) override {
        if (!fd_.is_open()) throw ChannelFailure{Failure::bad_file_name_or_number};
        if (const int error = write_all(fd_.get(), bytes)) fail(error);
    }

    // The file must hold the printout when the printer path says it is done.
    void close() override {
        if (!fd_.is_open()) return;
        if (::fsync(fd_.get()) != 0) fail(errno);
        const int error = fd_.close();
        delivered_ = true;  // past the sync nothing can be cut back any more
        if (error) throw ChannelFailure{failure_from_errno(error)};
    }

private:
    [[noreturn]] void fail(int error_number) {
        take_back();
        throw ChannelFailure{failure_from_errno(error_number)};
    }

    void take_back() noexcept {
        if (delivered_ || !fd_.is_open()) return;
        if (created_)
            ::unlink(path_.c_str());
        else
            static_cast<void>(::ftruncate(fd_.get(), size_before_));
        fd_.reset();
    }

    std::string path_;
    FileDescriptor fd_;
    off_t size_before_;
    bool created_;
    bool delivered_ = false;
};

bool under_dev(const std::string& path) { return path.rfind("/dev/", 0) == 0; }

}  // namespace

std::unique_ptr<ByteSink> open_printer_path(const std::string& path, int stall_timeout_ms) {
    if (path.find('\0') != std::string::npos) throw ChannelFailure{Failure::bad_file_name};
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (!exists && errno == ENOENT && under_dev(path)) throw ChannelFailure{Failure::device_unavailable};
    if (exists && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) throw ChannelFailure{Failure::path_access};
        // Opened without waiting: a FIFO without a reader is a printer that
        // is not there.  Writing then waits for the device, at most
        // stall_timeout_ms for each byte it takes.
        FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
        if (!fd.is_open())
            throw ChannelFailure{errno == ENXIO ? Failure::device_unavailable : printer_failure(errno, true)};
        return std::make_unique<PrinterDeviceSink>(std::move(fd), stall_timeout_ms);
    }
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_CLOEXEC, 0666));
    if (!fd.is_open()) throw ChannelFailure{printer_failure(errno, false)};
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0) throw ChannelFailure{failure_from_errno(errno)};
    // Only a file made under the name itself is removed again; one made
    // where a dangling link points is only emptied.
    struct stat named {};
    const bool created = !exists && ::lstat(path.c_str(), &named) == 0 && S_ISREG(named.st_mode);
    return std::make_unique<PrinterFileSink>(path, std::move(fd), opened.st_size, created);
}

std::unique_ptr<ByteSink> open_printer(const Settings& settings) {
    if (settings.printer_path.empty()) {
        SpoolerCommand command;
        command.program = settings.spooler_program;
        return open_spooler(std::move(command));
    }
    return open_printer_path(settings.printer_path);
}

}  // namespace zelbo
