/*
 * Pushes the bytes through write(), dropping the part taken after each call, and turns to poll()
 * only when a non-blocking descriptor is full.
 */
#include "console/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace zelbo {

int write_all(int fd, std::string_view bytes, int stall_timeout_ms) noexcept {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // The timeout starts afresh at each wait, so it bounds a stall, not the whole
                // transfer.
                pollfd p{fd, POLLOUT, 0};
                const int ready = ::poll(&p, 1, stall_timeout_ms);
                if (ready == 0) return ETIMEDOUT;
                if (ready < 0 && errno != EINTR) return errno;
                continue;
            }
            return errno;
        }
        if (n == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

}  // namespace zelbo
