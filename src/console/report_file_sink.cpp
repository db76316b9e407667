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
};

std::string directory_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A symbolic link is followed, also one to a file not yet there, so the
// report goes where the link points.
std::string resolved(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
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
// exactly as emptying it would.
ExistingFile probe(const std::string& path) {
    const FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.is_open()) {
        if (errno == ENOENT) return {};
        throw failure_of(errno);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) throw failure_of(errno);
    if (!S_ISREG(st.st_mode)) throw ChannelFailure{Failure::path_access};
    return ExistingFile{true, static_cast<mode_t>(st.st_mode & 07777), st.st_uid, st.st_gid};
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

}  // namespace

std::string report_file_path(std::string_view typed_name_cp437, const std::string& folder) {
    std::string path = cp437_to_utf8(typed_name_cp437) + ".Txt";
    if (folder.empty() || path.front() == '/') return path;
    return folder.back() == '/' ? folder + path : folder + "/" + path;
}

std::unique_ptr<ByteSink> open_report_file(const std::string& typed_path) {
    if (typed_path.find('\0') != std::string::npos) throw ChannelFailure{Failure::bad_file_name};
    const std::string path = resolved(typed_path);
    const ExistingFile existing = probe(path);
    const std::string dir = directory_of(path);
    const std::string stem = dir + ".zelbo-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = stem + std::to_string(attempt) + ".tmp";
        FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666));
        if (!fd.is_open()) {
            if (errno == EEXIST) continue;
            throw failure_of(errno);
        }
        if (existing.exists) {
            // The replaced file keeps its permissions (and, for root, its
            // owner); a report that cannot keep them is complete all the same.
            bool kept = ::fchmod(fd.get(), existing.mode) == 0;
            if (::geteuid() == 0) kept = ::fchown(fd.get(), existing.uid, existing.gid) == 0 && kept;
            static_cast<void>(kept);
        }
        return std::make_unique<ReportFileSink>(path, std::move(temp), std::move(fd));
    }
    throw ChannelFailure{Failure::path_access};
}

}  // namespace zelbo
