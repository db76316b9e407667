// Temporary directories and file contents for the tests of the output channels.
#pragma once

#include <filesystem>
#include <string>

namespace zelbo::testing {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
struct TempDir {
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path path;
};

std::string file_bytes(const std::filesystem::path& path);

}  // namespace zelbo::testing
