// The shared pieces of the screens: the one-key answer and the value lines.
#include <gtest/gtest.h>

#include <string>

#include "dialogue/messages.h"
#include "dialogue/value_lines.h"
#include "support/console_fixture.h"

namespace zelbo::testing {
namespace {

TEST(OneKeyAnswer, TakesItsLettersInEitherCaseAndMeetsAnyOtherKeyWithTheWrongEntryMessage) {
    struct Case {
        const char* key;
        const char* allowed;
        std::optional<char> answer;
    };
    const Case cases[] = {
        {"j", "JN", 'J'},
        {"N", "JN", 'N'},
        {"x", "JN", std::nullopt},
        {"3", "123", '3'},
        {"0", "123", std::nullopt},
        {"<F1>", "JN", std::nullopt},
        {"<Enter>", "JN", std::nullopt},
        {"ä", "JN", std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        ConsoleFixture f(std::string(k.key) + "<wait 1000>");
        move_cursor(f.console, 5, 1);
        EXPECT_EQ(one_key_answer(f.console, k.allowed), k.answer);
        const bool wrong = !k.answer;
        EXPECT_EQ(f.terminal.beeps(), wrong ? 1 : 0);
        EXPECT_EQ(f.row(5), wrong ? " Falsche Eingabe ............. !" : "");
        EXPECT_EQ(f.console.fg, 1);
    }
}

TEST(ValueLines, LeaveOutTheFoilLinesWithoutAFoilAndShowWarningsInRed) {
    using D = AntennaDesign;
    constexpr ValueLine lines[] = {
        {" Dicke ... : ##.##"_cp, field_value<&D::foil_mm>},
        {" Diel. ... : ##.#"_cp, field_value<&D::foil_er>, true},
        {" Abweich.  : ###.#"_cp, field_value<&D::width_deviation_pct>, false,
         [](const AntennaDesign& d) { return d.width_deviation_pct > 10; }},
        {" Zahl .... : ##"_cp, field_value<&D::slot_count>},
    };
    for (const float foil : {0.0f, 0.5f}) {
        SCOPED_TRACE(foil);
        ConsoleFixture f;
        AntennaDesign d;
        d.foil_mm = foil;
        d.foil_er = 2.5f;
        d.width_deviation_pct = 12;
        d.slot_count = 16;
        show_value_lines(f.console, d, lines);
        const int warned_row = foil == 0 ? 2 : 3;
        EXPECT_EQ(f.row(1), foil == 0 ? " Dicke ... :  0.00" : " Dicke ... :  0.50");
        if (foil != 0) {
            EXPECT_EQ(f.row(2), " Diel. ... :  2.5");
        }
        EXPECT_EQ(f.row(warned_row), " Abweich.  :  12.0");
        EXPECT_EQ(f.console.screen.at(warned_row, 2).fg, 4);
        EXPECT_EQ(f.row(warned_row + 1), " Zahl .... : 16");
        EXPECT_EQ(f.console.screen.at(warned_row + 1, 2).fg, 4);  // the colours of the last warned line stay
    }
}

}  // namespace
}  // namespace zelbo::testing
