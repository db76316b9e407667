/*
 * Puts floats and texts into JSON and CSV form, appending to the caller's string. The design
 * object itself is written by append_json_row with the full column list; append_json_design only
 * adds the fields of a tuned design behind it.
 */
#include "script/record_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "text/cp437.h"
#include "script/design_fields.h"
#include "script/row_columns.h"

namespace zelbo {

std::string_view without_blanks(std::string_view cp437) {
    const std::size_t first = cp437.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return cp437.substr(first, cp437.find_last_not_of(' ') - first + 1);
}

void append_shortest(std::string& out, float x) {
    char buffer[32];
    // The argument must stay a float: to_chars then gives the fewest digits that identify that
    // float, and 32 characters hold any of them.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    out.append(buffer, end);
}

std::string shortest_text(float x) {
    std::string out;
    append_shortest(out, x);
    return out;
}

void append_json_string(std::string& out, std::string_view utf8) {
    out += '"';
    for (const char ch : utf8) {
        // Where char is signed, the bytes of an umlaut are negative and would pass for control
        // characters below 0x20.
        const auto u = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (u < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", u);
            out += escape;
        } else {
            out += ch;
        }
    }
    out += '"';
}

void append_csv_field(std::string& out, std::string_view utf8) {
    const bool plain = std::none_of(utf8.begin(), utf8.end(),
                                    [](char ch) { return ch == ',' || ch == '"' || ch == '\r' || ch == '\n'; });
    if (plain) {
        out += utf8;
        return;
    }
    out += '"';
    for (const char ch : utf8) {
        // A quote inside a quoted field is doubled: a"b becomes "a""b".
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
}

void append_json_design(std::string& out, const DesignInputs& in, const EnteredDesign& e, const RefusalText* refusal) {
    append_json_row(out, all_row_columns(true), in, e, refusal);
    // A tuned design: the factors and the formulas' values beside the tuned
    // ones in slot_length_mm and offset_x_mm.
    if (!refusal && !e.refusal && (in.length_factor != 1 || in.offset_factor != 1)) {
        // Takes off the closing brace that append_json_row wrote last, so the extra fields join
        // the same object; the brace is put back after them.
        out.pop_back();
        for (const auto& [name, x] : {std::pair<std::string_view, float>{"length_factor", in.length_factor},
                                      {"offset_factor", in.offset_factor},
                                      {"formula_slot_length_mm", e.formula_slot_length_mm},
                                      {"formula_offset_x_mm", e.formula_offset_x_mm}}) {
            out += ',';
            append_json_string(out, name);
            out += ':';
            append_shortest(out, x);
        }
        out += '}';
    }
}

}  // namespace zelbo
