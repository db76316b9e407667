// How the program ends, and the failures it can meet on the way.
//
// Ends are exceptions so that every end unwinds through the code that
// restores the terminal: ProgramEnd for the ordinary ends (the farewell, the
// plot menu's end, Ctrl+C at a line prompt), FatalFailure for a run-time
// failure nobody handles, ChannelFailure for a printer or file operation that
// failed (the report paths catch it and keep the design).
#pragma once

#include <string>
#include <string_view>

namespace zelbo {

enum class Failure {
    paper_out,
    device_timeout,
    device_fault,
    device_unavailable,
    device_io,
    bad_file_name,
    bad_file_name_or_number,
    path_not_found,
    path_access,
    permission_denied,
    disk_full,
    disk_not_ready,
    media_error,
    file_not_found,
    input_past_end,
    division_by_zero,
    overflow,
    illegal_function_call,
};

// The German message of a failure, in CP437.
std::string_view failure_message(Failure failure);

// The failure an errno value stands for.
Failure failure_from_errno(int error_number);

struct ProgramEnd {
    int status = 0;
};

struct FatalFailure {
    Failure failure;
    std::string location;  // where it happened, for the operator's report
};

struct ChannelFailure {
    Failure failure;
};

[[noreturn]] void fatal_failure(Failure failure, std::string_view location);

}  // namespace zelbo
