/*
 * Finds the Python package by testing for marker files on disk; a test that fails with an error
 * counts as not found.
 */
#include "cli/python_package.h"

#include <filesystem>

namespace zelbo {

namespace fs = std::filesystem;

std::string python_package_dir(const std::string& executable) {
    const fs::path program_dir = fs::path(executable).parent_path();
    const fs::path beside = program_dir / "python";
    std::error_code ec;
    if (fs::exists(beside / "zelbo" / "__init__.py", ec)) return beside.string();
    // For /usr/bin/zelbo the install folder is joined to /usr; an absolute one would replace that
    // prefix.
    return (program_dir.parent_path() / ZELBO_PYTHON_INSTALL_DIR).lexically_normal().string();
}

bool fullwave_installed(const std::string& package_dir) {
    const fs::path zelbo = fs::path(package_dir) / "zelbo";
    std::error_code ec;
    return fs::exists(zelbo / "fullwave" / "__main__.py", ec) || fs::exists(zelbo / "fullwave.py", ec);
}

}  // namespace zelbo
