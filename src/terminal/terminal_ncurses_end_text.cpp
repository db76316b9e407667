/*
 * Turns screen pages into UTF-8 lines for the shell, either a whole page or just the rows that
 * differ from an earlier screen. For the latter, the scroll distance is estimated first, then each
 * row is compared with its shifted counterpart. Only characters count in these comparisons, so a
 * change of colour alone goes unnoticed.
 */
#include "terminal/terminal_ncurses_end_text.h"

#include "text/cp437.h"

namespace zelbo {

namespace {

constexpr int rows = TextScreen::scroll_last_row;  // row 25 is never written

bool same_chars(const TextScreen& a, int row_a, const TextScreen& b, int row_b) {
    for (int col = 1; col <= TextScreen::cols; ++col)
        if (a.at(row_a, col).ch != b.at(row_b, col).ch) return false;
    return true;
}

bool blank_row(const TextScreen& s, int row) {
    for (int col = 1; col <= TextScreen::cols; ++col)
        if (s.at(row, col).ch != ' ' && s.at(row, col).ch != 0) return false;
    return true;
}

// By how many rows the screen scrolled: the shift under which most non-blank
// rows of the last screen stand where they stood, the smallest on a tie.
int scroll_shift(const TextScreen& before, const TextScreen& last) {
    int best_shift = 0;
    int best_score = -1;
    for (int shift = 0; shift < rows; ++shift) {
        int score = 0;
        // Row 3 now equal to row 5 before is one vote for shift 2; blank rows would match
        // anywhere, so they have no vote.
        for (int row = 1; row + shift <= rows; ++row)
            if (!blank_row(last, row) && same_chars(last, row, before, row + shift)) ++score;
        if (score > best_score) {
            best_score = score;
            best_shift = shift;
        }
    }
    // With no match the shift is 0, and every non-blank row then counts as new.
    return best_score > 0 ? best_shift : 0;
}

}  // namespace

std::string row_text(const TextScreen& screen, int row) {
    std::string out;
    int last = TextScreen::cols;
    while (last >= 1 && (screen.at(row, last).ch == ' ' || screen.at(row, last).ch == 0)) --last;
    for (int col = 1; col <= last; ++col) append_utf8(out, cp437_to_unicode[screen.at(row, col).ch]);
    return out;
}

std::vector<std::string> page_lines(const TextScreen& last) {
    int last_written = rows;
    while (last_written >= 1 && blank_row(last, last_written)) --last_written;
    std::vector<std::string> lines;
    for (int row = 1; row <= last_written; ++row) lines.push_back(row_text(last, row));
    return lines;
}

std::vector<std::string> end_text_lines(const TextScreen& at_last_key, const TextScreen& last) {
    const int shift = scroll_shift(at_last_key, last);
    int first_new = 0;
    int last_new = 0;
    for (int row = 1; row <= rows; ++row) {
        // After a shift of 2 the bottom two rows have no counterpart, so they are never kept.
        const bool kept = row + shift <= rows && same_chars(last, row, at_last_key, row + shift);
        if (kept || blank_row(last, row)) continue;
        if (first_new == 0) first_new = row;
        last_new = row;
    }
    std::vector<std::string> lines;
    if (first_new == 0) return lines;
    // Kept or blank rows between the first and last new ones are included, so the block stays
    // contiguous.
    for (int row = first_new; row <= last_new; ++row) lines.push_back(row_text(last, row));
    return lines;
}

}  // namespace zelbo
