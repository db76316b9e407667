/*
 * Writes the entered values of a design as "name = value" lines and reads the same values back
 * from a printed report. Writing walks the table of entered values and then the slot factors.
 * Reading makes UTF-8 of the bytes, goes line by line, recognises a line by the label it starts
 * with and stores its number through input_number. The first needed line that is missing, or a
 * known line without a number, ends the reading with a reason instead of inputs.
 */
#include "script/design_file_text.h"

#include <array>
#include <charconv>
#include <cmath>

#include "text/cp437.h"
#include "console/line_reading.h"
#include "console/number_forms.h"
#include "script/design_fields.h"
#include "script/record_text.h"
#include "script/refusal_reason.h"

namespace zelbo {

std::string design_file_text(const DesignInputs& in) {
    std::string out;
    const bool foil = in.foil_mm != 0;
    for (const EnteredValueRow& row : entered_values()) {
        // With a foil thickness of 0 the rows marked as optional are skipped, so such a file has
        // no foil lines.
        if (!foil && row.may_be_left_out) continue;
        out += row.name;
        out += " = ";
        // A row without a number pointer is the pattern; its JSON string literal is also a valid
        // TOML string.
        if (row.input)
            append_shortest(out, in.*row.input);
        else
            append_json_string(out, cp437_to_utf8(in.pattern_kind));
        out += '\n';
    }
    // A tuned design keeps its factors.
    for (const SlotFactorRow& row : slot_factor_rows) {
        // A factor of exactly 1 changes nothing and is left out, so an untuned design gives a file
        // without factor lines.
        if (in.*row.input == 1) continue;
        out += row.name;
        out += " = ";
        append_shortest(out, in.*row.input);
        out += '\n';
    }
    return out;
}

namespace {

// Decides between the two encodings of a report. In UTF-8 "ß" is C3 9F: C3 announces 2 bytes and
// 9F has the top bits 10, so it passes. In code page 437 it is the single byte E1, which announces
// 3 bytes; the "e" after it in "Außen" is no continuation byte, so the text counts as code page
// 437.
bool valid_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The length test comes before the inner loop, which would otherwise read past the end
        // when a sequence is cut off.
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

std::string_view trimmed(std::string_view s) {
    // Carriage return and form feed count as blanks here; a form feed before a label would
    // otherwise defeat the starts_with tests.
    const std::size_t first = s.find_first_not_of(" \t\r\f");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\f") - first + 1);
}

// The labels of the report's lines of entered values (UTF-8, as they stand
// before the dots), with the value each gives.
struct ReportValue {
    std::string_view label;
    EnteredValue value;
    bool needed;  // the permittivity line stands only with a foil
};

constexpr ReportValue report_values[] = {
    {"Mittenfrequenz", EnteredValue::frequency, true},
    {"Geforderte Bandbreite", EnteredValue::bandwidth, true},
    {"Außenbreitseite des Hohlleiters", EnteredValue::width, true},
    {"Außenhöhe des Hohlleiters", EnteredValue::height, true},
    {"Wandstärke des Hohlleiters", EnteredValue::wall, true},
    {"Dicke der Abdeckfolie", EnteredValue::foil, true},
    {"Relative Dielektrizitätszahl der Abdeckfolie", EnteredValue::permittivity, false},
    {"Zahl der Schlitze", EnteredValue::slot_count, true},
};

// The number after the label's " : " ("10.000 GHz", "25.40mm", "%1234   MHz"
// for a value wider than its picture).
std::optional<float> printed_value(std::string_view rest) {
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view text = trimmed(rest.substr(colon + 1));
    // The percent sign marks a number too wide for its print picture and is no part of the value.
    if (!text.empty() && text.front() == '%') text.remove_prefix(1);
    // Takes the longest run of number characters, so a unit may follow with or without a blank:
    // "25.40mm" stops at the m and gives 25.40.
    std::size_t end = 0;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                                 text[end] == '-' || text[end] == '+' || text[end] == 'E' || text[end] == 'e'))
        ++end;
    if (end == 0) return std::nullopt;
    const NumberReading r = read_number_line(text.substr(0, end));
    if (r.status != NumberReading::Status::ok) return std::nullopt;
    return r.value;
}

}  // namespace

ReportReading read_report(std::string_view bytes) {
    const std::string text = valid_utf8(bytes) ? std::string(bytes) : cp437_to_utf8(bytes);
    DesignInputs in;
    std::array<bool, std::size(report_values)> found{};
    bool pattern_found = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line end runs to the end of the text; start then becomes size + 1
        // and the loop ends.
        if (end == std::string::npos) end = text.size();
        const std::string_view line = trimmed(std::string_view(text).substr(start, end - start));
        start = end + 1;
        if (line.starts_with("mit Rundstrahlcharakteristik")) {
            in.pattern_kind = "R";
            pattern_found = true;
            continue;
        }
        if (line.starts_with("mit Sektor/Halbrund-Charakteristik")) {
            in.pattern_kind = "H";
            pattern_found = true;
            continue;
        }
        for (std::size_t i = 0; i < std::size(report_values); ++i) {
            const ReportValue& v = report_values[i];
            // The first line with a label counts; later ones with the same label are passed over.
            if (found[i] || !line.starts_with(v.label)) continue;
            const std::string_view rest = line.substr(v.label.size());
            // The label must end at a blank, a dot or the line's end, so that a longer word
            // beginning with it is not taken for it.
            if (!rest.empty() && rest.front() != ' ' && rest.front() != '.') continue;
            const std::optional<float> x = printed_value(rest);
            if (!x) return {std::nullopt, "the line \"" + std::string(v.label) + "\" holds no number"};
            input_number(in, v.value) = *x;
            found[i] = true;
        }
    }
    if (!pattern_found)
        return {std::nullopt, "no line \"mit Rundstrahlcharakteristik\" or \"mit Sektor/Halbrund-Charakteristik\""};
    for (std::size_t i = 0; i < std::size(report_values); ++i)
        if (!found[i] && report_values[i].needed)
            return {std::nullopt, "no line \"" + std::string(report_values[i].label) + "\""};
    // Without a foil the permittivity is set to 1, whether or not the report had a line for it.
    if (in.foil_mm == 0) in.foil_er = 1;
    return {in, {}};
}

}  // namespace zelbo
