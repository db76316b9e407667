// The entry page and its slot-count step, run through the screen flow on the
// scripted terminal: acceptance rules, refusals, the two messages with their
// return paths, the pattern answer and the length question.
#include <gtest/gtest.h>

#include <string>

#include "design/shown_values.h"
#include "app/screen_flow.h"
#include "support/console_fixture.h"

namespace zelbo::testing {
namespace {

// The single-slot worked example up to the slot count.
constexpr const char* worked_example_before_slots =
    "10<Enter>1.27<Enter>25.4<Enter>12.7<Enter>0<Enter>1<Enter>100<Enter>H<Enter>";

struct EntryRun : ConsoleFixture {
    explicit EntryRun(std::string_view keys) : ConsoleFixture(keys) {}
    AntennaDesign design;

    // Runs the flow from `first` until the keys run out (or the flow ends).
    void run(Step first = Step::entry) {
        try {
            run_screen_flow(console, design, first);
        } catch (const ScriptEnded&) {}
    }
    Cursor cursor() const { return console.cursor; }
    int fg(int r, int col) const { return console.screen.at(r, col).fg; }
};

std::string worked_example(std::string_view slots) {
    return std::string(worked_example_before_slots) + std::string(slots) + "<Enter>";
}

TEST(EntryPage, ValuesNotAboveZeroAreRefusedWithABeepOnTheSameRow) {
    struct Case {
        const char* keys;  // the entries before the refused one, then the refused one
        Cursor prompt;     // where the refused prompt stands again
        int beeps;
    };
    const Case cases[] = {
        {"-5<Enter>", {3, 56}, 1},
        {"<Enter>", {3, 56}, 1},  // an empty line is 0
        {"10<Enter>0<Enter>", {4, 56}, 1},
        {"10<Enter>1<Enter>25.4<Enter>2<Enter>", {6, 56}, 1},  // inner height 0
        {"10<Enter>1.27<Enter>25.4<Enter>12.7<Enter>0<Enter>1<Enter>-100<Enter>", {10, 56}, 1},
        {"10<Enter>1.27<Enter>25.4<Enter>12.7<Enter>0<Enter>1<Enter>0<Enter>0<Enter>", {10, 56}, 2},
        {"10<Enter>1.27<Enter>25.4<Enter>12.7<Enter>0<Enter>1<Enter>100<Enter>H<Enter>0<Enter>", {12, 56}, 1},
    };
    for (const Case& c : cases) {
        EntryRun r(c.keys);
        r.run();
        EXPECT_EQ(r.cursor(), c.prompt) << c.keys;
        EXPECT_EQ(r.terminal.beeps(), c.beeps) << c.keys;
    }
}

TEST(EntryPage, SmallestValuesAboveZeroAndEmptyFoilEntriesAreTaken) {
    EntryRun r("0.001<Enter>");
    r.run();
    EXPECT_FLOAT_EQ(r.design.freq_ghz, 0.001f);
    EXPECT_EQ(r.cursor(), (Cursor{4, 56}));

    EntryRun h("10<Enter>1<Enter>25.4<Enter>2.01<Enter><Enter><Enter>");
    h.run();
    EXPECT_EQ(h.terminal.beeps(), 0);
    EXPECT_GT(h.design.inner_height_mm, 0.0f);
    EXPECT_EQ(h.design.foil_mm, 0.0f);
    EXPECT_EQ(h.design.foil_er, 0.0f);  // no foil: a permittivity of 0 is taken as entered
    EXPECT_EQ(h.cursor(), (Cursor{10, 56}));
}

TEST(EntryPage, PatternAnswerIsWrittenAgainInCapitals) {
    struct Case {
        const char* answer;
        const char* shown;
        const char* kind;
        float factor;
    };
    const Case cases[] = {
        {"r", "R", "Doppelschlitze", 3.5f},
        {"R  ", "R", "Doppelschlitze", 3.5f},
        {"h", "H", "Einzelschlitze", 2.19366f},
    };
    for (const Case& c : cases) {
        EntryRun r(std::string("10<Enter>1.27<Enter>25.4<Enter>12.7<Enter>0<Enter>1<Enter>100<Enter>") + c.answer +
                   "<Enter>");
        r.run();
        EXPECT_EQ(r.cols(11, 56, 60), std::string(c.shown) + "    ") << c.answer;
        EXPECT_EQ(r.design.pattern_kind, c.shown);
        EXPECT_EQ(r.design.slot_kind, c.kind);
        EXPECT_NEAR(r.design.slot_factor, c.factor, 1e-5f);
        EXPECT_EQ(r.row(12).rfind(std::string(" Anzahl der gewünschten ") + c.kind + " ............. ?", 0), 0u);
        EXPECT_EQ(r.cursor(), (Cursor{12, 56}));
    }
}

TEST(EntryPage, RundstrahlerIsAWrongEntry) {
    EntryRun r("10<Enter>1.27<Enter>25.4<Enter>12.7<Enter>0<Enter>1<Enter>100<Enter>Rundstrahler<Enter><wait 1000>");
    r.run();
    EXPECT_EQ(r.cols(11, 56, 67), "Rundstrahler");
    EXPECT_EQ(r.row(12), " Falsche Eingabe ............. !");
    EXPECT_EQ(r.fg(12, 2), 4);
    EXPECT_EQ(r.terminal.beeps(), 1);
    EXPECT_EQ(r.cursor(), (Cursor{11, 56}));  // the question again
    EXPECT_TRUE(r.design.slot_kind.empty());
}

TEST(EntryPage, SlotCountIsTakenUnrounded) {
    EntryRun r(worked_example("8.5"));
    r.run();
    EXPECT_EQ(r.design.slot_count, 8.5f);
    // (8.5 + 1) * 39.7554 / 2 + 2 * 1.27 = 191.378; 8 or 9 slots give 181.4 or 201.3.
    EXPECT_EQ(r.row(12), " Minimallänge der Antenne .......................... :   191.4 mm");
    EXPECT_EQ(r.row(14), " Länge akzeptabel ........................ ( J / N ) ?");
    EXPECT_EQ(r.cursor(), (Cursor{15, 1}));
}

TEST(EntryPage, SlotCountEqualToTheLimitPassesAndAboveItGivesTheMessage) {
    const std::string foil_design = "2.4<Enter>1.5<Enter>94<Enter>25<Enter>0.5<Enter>2.5<Enter>50<Enter>H<Enter>";
    EntryRun at(foil_design + "24<Enter>");
    at.run();
    EXPECT_EQ(at.design.max_slots, 24.0f);
    EXPECT_EQ(at.cursor(), (Cursor{15, 1}));
    EXPECT_EQ(at.row(22), "");

    EntryRun above(foil_design + "24.5<Enter>");
    above.run();
    EXPECT_EQ(above.row(22), " Anzahl der Schlitze oder Bandbreite reduzieren !");
    EXPECT_EQ(above.row(23), " Maximalanzahl der Schlitze = 24 bei  50.0 MHz Bandbreite");
    EXPECT_EQ(above.cursor(), (Cursor{10, 56}));  // back at the bandwidth

    EXPECT_EQ(above.cols(10, 54, 67), "?             ");
    EXPECT_EQ(above.cols(12, 54, 67), "?             ");

    // Bandwidth, pattern and slot count are asked again; the rest stays.
    EntryRun again(foil_design + "24.5<Enter>25<Enter>h<Enter>30<Enter>");
    again.run();
    EXPECT_EQ(again.design.bandwidth_mhz, 25.0f);
    EXPECT_EQ(again.design.slot_count, 30.0f);
    EXPECT_EQ(again.design.freq_ghz, 2.4f);
    EXPECT_EQ(again.design.foil_er, 2.5f);
    EXPECT_EQ(again.cursor(), (Cursor{15, 1}));
}

TEST(EntryPage, NAtTheLengthQuestionAsksOnlyTheSlotCountAgain) {
    EntryRun r(worked_example("16") + "N");
    r.run();
    EXPECT_EQ(r.cursor(), (Cursor{12, 56}));
    EXPECT_EQ(r.row(12), " Anzahl der gewünschten Einzelschlitze ............. ?");
    EXPECT_EQ(r.row(10), " Geforderte Bandbreite ....................... (MHz) ? 100");
    EXPECT_EQ(r.row(11), " Rundstrahler(360°) oder Sektor/Halbrund.......(R/H) ? H");
    EXPECT_EQ(r.row(9), " Rel. Diel.zahl der Folie, falls keine Folie: 1 ...  ? 1");

    EntryRun again(worked_example("16") + "N8<Enter>");
    again.run();
    EXPECT_EQ(again.design.slot_count, 8.0f);
    EXPECT_EQ(again.row(12), " Minimallänge der Antenne .......................... :   181.4 mm");
    EXPECT_EQ(again.row(10), " Geforderte Bandbreite ....................... (MHz) ? 100");
    EXPECT_EQ(again.cursor(), (Cursor{15, 1}));
    EXPECT_EQ(again.terminal.beeps(), 0);
}

TEST(EntryPage, WrongKeyAtTheLengthQuestionGivesTheMessageOnRow15) {
    EntryRun r(worked_example("16") + "x<wait 1000>");
    r.run();
    EXPECT_EQ(r.row(15), " Falsche Eingabe ............. !");
    EXPECT_EQ(r.terminal.beeps(), 1);
    EXPECT_EQ(r.cursor(), (Cursor{15, 1}));  // the question again on row 14
}

TEST(EntryPage, CutoffMessageShowsHalfTheWavelengthAndGoesBackToTheWall) {
    EntryRun r("10<Enter>1.27<Enter>17<Enter>");
    r.run();
    EXPECT_EQ(r.row(23), " Innenmaß A des Hohlleiters kleiner Lambda0 /2 = 15  mm");
    EXPECT_EQ(r.cols(4, 54, 62), "?        ");
    EXPECT_EQ(r.cols(5, 54, 62), "?        ");
    EXPECT_EQ(r.cursor(), (Cursor{4, 56}));

    // Wall and broad side again; the next broad side blanks the message.
    EntryRun again("10<Enter>1.27<Enter>17<Enter>1.27<Enter>25.4<Enter>");
    again.run();
    EXPECT_EQ(again.row(23), "");
    EXPECT_EQ(again.cursor(), (Cursor{6, 56}));
    EXPECT_EQ(again.design.freq_ghz, 10.0f);
    EXPECT_EQ(again.terminal.beeps(), 1);
}

TEST(EntryPage, ValuesWithoutAResultAreRefusedWithTheirReason) {
    // Inner width exactly half the wavelength: back to the wall thickness.
    EntryRun at_cutoff("10<Enter>1<Enter>17<Enter>");
    at_cutoff.run();
    EXPECT_EQ(at_cutoff.row(23), " Innenmaß A des Hohlleiters gleich Lambda0 /2 !");
    EXPECT_EQ(at_cutoff.fg(23, 2), 4);
    EXPECT_EQ(at_cutoff.cursor(), (Cursor{4, 56}));
    EXPECT_EQ(at_cutoff.terminal.beeps(), 1);

    // A foil with a permittivity below 1: the permittivity prompt again,
    // which the message names.
    EntryRun foil("10<Enter>1.27<Enter>25.4<Enter>12.7<Enter>0.5<Enter>0.5<Enter>");
    foil.run();
    EXPECT_EQ(foil.row(23), " Dielektrizitätszahl der Folie kleiner 1 !");
    EXPECT_EQ(foil.cursor(), (Cursor{9, 56}));
    EntryRun foil_taken("10<Enter>1.27<Enter>25.4<Enter>12.7<Enter>0.5<Enter>0.5<Enter>2.5<Enter>");
    foil_taken.run();
    EXPECT_EQ(foil_taken.row(23), "");
    EXPECT_EQ(foil_taken.design.foil_er, 2.5f);
    EXPECT_EQ(foil_taken.cursor(), (Cursor{10, 56}));

    // One slot gives no offset (1 / N above the largest conductance).
    EntryRun one(worked_example("1"));
    one.run();
    EXPECT_EQ(one.row(23), " Anzahl der Schlitze erhöhen (kein Mittenversatz) !");
    EXPECT_EQ(one.cursor(), (Cursor{12, 56}));
    EXPECT_EQ(one.terminal.beeps(), 1);
    EntryRun sixteen(worked_example("1") + "16<Enter>");
    sixteen.run();
    EXPECT_EQ(sixteen.row(23), "");  // taken: the reason goes
    EXPECT_EQ(sixteen.cursor(), (Cursor{15, 1}));
}

}  // namespace
}  // namespace zelbo::testing
