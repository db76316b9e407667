/*
 * Builds the request to enlarge the window as one line if it fits, otherwise packs its words into
 * lines no wider than the window, then adds the current size. CP437 has one byte per character, so
 * byte counts serve as column counts.
 */
#include "terminal/terminal_ncurses_notice.h"

#include <string_view>

#include "text/cp437.h"

namespace zelbo {

std::vector<std::string> size_notice_lines(int cols, int lines) {
    const std::string_view request = " Bitte das Fenster auf mindestens 80 x 25 Zeichen vergrößern !"_cp;
    // Zero or negative widths count as 1; with 0 the first word would be cut to nothing and end
    // the loop.
    const std::size_t width = cols > 1 ? static_cast<std::size_t>(cols) : 1;
    std::vector<std::string> out;
    if (request.size() <= width) {
        out.emplace_back(request);
    } else {
        // Word by word; a word longer than the width is cut.
        std::string line;
        std::size_t i = 0;
        while (i < request.size()) {
            while (i < request.size() && request[i] == ' ') ++i;
            std::size_t end = request.find(' ', i);
            if (end == std::string_view::npos) end = request.size();
            const std::string_view word = request.substr(i, std::min(end - i, width));
            // Moves past the whole word, so the rest of a cut word is dropped: width 4 turns
            // "Bitte" into "Bitt".
            i = end;
            if (word.empty()) break;
            // The 1 is the joining blank: "Bitte das" needs 5 + 1 + 3 = 9 columns.
            if (!line.empty() && line.size() + 1 + word.size() > width) {
                out.push_back(line);
                line.clear();
            }
            if (!line.empty()) line += ' ';
            line += word;
        }
        if (!line.empty()) out.push_back(line);
    }
    out.push_back("(jetzt " + std::to_string(cols) + " x " + std::to_string(lines) + ")");
    return out;
}

}  // namespace zelbo
