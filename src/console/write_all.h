// Writing bytes to an open file descriptor until every one of them is taken.
#pragma once

#include <string_view>

namespace zelbo {

// Writes all of the bytes, going on after interrupted and short writes.
// Returns 0 when everything was written, else the errno of the failure
// (EIO when the descriptor took nothing without saying why).  On a
// descriptor opened without blocking, a device that takes no byte for
// stall_timeout_ms gives ETIMEDOUT (negative: waits as long as it takes).
// A reader that went away gives EPIPE and a file over the size limit EFBIG:
// the program ignores SIGPIPE and SIGXFSZ so that these come back here.
int write_all(int fd, std::string_view bytes, int stall_timeout_ms = -1) noexcept;

}  // namespace zelbo
