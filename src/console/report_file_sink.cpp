#include "console/report_file_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "text/cp437.h"
#include "console/failure.h"
#include "console/file_descriptor.h"
#include "console/write_all.h"

namespace zelbo {

namespace {

ChannelFailure failure_of(int error_number) { return ChannelFailure{failure_from_errno(error_number)}; }

// What a file of the report's name that is already there is like.
struct ExistingFile {
    bool exists = false;
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    FileDescriptor fd;  // open for writing
};

std::string directory_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Whether the kernel's rule for links in shared directories (Linux's
// fs.protected_symlinks) lets the caller follow the link `st` in the
// directory `dir`: in a sticky world-writable directory (such as /tmp) only
// a link of the caller's own or of the directory's owner is followed, so no
// other user can point a report at a file of the caller's.
bool may_follow(const struct stat& link, const std::string& dir) {
    struct stat d {};
    if (::stat(dir.empty() ? "." : dir.c_str(), &d) != 0) return false;
    const bool shared = (d.st_mode & S_ISVTX) != 0 && (d.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == ::geteuid() || link.st_uid == d.st_uid;
}

// A symbolic link is followed, also one to a file not yet there, so the
// report goes where the link points; but not a link another user planted in
// a shared directory (Zugriff nicht gestattet, as the kernel refuses it).
std::string resolved(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        if (!may_follow(st, directory_of(path))) throw ChannelFailure{Failure::permission_denied};
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) throw failure_of(errno);
        if (n == 0) throw ChannelFailure{Failure::path_access};
        target.resize(static_cast<std::size_t>(n));
        path = target.front() == '/' ? target : directory_of(path) + target;
    }
    throw failure_of(ELOOP);
}

// Opening the existing file for writing tells whether it may be replaced,
// exactly as emptying it would; the descriptor is kept for writing it in
// place.  The name was resolved: a link put there since is not followed.
ExistingFile probe(const std::string& path) {
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.is_open()) {
        if (errno == ENOENT) return {};
        throw failure_of(errno);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) throw failure_of(errno);
    if (!S_ISREG(st.st_mode)) throw ChannelFailure{Failure::path_access};
    return ExistingFile{true, static_cast<mode_t>(st.st_mode & 07777), st.st_uid, st.st_gid, std::move(fd)};
}

class ReportFileSink : public ByteSink {
public:
    ReportFileSink(std::string path, std::string temp_path, FileDescriptor fd)
        : path_(std::move(path)), temp_path_(std::move(temp_path)), fd_(std::move(fd)) {}
    ~ReportFileSink() override { discard(); }
    ReportFileSink(const ReportFileSink&) = delete;
    ReportFileSink& operator=(const ReportFileSink&) = delete;

    void write(std::string_view bytes) override {
        if (!fd_.is_open()) throw ChannelFailure{Failure::bad_file_name_or_number};
        if (const int error = write_all(fd_.get(), bytes)) fail(error);
    }

    void close() override {
        if (!fd_.is_open()) throw ChannelFailure{Failure::bad_file_name_or_number};
        if (::fsync(fd_.get()) != 0) fail(errno);
        if (const int error = fd_.close()) fail(error);
        if (::rename(temp_path_.c_str(), path_.c_str()) != 0) fail(errno);
        temp_path_.clear();
        sync_directory();
    }

private:
    [[noreturn]] void fail(int error_number) {
        discard();
        throw failure_of(error_number);
    }

    void discard() noexcept {
        fd_.reset();
        if (!temp_path_.empty()) ::unlink(temp_path_.c_str());
        temp_path_.clear();
    }

    // Makes the new name last; a directory that cannot be synced leaves the
    // file complete all the same.
    void sync_directory() const noexcept {
        const std::string dir = directory_of(path_);
        const FileDescriptor fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (fd.is_open()) ::fsync(fd.get());
    }

    std::string path_;
    std::string temp_path_;  // empty once renamed or removed
    FileDescriptor fd_;
};

// The report written over an existing file that cannot be replaced: its
// directory takes no new file, or the new file could not get the old one's
// owner, group and mode.  The bytes are kept until close(), which first
// reserves the space they need (a full disk or a file size limit then leaves
// the file as it was), writes them over the old ones and cuts the rest.
class InPlaceReportSink : public ByteSink {
public:
    explicit InPlaceReportSink(FileDescriptor fd) : fd_(std::move(fd)) {}

    void write(std::string_view bytes) override {
        if (!fd_.is_open()) throw ChannelFailure{Failure::bad_file_name_or_number};
        bytes_.append(bytes);
    }

    void close() override {
        if (!fd_.is_open()) throw ChannelFailure{Failure::bad_file_name_or_number};
        const FileDescriptor fd = std::move(fd_);
        const auto size = static_cast<off_t>(bytes_.size());
        if (size > 0) {
            // A file system that cannot reserve space is written all the same.
            const int error = ::posix_fallocate(fd.get(), 0, size);
            if (error != 0 && error != EOPNOTSUPP && error != EINVAL) throw failure_of(error);
        }
        if (::lseek(fd.get(), 0, SEEK_SET) != 0) throw failure_of(errno);
        if (const int error = write_all(fd.get(), bytes_)) throw failure_of(error);
        if (::ftruncate(fd.get(), size) != 0) throw failure_of(errno);
        if (::fsync(fd.get()) != 0) throw failure_of(errno);
    }

private:
    FileDescriptor fd_;
    std::string bytes_;
};

// Gives the new file the replaced one's owner, group and mode; false when
// the caller may not (another user's file, a group the caller is not in).
bool takes_over(int fd, const ExistingFile& existing) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    if ((st.st_uid != existing.uid || st.st_gid != existing.gid) && ::fchown(fd, existing.uid, existing.gid) != 0)
        return false;
    return ::fchmod(fd, existing.mode) == 0;
}

}  // namespace

std::string report_file_path(std::string_view typed_name_cp437, const std::string& folder) {
    std::string path = cp437_to_utf8(typed_name_cp437) + ".Txt";
    if (folder.empty() || path.front() == '/') return path;
    return folder.back() == '/' ? folder + path : folder + "/" + path;
}

std::unique_ptr<ByteSink> open_report_file(const std::string& typed_path) {
    if (typed_path.find('\0') != std::string::npos) throw ChannelFailure{Failure::bad_file_name};
    const std::string path = resolved(typed_path);
    ExistingFile existing = probe(path);
    const std::string dir = directory_of(path);
    const std::string stem = dir + ".zelbo-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = stem + std::to_string(attempt) + ".tmp";
        FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666));
        if (!fd.is_open()) {
            if (errno == EEXIST) continue;
            // A directory that takes no new file, with a report file in it
            // that may be written: written in place, as emptying it would.
            if (existing.exists && (errno == EACCES || errno == EPERM))
                return std::make_unique<InPlaceReportSink>(std::move(existing.fd));
            throw failure_of(errno);
        }
        if (existing.exists && !takes_over(fd.get(), existing)) {
            // A new file would change who owns the report or who may read
            // it: the old file is written in place and keeps all of that.
            fd.reset();
            ::unlink(temp.c_str());
            return std::make_unique<InPlaceReportSink>(std::move(existing.fd));
        }
        return std::make_unique<ReportFileSink>(path, std::move(temp), std::move(fd));
    }
    throw ChannelFailure{Failure::path_access};
}

}  // namespace zelbo
