#include "cli/output_writing.h"

#include <unistd.h>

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

}  // namespace

void write_to_fd(int fd, std::string_view bytes, std::string_view where) {
    if (const int error = write_all(fd, bytes)) fail(where, failure_from_errno(error));
}

void write_whole_file(const std::string& path, std::string_view bytes, std::string_view where) {
    try {
        const auto sink = open_report_file(path);
        sink->write(bytes);
        sink->close();
    } catch (const ChannelFailure& failure) {
        fail(where, failure.failure);
    }
}

void write_output(const std::string& path, std::string_view bytes, std::string_view option) {
    if (path.empty() || path == "-")
        write_to_fd(STDOUT_FILENO, bytes, "standard output");
    else
        write_whole_file(path, bytes, std::string(option) + " " + path);
}

}  // namespace zelbo
