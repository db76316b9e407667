// The reading of a number or a text from an entered line, as ask_number and
// ask_text (console/line_entry.h) make it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelbo {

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
