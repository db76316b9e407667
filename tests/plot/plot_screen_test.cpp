/*
 * Runs the plot screen and its menu against scripted keys and checks what the user would see and
 * which Step comes next. Each script must hold the keys for both range prompts and one more that
 * ends the wait on the graphic; with too few, the console throws ScriptEnded, which two tests use
 * on purpose. The expected graphic comes from plot_image, so these tests check that the dialogue
 * passes the right ranges on, not the drawing itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "plot/plot_screens.h"
#include "plot_fixture.h"
#include "reports/temp_dir.h"
#include "support/console_fixture.h"

namespace zelbo {
namespace {

using testing::ConsoleFixture;
using testing::plot_image;
using testing::worked_plot_design;

// The keys go to the dialogue, while phi and db go to plot_image for the expected graphic. They
// differ where an entry is replaced: "200" is compared with a plot of 180, "-3" with one of 40 dB.
struct RangeCase {
    const char* keys;
    // Five columns, the first for the sign, so longer values are cut: 1E30 shows as " 1E+3".
    const char* row5_value;  // columns 48 to 52 of row 5: the angle range in force
    const char* row6_value;
    float phi;
    float db;
};

TEST(PlotScreen, RangeDialogueAndTheGraphic) {
    const RangeCase cases[] = {
        {"0<Enter>0<Enter>x", " 180 ", " 40  ", 0, 0},        {"<Enter><Enter>x", " 180 ", " 40  ", 0, 0},
        {"200<Enter>20<Enter>x", " 180 ", " 20  ", 180, 20},  {"-90<Enter>-3<Enter>x", "-90  ", " 40  ", -90, 40},
        {"90<Enter>-50<Enter>x", " 90  ", "-50  ", 90, -50},  {"0<Enter>2500<Enter>x", " 180 ", " 2500", 0, 2500},
        {"0<Enter>1E30<Enter>x", " 180 ", " 1E+3", 0, 1e30f},  // any depth is taken as entered
        // Ranges whose half in radians rounds to 0 leave no window to draw
        // in: taken as 0 is, the default; the next larger ones are drawn.
        {"1e-43<Enter><Enter>x", " 180 ", " 40  ", 0, 0},     {"5e-44<Enter><Enter>x", " 180 ", " 40  ", 0, 0},
        {"-1e-43<Enter><Enter>x", " 180 ", " 40  ", 0, 0},    {"1e-45<Enter><Enter>x", " 180 ", " 40  ", 0, 0},
        {"1.3e-43<Enter><Enter>x", " 1.30", " 40  ", 1.3e-43f, 0},
    };
    for (const RangeCase& rc : cases) {
        AntennaDesign d = worked_plot_design();
        ConsoleFixture fx(rc.keys);
        EXPECT_EQ(pattern_plot(fx.console, d), Step::plot_menu) << rc.keys;
        // The graphics pointer must be cleared by the time pattern_plot returns; the dialogue text
        // stays readable on the text screen.
        EXPECT_EQ(fx.console.graphics, nullptr);
        EXPECT_EQ(fx.row(1), " ********************************    Grafik    ********************************");
        EXPECT_EQ(fx.row(2), "       Vertikalstrahlungsdiagramm einer Hohlleiter-Schlitzstrahlantenne");
        EXPECT_EQ(fx.row(3), " ******************************************************************************");
        EXPECT_EQ(fx.row(4), "");
        EXPECT_EQ(fx.cols(5, 1, 47), " Anzeigebereich der Grafik PHI <180>(Grad)  : ?");
        EXPECT_EQ(fx.cols(5, 48, 52), rc.row5_value) << rc.keys;
        EXPECT_EQ(fx.cols(6, 1, 47), " Anzeigebereich der Grafik ...... <40>(dB)  : ?");
        EXPECT_EQ(fx.cols(6, 48, 52), rc.row6_value) << rc.keys;
        EXPECT_EQ(fx.console.screen.at(5, 2).fg, 1);
        EXPECT_EQ(fx.console.screen.at(5, 2).bg, 7);

        // An assert, because the lines below dereference last_graphics().
        ASSERT_EQ(fx.terminal.graphics_shown(), 1) << rc.keys;
        // Uses the default colours, so the comparison also requires that pattern_plot finds no
        // other colours under the fixture's settings.
        const GraphicsFrame expected = plot_image(worked_plot_design(), rc.phi, rc.db);
        EXPECT_TRUE(fx.terminal.last_graphics()->pixels == expected.pixels) << rc.keys;
        // No key left over means the "x" was taken by the wait on the graphic.
        EXPECT_EQ(fx.terminal.keys_left(), 0u);
        EXPECT_EQ(fx.terminal.beeps(), 0) << rc.keys;
    }
}

TEST(PlotScreen, LeavesGraphicsWhenTheKeysRunOutDuringTheWait) {
    AntennaDesign d = worked_plot_design();
    // Both prompts are answered but no key follows, so the exception starts in the wait, after the
    // graphic was shown. The null pointer below proves that graphics mode is also left while an
    // exception passes through.
    ConsoleFixture fx("0<Enter>0<Enter>");
    EXPECT_THROW(pattern_plot(fx.console, d), ScriptEnded);
    EXPECT_EQ(fx.console.graphics, nullptr);
    EXPECT_EQ(fx.terminal.graphics_shown(), 1);
}

TEST(PlotScreen, ReadsTheColourFileForEveryPlot) {
    const testing::TempDir dir;
    const std::string colour_file = (dir.path / "colours").string();
    std::ofstream(colour_file) << "14,1,1\r\n";
    AntennaDesign d = worked_plot_design();
    ConsoleFixture fx("0<Enter>0<Enter>x");
    fx.console.settings.colour_file_path = colour_file;
    pattern_plot(fx.console, d);
    EXPECT_EQ(fx.terminal.last_graphics()->background_palette, 1);
    EXPECT_EQ(fx.terminal.last_graphics()->pixel(200, 200), 1);

    // Opening the stream truncates the file, so nothing of the first line remains. Two numbers are
    // too few, and the background returns from 1 to 7; colours kept from the first plot would
    // leave it at 1.
    std::ofstream(colour_file) << "14,1";
    // The first plot used up its script, so the second needs its own keys.
    fx.terminal.add_keys("0<Enter>0<Enter>x");
    pattern_plot(fx.console, d);
    EXPECT_EQ(fx.terminal.last_graphics()->background_palette, 7);
}

// A beep count of 1 also means that the error message is expected in row 6.
struct MenuCase {
    const char* keys;
    Step next;
    int beeps;
};

TEST(PlotMenu, Choices) {
    // A wrong key doesn't loop inside the menu: it beeps once, writes the message and returns
    // Step::plot_menu, so the caller has to show the menu again. Those scripts carry a wait after
    // the key, the valid choices end with the key itself.
    const MenuCase cases[] = {
        {"1", Step::pattern_plot, 0},
        {"2", Step::change_menu, 0},
        {"3", Step::finished, 0},
        {"x<wait 1000>", Step::plot_menu, 1},
        {"0<wait 1000>", Step::plot_menu, 1},
        {"<F1><wait 1000>", Step::plot_menu, 1},
        {"<Enter><wait 1000>", Step::plot_menu, 1},
    };
    for (const MenuCase& mc : cases) {
        AntennaDesign d = worked_plot_design();
        ConsoleFixture fx(mc.keys);
        fx.fill_rows();
        EXPECT_EQ(plot_menu(fx.console, d), mc.next) << mc.keys;
        EXPECT_EQ(fx.terminal.beeps(), mc.beeps) << mc.keys;
        EXPECT_EQ(fx.row(1), "");
        EXPECT_EQ(fx.row(2), " Neue Grafik .......................... : 1");
        EXPECT_EQ(fx.row(3), " Neue Berechnung ...................... : 2");
        EXPECT_EQ(fx.row(4), " Ende ................................. : 3 ?");
        EXPECT_EQ(fx.row(5), "");
        EXPECT_EQ(fx.row(6), mc.beeps ? " Falsche Eingabe ............. !" : "");
        EXPECT_EQ(fx.row(7), "");
        EXPECT_EQ(fx.console.screen.at(2, 2).fg, 1);
    }
}

// The key that ends the wait is not the menu choice: a "3" there only ends
// the wait, and the menu waits for a key of its own.
TEST(PlotMenu, KeyEndingTheWaitIsNotTheChoice) {
    AntennaDesign d = worked_plot_design();
    ConsoleFixture fx("0<Enter>0<Enter>3");
    EXPECT_EQ(pattern_plot(fx.console, d), Step::plot_menu);
    // The "3" was consumed by pattern_plot, so the menu finds the script empty. Had the key been
    // passed on, this call would return Step::finished instead of throwing. Row 4 shows that the
    // menu was drawn before it asked for a key.
    EXPECT_THROW(plot_menu(fx.console, d), ScriptEnded);
    EXPECT_EQ(fx.row(4), " Ende ................................. : 3 ?");
}

}  // namespace
}  // namespace zelbo
