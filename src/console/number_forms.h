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
std::string free_number_text(float x);

// A picture template filled with the values: "#" digit positions, an
// optional "." and a leading "+" sign position, "%" before an overflowing
// field.  Plain text in the template is copied unchanged.
std::string picture_text(std::string_view picture, std::span<const float> values);

// What ask_number makes of an entered line.
struct NumberReading {
    enum class Status { ok, invalid, overflow };
    Status status = Status::invalid;
    float value = 0.0f;
};
NumberReading read_number_line(std::string_view line);

// What ask_text makes of an entered line; nullopt when the line is invalid.
std::optional<std::string> read_text_line(std::string_view line);

}  // namespace zelbo
