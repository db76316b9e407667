#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <string>
#include <vector>

#include "console/line_reading.h"
#include "console/number_forms.h"

namespace zelbo {
namespace {

using Status = NumberReading::Status;

struct NumberCase {
    std::string line;
    Status status;
    float value;  // only for Status::ok
};

const char* status_name(Status s) {
    switch (s) {
        case Status::ok: return "ok";
        case Status::invalid: return "invalid";
        case Status::overflow: return "overflow";
    }
    return "?";
}

TEST(ReadNumberLine, AcceptedFormsRefusedLinesAndOverflow) {
    const std::string long_zeros(300, '0');
    const std::vector<NumberCase> cases = {
        // empty and blank lines are 0
        {"", Status::ok, 0.0f},
        {"   ", Status::ok, 0.0f},
        {" \t\n ", Status::ok, 0.0f},
        // plain numbers, blanks around them
        {"1.5", Status::ok, 1.5f},
        {" 7 ", Status::ok, 7.0f},
        {"\t\n7", Status::ok, 7.0f},
        {"+7", Status::ok, 7.0f},
        {"-7", Status::ok, -7.0f},
        {".5", Status::ok, 0.5f},
        {"5.", Status::ok, 5.0f},
        {"-.25", Status::ok, -0.25f},
        {"0010", Status::ok, 10.0f},
        {"9.375", Status::ok, 9.375f},
        // the decimal text is rounded once, straight to single precision
        {"0.1", Status::ok, 0.1f},
        {"16777217", Status::ok, 16777216.0f},
        {"16777217.000001", Status::ok, 16777218.0f},
        {"3.4028235E38", Status::ok, FLT_MAX},
        // a lone point is 0, a lone sign is no number
        {".", Status::ok, 0.0f},
        {"-.", Status::ok, 0.0f},
        {"+", Status::invalid, 0.0f},
        {"-", Status::invalid, 0.0f},
        // exponents with E or D in either case
        {"2E3", Status::ok, 2000.0f},
        {"2e3", Status::ok, 2000.0f},
        {"2D3", Status::ok, 2000.0f},
        {"2d-3", Status::ok, 0.002f},
        {"2E+3", Status::ok, 2000.0f},
        {".5E1", Status::ok, 5.0f},
        {"1E0000000000000000000000000000002", Status::ok, 100.0f},
        {"0E999999999999999999", Status::ok, 0.0f},
        {"1E-999999999999", Status::ok, 0.0f},
        {"1E", Status::invalid, 0.0f},
        {"1E+", Status::invalid, 0.0f},
        {"E5", Status::invalid, 0.0f},
        // many digits: the exponent of the first significant digit decides
        {"0." + long_zeros + "1E301", Status::ok, 1.0f},
        {"1" + long_zeros + "E-300", Status::ok, 1.0f},
        // below the smallest denormal is 0, a denormal stays one
        {"1E-46", Status::ok, 0.0f},
        {"1.401298E-45", Status::ok, 1.401298e-45f},
        {"-1E-50", Status::ok, -0.0f},
        // beyond the single-precision range
        {"1E39", Status::overflow, 0.0f},
        {"-4E38", Status::overflow, 0.0f},
        {"3.4028236E38", Status::overflow, 0.0f},
        {"1E999999999", Status::overflow, 0.0f},
        {"1" + long_zeros, Status::overflow, 0.0f},
        // hexadecimal and octal whole numbers, either case
        {"&H1F", Status::ok, 31.0f},
        {"&hff", Status::ok, 255.0f},
        {"&HFFFF", Status::ok, 65535.0f},
        {"-&H10", Status::ok, -16.0f},
        {"&O17", Status::ok, 15.0f},
        {"&o777", Status::ok, 511.0f},
        {"&H" + long_zeros + "1", Status::ok, 1.0f},
        {"&H1000001", Status::ok, 16777216.0f},
        // FLT_MAX is FFFFFF followed by 26 zeros; FFFFFF8 and 25 zeros lies
        // halfway to 2^128 and rounds up out of the range
        {"&HFFFFFF7" + std::string(25, 'F'), Status::ok, FLT_MAX},
        {"&HFFFFFF8" + std::string(25, '0'), Status::overflow, 0.0f},
        {"&H1" + std::string(32, '0'), Status::overflow, 0.0f},
        {"&O4" + std::string(42, '0'), Status::overflow, 0.0f},
        {"&H", Status::invalid, 0.0f},
        {"&O8", Status::invalid, 0.0f},
        {"&HG", Status::invalid, 0.0f},
        {"&17", Status::invalid, 0.0f},
        {"&", Status::invalid, 0.0f},
        // a type suffix right after the number
        {"12!", Status::ok, 12.0f},
        {"12# ", Status::ok, 12.0f},
        {"1.5E2!", Status::ok, 150.0f},
        {"&H10#", Status::ok, 16.0f},
        {"12 !", Status::invalid, 0.0f},
        {"12!!", Status::invalid, 0.0f},
        {"12%", Status::invalid, 0.0f},
        // a comma or anything else after the number refuses the line
        {"1,5", Status::invalid, 0.0f},
        {"1,", Status::invalid, 0.0f},
        {"1 ,", Status::invalid, 0.0f},
        {",", Status::invalid, 0.0f},
        {"12abc", Status::invalid, 0.0f},
        {"1 2", Status::invalid, 0.0f},
        {"1.2.3", Status::invalid, 0.0f},
        {"--1", Status::invalid, 0.0f},
        {"abc", Status::invalid, 0.0f},
        {"\x84", Status::invalid, 0.0f},
        {"12\x94", Status::invalid, 0.0f},
        {"1E39,", Status::invalid, 0.0f},
    };
    for (const auto& c : cases) {
        const NumberReading r = read_number_line(c.line);
        const std::string shown = c.line.size() > 40 ? c.line.substr(0, 40) + "..." : c.line;
        EXPECT_EQ(status_name(r.status), status_name(c.status)) << "line \"" << shown << "\"";
        if (c.status == Status::ok) {
            EXPECT_EQ(r.value, c.value) << "line \"" << shown << "\"";
        }
    }
}

struct TextCase {
    std::string line;
    std::optional<std::string> text;
};

TEST(ReadTextLine, QuotedAndPlainTexts) {
    const std::vector<TextCase> cases = {
        {"", ""},
        {"   ", ""},
        {" r ", "r"},
        {"Meier", "Meier"},
        {"MeIer", "MeIer"},
        {"\t\n antenne 1  ", "antenne 1"},
        {"a  b", "a  b"},
        {"R,H", std::nullopt},
        {"R,", std::nullopt},
        {",", std::nullopt},
        {"R ,H", std::nullopt},
        {"\"  a b  \"", "  a b  "},
        {"  \"x\"  ", "x"},
        {"\"a,b\"", "a,b"},
        {"\"\"", ""},
        {"\"a\",b", std::nullopt},
        {"\"a\" ,", std::nullopt},
        {"\"a\"b", std::nullopt},
        {"\"offen  ", "offen  "},
        {"a\"b", "a\"b"},
        {"H\x94he", "H\x94he"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read_text_line(c.line), c.text) << "line \"" << c.line << "\"";
    }
}

}  // namespace
}  // namespace zelbo
