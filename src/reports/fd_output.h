// Writing bytes to an open file descriptor until every one of them is taken.
#pragma once

#include <string_view>

namespace zelbo {

// Writes all of the bytes, going on after interrupted and short writes.
// Returns 0 when everything was written, else the errno of the failure
// (EIO when the descriptor took nothing without saying why).
int write_fully(int fd, std::string_view bytes) noexcept;

}  // namespace zelbo
