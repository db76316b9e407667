// Where a command's output goes: standard output, or a file given with -o
// that is written whole or not at all (the report file's way of writing).
// A failure is reported, never taken for success: OutputFailure, exit
// status 1.
#pragma once

#include <string>
#include <string_view>

namespace zelbo {

struct OutputFailure {
    std::string message;  // one line, e.g. "-o out/plot.png: Pfad nicht gefunden"
};

// Writes all the bytes to a file descriptor; throws OutputFailure naming
// `where` with the program's message of the failure.
void write_to_fd(int fd, std::string_view bytes, std::string_view where);

// The bytes into a new file that replaces `path` only once it is complete.
void write_whole_file(const std::string& path, std::string_view bytes, std::string_view where);

// The check of a file name given to -o and the like: "" when it may be
// taken, else why not (an empty name, which "-" spells for standard output).
std::string output_name_problem(const std::string& path);

// Standard output (for an empty path or "-"); a device, FIFO or socket
// (/dev/null, /dev/stdout, /dev/fd/N) written as it stands; else the file,
// whole or not at all.
void write_output(const std::string& path, std::string_view bytes, std::string_view option);

}  // namespace zelbo
