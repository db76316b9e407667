// The two ways a real becomes text (the free form and picture templates), and
// the reading of a number or a text from an entered line.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zelbo {

// Free form: sign place ("-" or blank), up to 7 significant digits, one
// trailing blank.  15 -> " 15 ", 0.5 -> " .5 ", 12345678 -> " 1.234568E+07 ".
// The exact stored value is rounded half away from zero.  Infinities show as
// " INF " and "-INF ", a NaN as " NaN ".
std::string free_number_text(float x);

// A picture template filled with the values: "#" digit positions, an
// optional "." and a leading "+" sign position, "%" before an overflowing
// field.  Plain text in the template is copied unchanged.
// - A negative value keeps its "-" even when it rounds to zero ("-0.00").
// - A number more than four positions wider than its field is written after
//   the "%" as its sign and the exponent form of the free form ("%1.234568E+08").
// - Infinities and NaN fill a field as "%INF", "%-INF", "%+INF", "%NaN".
// - With fewer values than fields the text stops in front of the first field
//   without a value; values beyond the last field are ignored.
std::string picture_text(std::string_view picture, std::span<const float> values);

// What ask_number makes of an entered line.  Beside the plain decimal forms,
// a lone "." is 0, a lone sign is invalid, an "E"/"D" needs exponent digits,
// and "&H"/"&O" (either case, optionally signed) need at least one digit.
struct NumberReading {
    enum class Status { ok, invalid, overflow };
    Status status = Status::invalid;
    float value = 0.0f;
};
NumberReading read_number_line(std::string_view line);

// What ask_text makes of an entered line; nullopt when the line is invalid.
// A text opened by a double quote and never closed runs to the line's end
// and keeps its blanks there.
std::optional<std::string> read_text_line(std::string_view line);

}  // namespace zelbo
