// Where the zelbo Python package is: beside the program in the build tree
// (python/ next to the program), else where `cmake --install` puts it below
// the install prefix.
#pragma once

#include <string>

namespace zelbo {

// The folder holding the package folder zelbo/ for the program at
// `executable` (its absolute path).
std::string python_package_dir(const std::string& executable);

// Whether zelbo.fullwave can be run with python3 -m from that folder.
bool fullwave_installed(const std::string& package_dir);

}  // namespace zelbo
