// What ask_number and ask_text make of an entered line.
#include <charconv>
#include <cstddef>
#include <string>
#include <system_error>

#include "console/line_reading.h"

namespace zelbo {

namespace {

using Status = NumberReading::Status;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads through a line one byte at a time; past the end it sees '\0', which
// no test below accepts.
struct LineScanner {
    std::string_view line;
    std::size_t at = 0;

    char peek(std::size_t ahead = 0) const { return at + ahead < line.size() ? line[at + ahead] : '\0'; }
    bool at_end() const { return at >= line.size(); }
    void skip_spaces() {
        while (!at_end() && is_space(line[at])) ++at;
    }
};

int hex_value(char c) {
    if (is_digit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value digits * 10^power (power of the last digit), rounded once to the
// nearest float.  The power of ten of the first significant digit settles
// the far cases at once: from 10^41 on it is overflow, below 10^-50 zero.
NumberReading convert_decimal(const std::string& digits, long long power, bool negative) {
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return {Status::ok, 0.0f};
    const std::string significant = digits.substr(first);
    // Power of ten of the first significant digit.
    const long long leading = power + static_cast<long long>(significant.size()) - 1;
    if (leading > 40) return {Status::overflow, 0.0f};
    if (leading < -50) return {Status::ok, 0.0f};

    const std::string text = significant + 'e' + std::to_string(power);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (leading > 0) return {Status::overflow, 0.0f};
        value = 0.0f;  // below the smallest denormal
    }
    return {Status::ok, negative ? -value : value};
}

// The digits of "&H..." or "&O..." as a whole number.
NumberReading convert_radix(std::string_view digits, int bits_per_digit, bool negative) {
    // Spread the digits into bits, then regroup them into hexadecimal for the
    // correctly rounded conversion of from_chars.
    std::string bits;
    for (char c : digits) {
        const int v = hex_value(c);
        for (int b = bits_per_digit - 1; b >= 0; --b) {
            const char bit = ((v >> b) & 1) ? '1' : '0';
            if (bit == '1' || !bits.empty()) bits += bit;
        }
        if (bits.size() > 128) return {Status::overflow, 0.0f};  // at least 2^128
    }
    if (bits.empty()) return {Status::ok, 0.0f};
    bits.insert(0, (4 - bits.size() % 4) % 4, '0');
    std::string hex;
    for (std::size_t i = 0; i < bits.size(); i += 4) {
        const int v = (bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 + (bits[i + 2] - '0') * 2 + (bits[i + 3] - '0');
        hex += "0123456789abcdef"[v];
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, std::chars_format::hex);
    if (error == std::errc::result_out_of_range) return {Status::overflow, 0.0f};
    return {Status::ok, negative ? -value : value};
}

// The number at the cursor; the cursor moves behind it.  Status invalid when
// there is no number form there.
NumberReading read_number(LineScanner& c) {
    bool negative = false;
    if (c.peek() == '+' || c.peek() == '-') {
        negative = c.peek() == '-';
        ++c.at;
    }

    if (c.peek() == '&') {
        const char radix = c.peek(1);
        int bits_per_digit = 0;
        if (radix == 'H' || radix == 'h') bits_per_digit = 4;
        if (radix == 'O' || radix == 'o') bits_per_digit = 3;
        if (bits_per_digit == 0) return {};
        c.at += 2;
        const std::size_t start = c.at;
        while (!c.at_end() && hex_value(c.peek()) >= 0 && hex_value(c.peek()) < (1 << bits_per_digit)) ++c.at;
        if (c.at == start) return {};
        return convert_radix(c.line.substr(start, c.at - start), bits_per_digit, negative);
    }

    std::string digits;
    long long power = 0;  // of the last digit in `digits`
    bool point = false;
    while (is_digit(c.peek()) || (c.peek() == '.' && !point)) {
        if (c.peek() == '.') {
            point = true;
        } else {
            digits += c.peek();
            if (point) --power;
        }
        ++c.at;
    }
    if (digits.empty() && !point) return {};

    const char marker = c.peek();
    if (marker == 'E' || marker == 'e' || marker == 'D' || marker == 'd') {
        ++c.at;
        bool exponent_negative = false;
        if (c.peek() == '+' || c.peek() == '-') {
            exponent_negative = c.peek() == '-';
            ++c.at;
        }
        if (!is_digit(c.peek())) return {};
        // Saturate: a longer exponent cannot change the outcome (overflow or
        // zero), and the line may hold any number of digits.
        long long exponent = 0;
        while (is_digit(c.peek())) {
            if (exponent < 1'000'000) exponent = exponent * 10 + (c.peek() - '0');
            ++c.at;
        }
        power += exponent_negative ? -exponent : exponent;
    }
    return convert_decimal(digits, power, negative);
}

}  // namespace

NumberReading read_number_line(std::string_view line) {
    LineScanner c{line};
    c.skip_spaces();
    if (c.at_end()) return {Status::ok, 0.0f};

    NumberReading reading = read_number(c);
    if (reading.status == Status::invalid) return reading;
    if (c.peek() == '!' || c.peek() == '#') ++c.at;
    c.skip_spaces();
    if (!c.at_end()) return {};
    return reading;
}

std::optional<std::string> read_text_line(std::string_view line) {
    LineScanner c{line};
    c.skip_spaces();

    std::string text;
    if (c.peek() == '"') {
        const std::size_t start = c.at + 1;
        const std::size_t close = line.find('"', start);
        if (close == std::string_view::npos) return std::string(line.substr(start));
        text = line.substr(start, close - start);
        c.at = close + 1;
        c.skip_spaces();
        if (!c.at_end()) return std::nullopt;
        return text;
    }

    const std::size_t comma = line.find(',', c.at);
    if (comma != std::string_view::npos) return std::nullopt;
    text = line.substr(c.at);
    while (!text.empty() && is_space(text.back())) text.pop_back();
    return text;
}

}  // namespace zelbo
