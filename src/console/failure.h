// How the program ends, and the failures it can meet on the way.
//
// The ends of the dialogue's own flow (the farewell, the file question's
// "N", the plot menu's end) are the step `finished`.  An end in the middle
// of a screen is an exception, so that it unwinds through the code that
// restores the terminal: ProgramEnd for Ctrl+C at a line prompt and for a
// signal or hang-up, FatalFailure for a run-time failure nobody handles.
// ChannelFailure is a printer or file operation that failed (the report
// paths catch it and keep the design).  All of them, and the scripted
// terminal's end of script, share the base Unwinding.
#pragma once

#include <string>
#include <string_view>
#include <utility>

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

// The base of every type thrown to end or break off the dialogue's work, so
// that one catch sees them all and none is taken for a fault of the
// standard library.
struct Unwinding {};

struct ProgramEnd : Unwinding {
    explicit ProgramEnd(int exit_status) : status(exit_status) {}
    int status = 0;
};

struct FatalFailure : Unwinding {
    FatalFailure(Failure f, std::string where) : failure(f), location(std::move(where)) {}
    Failure failure;
    std::string location;  // where it happened, for the operator's report
};

struct ChannelFailure : Unwinding {
    explicit ChannelFailure(Failure f) : failure(f) {}
    Failure failure;
};

[[noreturn]] void fatal_failure(Failure failure, std::string_view location);

}  // namespace zelbo
