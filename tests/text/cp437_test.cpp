/*
 * Checks the conversion between UTF-8 and code page 437, in literals and at run time, including
 * text that has no form in the code page.
 */
#include "text/cp437.h"

#include <gtest/gtest.h>

namespace zelbo {
namespace {

TEST(Cp437, LiteralsBecomeCodePageBytes) {
    EXPECT_EQ("äöüßÄÖ°"_cp, "\x84\x94\x81\xE1\x8E\x99\xF8");
    EXPECT_EQ("█▄▀▒"_cp, "\xDB\xDC\xDF\xB1");
    // In UTF-8 the ä takes two bytes, which would make 11.
    EXPECT_EQ("Wandstärke"_cp.size(), 10u);
}

TEST(Cp437, EveryByteTravelsToUtf8AndBack) {
    for (int b = 0x20; b < 256; ++b) {
        if (b == 0x7F) continue;
        const std::string one(1, static_cast<char>(b));
        const auto back = utf8_to_cp437(cp437_to_utf8(one));
        // An ASSERT, because the next line dereferences the result.
        ASSERT_TRUE(back.has_value()) << b;
        EXPECT_EQ(*back, one) << b;
    }
}

TEST(Cp437, TextWithoutCodePageFormIsRefused) {
    EXPECT_FALSE(utf8_to_cp437("\xE2\x82\xAC").has_value());  // euro sign
    EXPECT_FALSE(utf8_to_cp437("\xC3").has_value());          // truncated
    EXPECT_EQ(utf8_to_cp437("Höhe"), std::optional<std::string>("H\x94he"));
}

}  // namespace
}  // namespace zelbo
