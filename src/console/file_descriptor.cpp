/*
 * Closes the held descriptor once, giving its number up whatever the close reports.
 */
#include "console/file_descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace zelbo {

void FileDescriptor::reset(int fd) noexcept {
    if (fd_ >= 0 && fd_ != fd) ::close(fd_);
    fd_ = fd;
}

int FileDescriptor::close() noexcept {
    if (fd_ < 0) return 0;
    // Released before the close, so the destructor cannot close a reused number.
    const int fd = release();
    if (::close(fd) != 0 && errno != EINTR) return errno;
    return 0;
}

}  // namespace zelbo
