/*
 * Calls write() in a loop and drops the accepted front of the view each time, so a short write
 * resumes at the first byte not taken.
 */
#include "reports/fd_output.h"

#include <unistd.h>

#include <cerrno>

namespace zelbo {

int write_fully(int fd, std::string_view bytes) noexcept {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

}  // namespace zelbo
