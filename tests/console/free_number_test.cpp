#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "console/number_forms.h"

namespace zelbo {
namespace {

struct FreeCase {
    float x;
    std::string text;
};

TEST(FreeNumberText, SignPlaceSevenDigitsAndTrailingBlank) {
    const std::vector<FreeCase> cases = {
        // the examples of the form
        {15.0f, " 15 "},
        {15.789473f, " 15.78947 "},
        {0.5f, " .5 "},
        {1234567.0f, " 1234567 "},
        {12345678.0f, " 1.234568E+07 "},
        {0.0000001f, " .0000001 "},
        {0.00000001f, " 1E-08 "},
        {0.0f, " 0 "},
        {-0.25f, "-.25 "},
        {-2.5f, "-2.5 "},
        // zero has no sign, whichever way it is stored
        {-0.0f, " 0 "},
        // plain as long as the last digit's power stays within 7 and k + p <= 7
        {9999999.0f, " 9999999 "},
        {10000000.0f, " 1E+07 "},
        {100.0f, " 100 "},
        {1200000.0f, " 1200000 "},
        {0.0000015f, " .0000015 "},
        {0.00000015f, " 1.5E-07 "},
        {0.00000005f, " 5E-08 "},
        {123.4567f, " 123.4567 "},
        {-0.001f, "-.001 "},
        // the exact stored value is rounded, not a binary-rounded copy:
        // 0.1 is 0.1000000014..., 0.3 is 0.3000000119...
        {0.1f, " .1 "},
        {0.3f, " .3 "},
        // 0.99999994039... : the eighth digit 4 rounds down
        {0.99999994f, " .9999999 "},
        // 1.00001549720... : rounding to eight digits first would make the
        // eighth digit a 5 and show 1.000016
        {1.0000155f, " 1.000015 "},
        // 0.0099999997764... : the eighth digit 7 carries through seven nines
        {0.01f, " .01 "},
        // 99999997952 carries into a new power of ten
        {1e11f, " 1E+11 "},
        // exact halves in the eighth digit go away from zero (not to even)
        {1234566.5f, " 1234567 "},
        {1234567.5f, " 1234568 "},
        {-1234566.5f, "-1234567 "},
        // 16777217 is stored as 16777216
        {16777217.0f, " 1.677722E+07 "},
        // the ends of the single-precision range keep two exponent digits
        {FLT_MAX, " 3.402823E+38 "},
        {-FLT_MAX, "-3.402823E+38 "},
        {FLT_MIN, " 1.175494E-38 "},
        {std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "},
        // defined texts for values no formula of the program should give
        {std::numeric_limits<float>::infinity(), " INF "},
        {-std::numeric_limits<float>::infinity(), "-INF "},
        {std::numeric_limits<float>::quiet_NaN(), " NaN "},
        {-std::numeric_limits<float>::quiet_NaN(), " NaN "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(free_number_text(c.x), c.text) << "x = " << c.x;
    }
}

}  // namespace
}  // namespace zelbo
