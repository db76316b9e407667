// What the random operator reads off the screen: which question the
// program is waiting for, and the few numbers it acts on.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "text/cp437.h"
#include "console/text_screen.h"

namespace zelbo::testing {

// What the program is waiting for, as an operator reads it off the screen.
enum class Seen {
    banner,
    frequency,
    wall,
    width,
    height,
    foil,
    foil_er,
    bandwidth,
    pattern,
    slot_count,
    length_question,
    output_menu,
    printer_notice,
    file_name,
    channel_failure,
    file_question,
    new_calculation,
    change_menu,
    plot_phi,
    plot_db,
    plot_shown,
    plot_menu,
    pause,
    other,
    count
};

constexpr std::array<const char*, static_cast<int>(Seen::count)> seen_names = {
    "banner",         "frequency",       "wall",
    "width",          "height",          "foil",
    "foil_er",        "bandwidth",       "pattern",
    "slot_count",     "length_question", "output_menu",
    "printer_notice", "file_name",       "channel_failure",
    "file_question",  "new_calculation", "change_menu",
    "plot_phi",       "plot_db",         "plot_shown",
    "plot_menu",      "pause",           "other"};

// The titles of the change screens (row 2, below the header line).
constexpr std::array<std::string_view, 5> change_titles = {
    " Bestehende Antennenkonfiguration:"_cp, " Änderung der Anzahl der Schlitze"_cp,
    " Änderung der Hohlleiterabmessungen"_cp, " Änderung der Frequenz"_cp, " Änderung der Abdeckfolie"_cp};

std::string row_text(const TextScreen& s, int row);
bool has(const std::string& text, std::string_view part);
std::string screen_chars(const TextScreen& s);

// What the screen asks for: `graphics` when the plot is shown, `timed` when
// the program waits for a key only for a while (a pause).
Seen classify(const TextScreen& s, Cursor c, bool graphics, bool timed);

// "nan", "inf" or "infinity" as a word of its own, in any case.
bool has_undefined_number(const std::string& text);

// The count of the slot-limit message, 0 when it is not shown.
int max_slots_on_screen(const TextScreen& s);

}  // namespace zelbo::testing
