// The printer as a device or a capture file named by ZELBO_PRINTER.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "console/failure.h"
#include "reports/fd_output.h"
#include "reports/printer_sinks.h"

namespace zelbo {

namespace {

// A line printer reports the end of its paper as "no space left".
Failure printer_failure(int error_number, bool device) {
    if (device && error_number == ENOSPC) return Failure::paper_out;
    return failure_from_errno(error_number);
}

class PrinterDeviceSink : public ByteSink {
public:
    PrinterDeviceSink(int fd, bool device, int stall_timeout_ms)
        : fd_(fd), device_(device), stall_timeout_ms_(stall_timeout_ms) {}
    ~PrinterDeviceSink() override {
        if (fd_ >= 0) ::close(fd_);
    }
    PrinterDeviceSink(const PrinterDeviceSink&) = delete;
    PrinterDeviceSink& operator=(const PrinterDeviceSink&) = delete;

    void write(std::string_view bytes) override {
        if (fd_ < 0) throw ChannelFailure{Failure::bad_file_name_or_number};
        if (const int error = write_fully(fd_, bytes, stall_timeout_ms_))
            throw ChannelFailure{printer_failure(error, device_)};
    }

    void close() override {
        if (fd_ < 0) return;
        const int fd = fd_;
        fd_ = -1;
        // A file must hold the printout when the printer path says it is done;
        // a device has taken each line when its write returned.
        if (!device_ && ::fsync(fd) != 0 && errno != EINVAL) {
            const int error = errno;
            ::close(fd);
            throw ChannelFailure{printer_failure(error, device_)};
        }
        if (::close(fd) != 0 && errno != EINTR) throw ChannelFailure{printer_failure(errno, device_)};
    }

private:
    int fd_;
    bool device_;
    int stall_timeout_ms_;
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
        const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) throw ChannelFailure{errno == ENXIO ? Failure::device_unavailable : printer_failure(errno, true)};
        return std::make_unique<PrinterDeviceSink>(fd, true, stall_timeout_ms);
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) throw ChannelFailure{printer_failure(errno, false)};
    return std::make_unique<PrinterDeviceSink>(fd, false, stall_timeout_ms);
}

std::unique_ptr<ByteSink> open_printer(const char* setting) {
    if (setting == nullptr || *setting == '\0') return open_spooler();
    return open_printer_path(setting);
}

}  // namespace zelbo
