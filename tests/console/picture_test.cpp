#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "text/cp437.h"
#include "console/number_forms.h"

namespace zelbo {
namespace {

struct PictureCase {
    std::string picture;
    std::vector<float> values;
    std::string text;
};

TEST(PictureText, FieldsRoundedRightAlignedAndOverflowing) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<PictureCase> cases = {
        {"####.##", {12.5f}, "  12.50"},
        {"####.##", {-12.5f}, " -12.50"},
        {"####.##", {1234.5f}, "1234.50"},
        {"####.##", {-1234.5f}, "%-1234.50"},
        {"####.##", {0.004f}, "   0.00"},
        {"####.##", {12345.6f}, "%12345.60"},
        {"####.##", {1234.56f}, "1234.56"},
        {"####.##", {9999.996f}, "%10000.00"},
        {"+###.#", {5.0f}, "  +5.0"},
        {"+###.#", {-45.0f}, " -45.0"},
        {"+###.#", {0.0f}, "  +0.0"},
        {"+###.#", {999.96f}, "%+1000.0"},
        {"##", {99.5f}, "%100"},
        {"##", {2.5f}, " 3"},
        {"##", {-2.5f}, "-3"},
        {"##", {-9.5f}, "%-10"},
        {"##", {0.0f}, " 0"},
        {"#.##", {0.125f}, "0.13"},
        // exact stored values: 2.675 is 2.67499995..., 1.005 is 1.00499999...
        {"#.##", {2.675f}, "2.67"},
        {"#.##", {1.005f}, "1.00"},
        {"#.##", {0.375f}, "0.38"},
        // the "0" before the point only where a position is free for it
        {"##.#", {-0.5f}, "-0.5"},
        {"###.#", {-0.5f}, " -0.5"},
        {"#.#", {-0.5f}, "-.5"},
        {"#.#", {0.5f}, "0.5"},
        {"+#.#", {0.5f}, "+0.5"},
        {"+.#", {0.5f}, "+.5"},
        {"+.#", {-0.5f}, "-.5"},
        {".##", {0.5f}, ".50"},
        {".##", {-0.5f}, "%-.50"},
        // a negative value keeps its sign when it rounds to zero; -0 has none
        {"##.##", {-0.004f}, "-0.00"},
        {"##.##", {-0.0f}, " 0.00"},
        // up to four positions beyond the field the digits are written out,
        // beyond that the exponent form with up to seven digits
        {"#", {12345.0f}, "%12345"},
        {"#", {123456.0f}, "%1.23456E+05"},
        {"####.##", {12345678.0f}, "%12345678.00"},
        {"####.##", {123456789.0f}, "%1.234568E+08"},
        {"##", {-1e30f}, "%-1E+30"},
        {"+##", {3.4028235e38f}, "%+3.402823E+38"},
        // values that no formula should give still get a defined text
        {"###.##", {inf}, "%INF"},
        {"+###.##", {inf}, "%+INF"},
        {"###.##", {-inf}, "%-INF"},
        {"###.##", {nan}, "%NaN"},
        // plain text around and between fields is copied unchanged
        {" Maximalanzahl der Schlitze = ## bei ###.# MHz Bandbreite ",
         {12.0f, 250.04f},
         " Maximalanzahl der Schlitze = 12 bei 250.0 MHz Bandbreite "},
        {std::string(" 3dB Öffnungswinkel:##.#° "_cp), {7.25f}, std::string(" 3dB Öffnungswinkel: 7.3° "_cp)},
        {"#####.# mm", {22.86f}, "   22.9 mm"},
        {"####   MHz", {2400.0f}, "2400   MHz"},
        {"(###) %", {-12.0f}, "(-12) %"},
        // "." and "+" without "#" behind them are plain text
        {"##. +", {4.0f}, " 4. +"},
        {"+ ## .", {4.0f}, "+  4 ."},
        {"a+.#b", {0.25f}, "a+.3b"},
        {"#.#.#", {1.25f, 0.5f}, "1.3.5"},
        {"##+##", {1.0f, 2.0f}, " 1 +2"},
        // a template without fields, values without fields, fields without values
        {"ohne Feld", {}, "ohne Feld"},
        {"ohne Feld", {1.0f}, "ohne Feld"},
        {"a ## b ## c", {1.0f}, "a  1 b "},
        {"a ## b", {}, "a "},
        {"## ##", {1.0f, 2.0f, 3.0f}, " 1  2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(picture_text(c.picture, c.values), c.text) << "picture \"" << c.picture << "\"";
    }
}

}  // namespace
}  // namespace zelbo
