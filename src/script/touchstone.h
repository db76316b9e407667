// One-port Touchstone (version 1.1) files: the model's response written as
// `# GHz S RI R 1`, and measured or simulated files read in any of the
// version 1 forms (Hz, kHz, MHz or GHz; RI, MA or DB; any reference).
#pragma once

#include <complex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelbo {

struct OnePortData {
    std::vector<double> freq_ghz;  // ascending
    std::vector<std::complex<double>> s11;
    double reference_ohm = 50;     // the R of the option line, as the file gives it
};

// The file's text: the comment lines (each given without its "!"), the
// option line `# GHz S RI R 1` and one line per frequency with the real and
// imaginary part of S11, in 17 significant digits (they read back exactly).
std::string touchstone_text(std::span<const std::string> comments, std::span<const double> freq_ghz,
                            std::span<const std::complex<double>> s11);

// Reads a one-port file's text; throws ScriptInputError naming `where` and the
// line for anything that is not a one-port S-parameter file of version 1.
OnePortData parse_touchstone(std::string_view text, const std::string& where);

// Reads the file (at most 64 MiB); throws ScriptInputError.
OnePortData read_touchstone(const std::string& path, const std::string& where);

}  // namespace zelbo
