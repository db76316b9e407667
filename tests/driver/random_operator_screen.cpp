/*
 * Recognises the question the program is waiting for by its wording and the cursor's place.
 * classify turns rows of cells back into strings and tests them in a fixed order: first the states
 * known without a prompt, then prompts on the cursor's row, then questions that stand above it.
 * The first match wins, so moving a test can change the answer. Nothing here keeps state, and a
 * screen that matches nothing gives Seen::other.
 */
#include "driver/random_operator_screen.h"

#include <cctype>
#include <cstdlib>

namespace zelbo::testing {

namespace {

// A line prompt: its label and the "? " on the cursor's row, left of the cursor.
bool prompt_on_row(const std::string& row, const Cursor& c, std::string_view label) {
    // The string index is the column minus 1, so an entry starts in column mark + 3: a "?" in
    // column 54 has index 53, and the cursor must be in column 56 or further right.
    const auto at = row.find(label);
    if (at == std::string::npos) return false;
    const auto mark = row.find("? ", at + label.size());
    return mark != std::string::npos && static_cast<int>(mark) + 3 <= c.col;
}

}  // namespace

// Trailing blanks stay in, so the position of a character in the result is its column minus 1.
std::string row_text(const TextScreen& s, int row) {
    std::string out;
    for (int col = 1; col <= TextScreen::cols; ++col) out += static_cast<char>(s.at(row, col).ch);
    return out;
}

bool has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

Seen classify(const TextScreen& s, Cursor c, bool graphics, bool timed) {
    if (graphics) return Seen::plot_shown;
    // A timed wait is settled here, before any label: a question still standing on the screen must
    // not be taken for the one being asked.
    if (timed) return has(row_text(s, 24), " Druckausgabe !"_cp) ? Seen::printer_notice : Seen::pause;
    // A cursor row outside 1 to 25 gives an empty string, which matches no label, instead of a
    // read outside the screen.
    const std::string row = c.row >= 1 && c.row <= 25 ? row_text(s, c.row) : std::string();
    if (c.row == 24 && c.col == 81 && has(row, "<Return>")) return Seen::banner;
    if (has(row_text(s, 24), " - weiter mit beliebiger Taste"_cp)) return Seen::channel_failure;
    struct Label {
        std::string_view text;
        Seen seen;
    };
    static constexpr Label labels[] = {
        {"Anzeigebereich der Grafik PHI"_cp, Seen::plot_phi},
        {"<40>(dB)"_cp, Seen::plot_db},
        {" Frequenz ...."_cp, Seen::frequency},
        {" Wandstärke"_cp, Seen::wall},
        {" Breitseite des"_cp, Seen::width},
        {" Höhe des"_cp, Seen::height},
        {" Dicke der Abdeckfolie"_cp, Seen::foil},
        {"Diel"_cp, Seen::foil_er},
        {"Bandbreite ...."_cp, Seen::bandwidth},
        {"Rundstrahler(360°)"_cp, Seen::pattern},
        {" Anzahl der gewünschten"_cp, Seen::slot_count},
        {" Länge akzeptabel"_cp, Seen::length_question},
        {" (D)rucken, (F)ile"_cp, Seen::output_menu},
        {" Filename ...."_cp, Seen::file_name},
        {" Neue Berechnung ...."_cp, Seen::new_calculation},
    };
    for (const Label& l : labels)
        if (prompt_on_row(row, c, l.text)) return l.seen;
    // The slot count asked again after a refused line: only the last piece
    // of its prompt.
    if (row.starts_with(" ............. ? ") && c.col >= 18) return Seen::slot_count;
    // The questions that end their line: the cursor in column 1 below them.
    const std::string above = c.row > 1 ? row_text(s, c.row - 1) : std::string();
    if (c.col == 1 && above.starts_with(" Länge akzeptabel"_cp)) return Seen::length_question;
    // The same words serve two questions: with the cursor behind the "? " on their own row they
    // mean new_calculation, with it in column 1 of row 24 below them file_question.
    if (c.row == 24 && c.col == 1 && above.starts_with(" Neue Berechnung ....")) return Seen::file_question;
    if (row_text(s, 1).starts_with(" Was soll geändert werden"_cp)) return Seen::change_menu;
    if (has(above, " Ende ....")) return Seen::plot_menu;
    if (c.row > 2 && has(row_text(s, c.row - 2), " Ende ....")) return Seen::plot_menu;
    return Seen::other;
}

bool has_undefined_number(const std::string& text) {
    std::string word;
    auto undefined = [&word] {
        for (char& ch : word) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return word == "nan" || word == "inf" || word == "infinity";
    };
    // Each non-letter ends a word, so "-nan(ind)" is caught by its "nan", while "Information" is
    // compared whole and passes.
    for (const char ch : text) {
        if (std::isalpha(static_cast<unsigned char>(ch))) {
            word += ch;
        } else {
            if (undefined()) return true;
            word.clear();
        }
    }
    // Text that ends in a letter leaves its last word unchecked by the loop.
    return undefined();
}

std::string screen_chars(const TextScreen& s) {
    std::string out;
    for (const ScreenCell& cell : s.cells) out += static_cast<char>(cell.ch);
    return out;
}

int max_slots_on_screen(const TextScreen& s) {
    for (int row = 1; row <= TextScreen::scroll_last_row; ++row) {
        const std::string text = row_text(s, row);
        const auto at = text.find(" Maximalanzahl der Schlitze =");
        // 29 is the length of the label; atoi skips the blank and stops after the digits, so "= 15
        // bei 300.0 MHz" gives 15.
        if (at != std::string::npos) return std::atoi(text.c_str() + at + 29);
    }
    return 0;
}

}  // namespace zelbo::testing
