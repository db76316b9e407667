/*
 * Writes and reads one-port Touchstone files of version 1. Reading goes from the file's bytes to a
 * string, then through a pass over the lines that settles the options and collects bare numbers,
 * and last through a pass that turns every three numbers into a frequency in GHz and a complex
 * S11. Input that breaks a rule ends the reading with a ScriptInputError that begins with the
 * caller's name for the source, so no partial data is returned.
 */
#include "script/touchstone.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "script/script_input_error.h"

namespace zelbo {

namespace {

constexpr double degree = 3.14159265358979323846 / 180;

// Changes ASCII letters only, whatever the locale, so option words compare without regard to case.
std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return u;
}

// The words are views into the line and last only as long as its text. Runs of separators count as
// one, so "1,,2" gives two words, and treating the carriage return as a blank lets files with CR
// LF line ends through.
std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == ',')) ++i;
        const std::size_t start = i;
        while (i < line.size() && !(line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == ',')) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The plus sign is removed because from_chars does not accept one. The whole word must be used up,
// so "1.5x" fails, as do infinities and NaN. A failed call may still have changed v, so the result
// has to be tested first.
bool number_of(std::string_view w, double& v) {
    if (!w.empty() && w.front() == '+') w.remove_prefix(1);
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    return ec == std::errc() && end == w.data() + w.size() && std::isfinite(v);
}

}  // namespace

// Seventeen significant digits bring back the same double when read again. A comment must not
// contain a line end, or its remainder would stand as data. If the two spans differ in length, the
// surplus of the longer one is dropped.
std::string touchstone_text(std::span<const std::string> comments, std::span<const double> freq_ghz,
                            std::span<const std::complex<double>> s11) {
    std::string out;
    for (const std::string& c : comments) out += "! " + c + "\n";
    out += "# GHz S RI R 1\n";
    char line[96];
    for (std::size_t i = 0; i < freq_ghz.size() && i < s11.size(); ++i) {
        std::snprintf(line, sizeof line, "%.17g %.17g %.17g\n", freq_ghz[i], s11[i].real(), s11[i].imag());
        out += line;
    }
    return out;
}

OnePortData parse_touchstone(std::string_view text, const std::string& where) {
    OnePortData data;
    double unit_ghz = 1;  // the version 1 default unit is GHz
    std::string format = "MA";
    bool options_seen = false;
    // Numbers are collected without regard to line breaks, so a frequency's three values may be
    // spread over several lines. The second list runs parallel to it and tells an error message
    // where each number stood.
    std::vector<double> numbers;
    std::vector<std::size_t> number_lines;
    std::size_t line_number = 0;
    auto fail = [&](std::size_t line, const std::string& why) {
        throw ScriptInputError{where + ": line " + std::to_string(line) + ": " + why};
    };
    while (!text.empty()) {
        ++line_number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // The comment is cut off before the line is split, so one may also follow data or options.
        if (const std::size_t bang = line.find('!'); bang != std::string_view::npos) line = line.substr(0, bang);
        const std::vector<std::string_view> words = words_of(line);
        if (words.empty()) continue;
        if (words.front().front() == '[') fail(line_number, "a keyword of Touchstone 2, which is not read (version 1 only)");
        if (words.front().front() == '#') {
            if (options_seen) continue;  // version 1: only the first option line counts
            options_seen = true;
            std::vector<std::string> opts;
            // The first option may touch the sign, as in "#MHz", or be separated from it by a
            // blank.
            if (words.front().size() > 1) opts.push_back(upper(words.front().substr(1)));
            for (std::size_t i = 1; i < words.size(); ++i) opts.push_back(upper(words[i]));
            for (std::size_t i = 0; i < opts.size(); ++i) {
                const std::string& o = opts[i];
                if (o == "HZ") unit_ghz = 1e-9;
                else if (o == "KHZ") unit_ghz = 1e-6;
                else if (o == "MHZ") unit_ghz = 1e-3;
                else if (o == "GHZ") unit_ghz = 1;
                else if (o == "S") continue;
                else if (o == "Y" || o == "Z" || o == "H" || o == "G") fail(line_number, "parameter " + o + ", not S");
                else if (o == "RI" || o == "MA" || o == "DB") format = o;
                else if (o == "R") {
                    if (i + 1 >= opts.size() || !number_of(opts[i + 1], data.reference_ohm) || !(data.reference_ohm > 0))
                        fail(line_number, "R needs a positive reference resistance");
                    // Steps over the resistance, which would otherwise be taken for an unknown
                    // option.
                    ++i;
                } else {
                    fail(line_number, "unknown option " + o);
                }
            }
            continue;
        }
        for (const std::string_view w : words) {
            double v = 0;
            if (!number_of(w, v)) fail(line_number, "not a number: " + std::string(w));
            numbers.push_back(v);
            number_lines.push_back(line_number);
        }
    }
    // This test comes before the one for no data, and back() is still valid: a count that leaves a
    // remainder cannot be zero.
    if (numbers.size() % 3 != 0)
        fail(number_lines.back(), "a one-port file has three numbers per frequency (is it a file of more ports?)");
    if (numbers.empty()) throw ScriptInputError{where + ": no data"};
    for (std::size_t i = 0; i < numbers.size(); i += 3) {
        // Unit and format are applied only after the whole text is read, so an option line that
        // follows some data still governs it: 2450 under MHz becomes 2.45.
        const double f = numbers[i] * unit_ghz;
        if (!(f > 0)) fail(number_lines[i], "a frequency not above 0");
        // Equal neighbours are refused too, so the frequencies in the result rise strictly.
        if (!data.freq_ghz.empty() && !(f > data.freq_ghz.back()))
            fail(number_lines[i], "the frequencies do not rise");
        const double a = numbers[i + 1], b = numbers[i + 2];
        std::complex<double> s;
        // Angles are in degrees. MA 0.5 180 gives about -0.5, and DB -20 90 has the magnitude 0.1
        // and gives about 0.1i.
        if (format == "RI") s = {a, b};
        else if (format == "MA") s = std::polar(a, b * degree);
        else s = std::polar(std::pow(10.0, a / 20), b * degree);
        data.freq_ghz.push_back(f);
        data.s11.push_back(s);
    }
    return data;
}

OnePortData read_touchstone(const std::string& path, const std::string& where) {
    constexpr std::size_t most_bytes = std::size_t(64) << 20;
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ScriptInputError{where + ": the file cannot be opened for reading"};
    std::string text;
    char buffer[1 << 16];
    while (file) {
        file.read(buffer, sizeof buffer);
        // The last read usually comes up short and sets the fail state, but gcount still tells how
        // many bytes arrived, so they are appended before the loop tests the stream.
        text.append(buffer, static_cast<std::size_t>(file.gcount()));
        // Checked after every block of 65536 bytes, so an endless source is given up at most one
        // block beyond the limit.
        if (text.size() > most_bytes) throw ScriptInputError{where + ": more than 64 MiB, not a one-port file"};
    }
    // Reaching the end of the file also stops the loop; only bad() marks a real reading error.
    if (file.bad()) throw ScriptInputError{where + ": the file cannot be read"};
    return parse_touchstone(text, where);
}

}  // namespace zelbo
