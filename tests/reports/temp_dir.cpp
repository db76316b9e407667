/*
 * Gives a test a directory of its own that goes with its object, and reads files back as raw
 * bytes.
 */
#include "reports/temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zelbo::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelbo-reports-XXXXXX").string();
    // mkdtemp writes the name it chose over the XXXXXX, so it needs the string's own buffer.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path = pattern;
}

TempDir::~TempDir() {
    // With an error code remove_all reports a failure without throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace zelbo::testing
