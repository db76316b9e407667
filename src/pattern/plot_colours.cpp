#include "pattern/plot_colours.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "console/file_descriptor.h"

namespace zelbo {

namespace {

bool is_blank(char ch) { return ch == ' ' || ch == '\t'; }
bool is_line_end(char ch) { return ch == '\r' || ch == '\n'; }
bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

// The decimal number at the start of an item (sign, digits, point,
// fraction); 0 when the item does not begin with one.
float item_value(std::string_view item) {
    std::size_t i = 0;
    bool negative = false;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) negative = item[i++] == '-';
    std::string digits;
    bool any_digit = false;
    while (i < item.size() && is_digit(item[i])) {
        digits += item[i++];
        any_digit = true;
    }
    if (i < item.size() && item[i] == '.') {
        digits += item[i++];
        while (i < item.size() && is_digit(item[i])) {
            digits += item[i++];
            any_digit = true;
        }
    }
    if (!any_digit) return 0.0f;
    const float magnitude = std::strtof(("0" + digits).c_str(), nullptr);
    return negative ? -magnitude : magnitude;
}

// Reads the next item of the file: blanks and line ends before it are
// skipped; it runs to a comma, a blank or a line end; blanks after it and
// one following comma are taken with it.  nullopt at the end of the file.
std::optional<float> next_item(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && (is_blank(text[pos]) || is_line_end(text[pos]))) ++pos;
    if (pos >= text.size()) return std::nullopt;
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] != ',' && !is_blank(text[pos]) && !is_line_end(text[pos])) ++pos;
    const float value = item_value(text.substr(start, pos - start));
    while (pos < text.size() && is_blank(text[pos])) ++pos;
    if (pos < text.size() && text[pos] == ',') ++pos;
    return value;
}

// Whole number, halves to the even neighbour.
double nearest_whole(float x) { return std::nearbyint(static_cast<double>(x)); }

}  // namespace

PlotColours plot_colours_from_text(std::optional<std::string_view> file_text) {
    const PlotColours defaults;
    if (!file_text) return defaults;
    std::array<float, 3> values{};
    std::size_t pos = 0;
    for (float& v : values) {
        const auto item = next_item(*file_text, pos);
        if (!item) return defaults;  // the file ends before the third number
        v = *item;
    }
    const double fg = nearest_whole(values[0]);
    const double bg = nearest_whole(values[1]);
    const double fill = nearest_whole(values[2]);
    if (!(fg >= 0 && fg <= 15) || !(bg >= 0 && bg <= 63) || !(fill >= 0 && fill <= 255)) return defaults;
    return PlotColours{static_cast<int>(fg), static_cast<int>(bg), fill > 15 ? 15 : static_cast<int>(fill)};
}

PlotColours read_plot_colours(const std::string& path) {
    // Opened without waiting (a FIFO without a writer) and without becoming
    // the controlling terminal.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (!fd.is_open() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return plot_colours_from_text(std::nullopt);
    std::string text(colour_file_read_limit, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // a read error ends the text like the end of the file
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return plot_colours_from_text(text);
}

}  // namespace zelbo
