// The change menu and the change screens, each run on a design entered
// through the entry page: what each one recomputes and keeps, its refusals
// and where it leads.
#include <gtest/gtest.h>

#include <string>

#include <vector>

#include "app/screen_flow.h"
#include "console/number_forms.h"
#include "design/design_entry.h"
#include "support/console_fixture.h"

namespace zelbo::testing {
namespace {

// The flow on the scripted terminal, run from a given step.
struct FlowRun : ConsoleFixture {
    using ConsoleFixture::ConsoleFixture;
    AntennaDesign design;

    // Runs the flow from `first` with more keys until they run out.
    void run(Step first, std::string_view keys = "") {
        terminal.add_keys(keys);
        try {
            run_screen_flow(console, design, first);
        } catch (const ScriptEnded&) {}
    }
    Cursor cursor() const { return console.cursor; }
};

// The single-slot worked example, entered up to the length question.
struct ChangeRun : FlowRun {
    explicit ChangeRun(std::string_view bandwidth = "100", std::string_view foil = "0<Enter>1")
        : FlowRun("10<Enter>1.27<Enter>25.4<Enter>12.7<Enter>" + std::string(foil) + "<Enter>" +
                  std::string(bandwidth) + "<Enter>H<Enter>16<Enter>") {
        run(Step::entry);
        entered = design;
    }
    AntennaDesign entered;  // the record as the entry page left it
};

// A design entered and calculated on the entry page, then changed on the
// real change screens.  Each case names the values that must stay as the
// entry left them (a new entry of the changed values would give others) and
// those that must be recomputed (as a new entry of the changed values gives
// them, and unlike before): a change screen that dropped one of its steps,
// or ran one too many, fails here.
struct ChangeCase {
    const char* name;
    DesignInputs entered;  // typed on the entry page, then "J" at the length question
    Step screen;           // where the change starts
    const char* keys;      // typed there, until the output menu asks again
    DesignInputs changed;  // the entered values afterwards
    std::vector<NamedField> kept;
    std::vector<NamedField> recomputed;
};

// The values as typed: the free number form without its blanks.
std::string typed(float x) {
    std::string text = free_number_text(x);
    std::erase(text, ' ');
    return text;
}

std::string entry_keys(const DesignInputs& in) {
    std::string keys;
    for (const float v :
         {in.freq_ghz, in.wall_mm, in.outer_width_mm, in.outer_height_mm, in.foil_mm, in.foil_er, in.bandwidth_mhz})
        keys += typed(v) + "<Enter>";
    return keys + in.pattern_kind + "<Enter>" + typed(in.slot_count) + "<Enter>J";
}

DesignInputs with(DesignInputs in, float DesignInputs::*field, float value) {
    in.*field = value;
    return in;
}

#define FIELD(f) \
    NamedField { #f, &AntennaDesign::f }

TEST(ChangeScreens, KeepAndRecomputeWhatTheirStepsSay) {
    const DesignInputs single{10, 1.27f, 25.4f, 12.7f, 0, 1, 100, "H", 16};
    const DesignInputs wide_band = with(single, &DesignInputs::bandwidth_mhz, 300);
    DesignInputs other_guide = single;
    other_guide.wall_mm = 1.5f;
    other_guide.outer_width_mm = 26;
    other_guide.outer_height_mm = 13.5f;
    DesignInputs with_foil = single;
    with_foil.foil_mm = 0.5f;
    with_foil.foil_er = 2.5f;
    DesignInputs omni = single;
    omni.pattern_kind = "R";
    DesignInputs lower_band_at_9 = with(single, &DesignInputs::freq_ghz, 9);
    lower_band_at_9.bandwidth_mhz = 250;

    const std::vector<ChangeCase> cases = {
        {"frequency",
         single,
         Step::change_frequency,
         "9.5<Enter>",
         with(single, &DesignInputs::freq_ghz, 9.5f),
         {FIELD(single_slot_correction), FIELD(slot_factor)},
         {FIELD(lambda0_mm), FIELD(max_slots), FIELD(lambda_g_mm), FIELD(width_mismatch), FIELD(slot_width_mm),
          FIELD(width_deviation_pct)}},
        {"frequency, then the pattern again",
         single,
         Step::change_frequency,
         "9.5<Enter>QJ2H<Enter>16<Enter>J",
         with(single, &DesignInputs::freq_ghz, 9.5f),
         {FIELD(single_slot_correction), FIELD(slot_factor)},
         {FIELD(lambda0_mm), FIELD(max_slots), FIELD(lambda_g_mm), FIELD(width_mismatch)}},
        {"frequency with too many slots, then the entry page from its bandwidth",
         wide_band,
         Step::change_frequency,
         "9<Enter><wait 2000>250<Enter>H<Enter>16<Enter>J",
         lower_band_at_9,
         {FIELD(single_slot_correction), FIELD(slot_factor)},
         {FIELD(lambda0_mm), FIELD(bandwidth_ghz), FIELD(max_slots), FIELD(lambda_g_mm), FIELD(width_mismatch)}},
        {"dimensions",
         single,
         Step::change_dimensions,
         "1.5<Enter>26<Enter>13.5<Enter>",
         other_guide,
         {FIELD(single_slot_correction), FIELD(slot_factor)},
         {FIELD(inner_width_mm), FIELD(inner_height_mm), FIELD(lambda_g_mm), FIELD(width_mismatch),
          FIELD(width_deviation_pct), FIELD(format_deviation_pct)}},
        {"dimensions, then the pattern again",
         single,
         Step::change_dimensions,
         "1.5<Enter>26<Enter>13.5<Enter>QJ2H<Enter>16<Enter>J",
         other_guide,
         {FIELD(single_slot_correction), FIELD(slot_factor)},
         {FIELD(inner_width_mm), FIELD(inner_height_mm), FIELD(lambda_g_mm), FIELD(width_mismatch)}},
        {"foil",
         single,
         Step::change_foil,
         "0.5<Enter>2.5<Enter>",
         with_foil,
         {},
         {FIELD(foil_decay_per_mm), FIELD(foil_limit_factor), FIELD(slot_length_mm)}},
        {"slot count",
         single,
         Step::change_slot_count,
         "20<Enter>J",
         with(single, &DesignInputs::slot_count, 20),
         {},
         {FIELD(slot_conductance), FIELD(offset_x_mm), FIELD(slot_length_mm), FIELD(directivity_ratio),
          FIELD(gain_dbi)}},
        {"pattern",
         single,
         Step::change_pattern,
         "R<Enter>16<Enter>J",
         omni,
         {},
         {FIELD(slot_factor), FIELD(offset_x_mm), FIELD(slot_length_basic_mm), FIELD(slot_length_mm), FIELD(gain_dbi)}},
    };
    for (const ChangeCase& k : cases) {
        SCOPED_TRACE(k.name);
        FlowRun r(entry_keys(k.entered));
        r.run(Step::entry);
        const AntennaDesign before = r.design;
        ASSERT_EQ(r.row(24), " (D)rucken, (F)ile, (G)rafik oder (Q)uit ........... ?");
        r.run(k.screen, k.keys);
        EXPECT_EQ(r.row(24), " (D)rucken, (F)ile, (G)rafik oder (Q)uit ........... ?");

        const EnteredDesign fresh = enter_design(k.changed);
        ASSERT_FALSE(fresh.refusal);
        for (const auto& f : entered_fields()) EXPECT_EQ(r.design.*f.field, fresh.design.*f.field) << f.name;
        EXPECT_EQ(r.design.pattern_kind, fresh.design.pattern_kind);
        for (const auto& f : k.kept) {
            ASSERT_NE(before.*f.field, fresh.design.*f.field) << f.name << " would not show being kept";
            EXPECT_EQ(r.design.*f.field, before.*f.field) << f.name << " is not kept";
        }
        for (const auto& f : k.recomputed) {
            ASSERT_NE(before.*f.field, fresh.design.*f.field) << f.name << " would not show being recomputed";
            EXPECT_EQ(r.design.*f.field, fresh.design.*f.field) << f.name << " is not recomputed";
        }
    }
}

#undef FIELD

TEST(ChangeFrequency, KeepsTheSlotFactorAndRecomputesTheWavelengths) {
    ChangeRun r;
    r.run(Step::change_frequency, "12<Enter>");
    EXPECT_EQ(r.design.freq_ghz, 12.0f);
    EXPECT_EQ(r.design.lambda0_mm, 25.0f);
    EXPECT_EQ(r.design.max_slots, 60.0f);
    EXPECT_LT(r.design.lambda_g_mm, r.entered.lambda_g_mm);
    EXPECT_EQ(r.design.slot_factor, r.entered.slot_factor);
    EXPECT_EQ(r.design.single_slot_correction, r.entered.single_slot_correction);
    EXPECT_EQ(r.row(2), " Änderung der Frequenz");
    EXPECT_EQ(r.row(3), " Frequenz .................................... (GHz) ? 12");
    EXPECT_EQ(r.row(10), " Anzahl der gewünschten Schlitze ................... :    16");

    // The pattern chosen again takes the correction of the last new entry,
    // not one of the new frequency.
    r.run(Step::change_pattern, "H<Enter>");
    EXPECT_EQ(r.design.slot_factor, r.entered.slot_factor);
    EXPECT_EQ(r.row(2), " Bestehende Antennenkonfiguration: Sektor/Halbrundstrahler");
    EXPECT_EQ(r.cursor(), (Cursor{12, 56}));  // the slot-count step on row 12
}

TEST(ChangeFrequency, RefusesAFrequencyNotAboveZeroOrBelowCutoff) {
    ChangeRun r;
    r.run(Step::change_frequency, "0<Enter>");
    EXPECT_EQ(r.terminal.beeps(), 1);
    EXPECT_EQ(r.cursor(), (Cursor{3, 56}));

    r.run(Step::change_frequency, "5<Enter>");  // half the wavelength 30 mm, inner width 22.86 mm
    EXPECT_EQ(r.row(23), " Innenmaß A des Hohlleiters kleiner Lambda0 /2 = 30  mm");
    EXPECT_EQ(r.console.screen.at(23, 2).fg, 4);
    EXPECT_EQ(r.cursor(), (Cursor{3, 56}));
    EXPECT_EQ(r.terminal.beeps(), 2);
    EXPECT_EQ(r.design.lambda_g_mm, r.entered.lambda_g_mm);  // nothing computed for the refused value
}

TEST(ChangeFrequency, TooManySlotsLeadToTheEntryPageAtItsBandwidth) {
    ChangeRun shown("300");  // max_slots 16.7 at 10 GHz, 15 at 9 GHz
    shown.run(Step::change_frequency, "9<Enter>");
    EXPECT_EQ(shown.row(2), " Änderung der Frequenz");
    EXPECT_EQ(shown.row(22), " Anzahl der Schlitze oder Bandbreite reduzieren !");
    EXPECT_EQ(shown.row(23), " Maximalanzahl der Schlitze = 15 bei 300.0 MHz Bandbreite");
    EXPECT_EQ(shown.console.screen.at(22, 2).fg, 4);
    EXPECT_EQ(shown.terminal.beeps(), 1);

    // After a pause the entry page as it stood, the message on it again.
    ChangeRun r("300");
    r.run(Step::change_frequency, "9<Enter><wait 2000>");
    EXPECT_EQ(r.row(2), " Neueingabe einer Hohlleiterschlitzstrahlerantenne");
    EXPECT_EQ(r.row(3), " Frequenz .................................... (GHz) ? 9");
    EXPECT_EQ(r.row(5), " Breitseite des Hohlleiters (außen) .......... (mm)  ? 25.4");
    EXPECT_EQ(r.row(7), " Breiten/Höhenverhältnis (innen) ..................  :  2.25");
    EXPECT_EQ(r.row(10), " Geforderte Bandbreite ....................... (MHz) ?");
    EXPECT_EQ(r.row(11), " Rundstrahler(360°) oder Sektor/Halbrund.......(R/H) ? H");
    EXPECT_EQ(r.row(12), " Anzahl der gewünschten Einzelschlitze ............. ?");
    EXPECT_EQ(r.row(22), " Anzahl der Schlitze oder Bandbreite reduzieren !");
    EXPECT_EQ(r.row(23), " Maximalanzahl der Schlitze = 15 bei 300.0 MHz Bandbreite");
    EXPECT_EQ(r.cursor(), (Cursor{10, 56}));
    EXPECT_EQ(r.terminal.beeps(), 1);

    ChangeRun lower("300");
    lower.run(Step::change_frequency, "9<Enter><wait 2000>250<Enter>H<Enter>16<Enter>");
    EXPECT_EQ(lower.design.bandwidth_mhz, 250.0f);
    EXPECT_EQ(lower.design.freq_ghz, 9.0f);
    EXPECT_EQ(lower.cursor(), (Cursor{15, 1}));  // the length question
}

TEST(ChangeDimensions, TooNarrowABroadSideAsksForTheWallAgain) {
    ChangeRun r;
    r.run(Step::change_dimensions, "1.27<Enter>17<Enter>");
    EXPECT_EQ(r.row(23), " Innenmaß A des Hohlleiters kleiner Lambda 0/2 = 15  mm");
    EXPECT_EQ(r.console.screen.at(23, 2).fg, 4);
    EXPECT_EQ(r.console.fg, 1);
    EXPECT_EQ(r.cursor(), (Cursor{4, 56}));
    EXPECT_EQ(r.terminal.beeps(), 1);
}

TEST(ChangeDimensions, RecomputesTheGuideAndKeepsTheSlotFactor) {
    ChangeRun r;
    r.run(Step::change_dimensions, "1.27<Enter>30<Enter>1<Enter>");  // inner height below 0: refused
    EXPECT_EQ(r.terminal.beeps(), 1);
    EXPECT_EQ(r.cursor(), (Cursor{6, 56}));
    r.run(Step::change_dimensions, "1.27<Enter>30<Enter>12.7<Enter>");
    EXPECT_EQ(r.design.inner_width_mm, 27.46f);
    EXPECT_LT(r.design.lambda_g_mm, r.entered.lambda_g_mm);
    EXPECT_EQ(r.design.slot_factor, r.entered.slot_factor);
    EXPECT_EQ(r.design.single_slot_correction, r.entered.single_slot_correction);
    EXPECT_NEAR(r.design.width_deviation_pct, 25.7096f, 1e-3f);  // the calculation ran on the new guide
    EXPECT_EQ(r.row(24), " (D)rucken, (F)ile, (G)rafik oder (Q)uit ........... ?");
}

TEST(ChangeSlotCount, ShowsTheDesignAndAsksOnRow11) {
    struct Case {
        const char* foil;
        int bandwidth_row;
    };
    for (const Case& c : {Case{"0<Enter>1", 9}, Case{"0.5<Enter>2.5", 10}}) {
        ChangeRun r("100", c.foil);
        r.run(Step::change_slot_count);
        EXPECT_EQ(r.row(2), " Änderung der Anzahl der Schlitze");
        EXPECT_EQ(r.row(3), " Mittenfrequenz .................................... :    10.000 GHz");
        EXPECT_EQ(r.row(c.bandwidth_row), " Geforderte Bandbreite ............................. :   100.0 MHz");
        EXPECT_EQ(r.row(11), " Anzahl der gewünschten Einzelschlitze ............. ?");
        EXPECT_EQ(r.cursor(), (Cursor{11, 56}));
        // A refused count is asked again on row 12.
        r.run(Step::entry_slot_count_here, "0<Enter>");
        EXPECT_EQ(r.cursor(), (Cursor{12, 56}));
    }
}

TEST(ChangeFoil, AsksBothFoilValuesAndRefusesAPermittivityBelowOne) {
    ChangeRun r;
    r.run(Step::change_foil, "0.5<Enter>0.8<Enter>");
    EXPECT_EQ(r.row(8), " Dicke der Abdeckfolie ........................(mm)  ? 0.5");
    EXPECT_EQ(r.row(23), " Dielektrizitätszahl der Folie kleiner 1 !");
    // The permittivity again, which the message names.
    EXPECT_EQ(r.cursor(), (Cursor{9, 56}));
    r.run(Step::change_foil, "0.5<Enter>0.8<Enter>2.5<Enter>");
    EXPECT_EQ(r.design.foil_mm, 0.5f);
    EXPECT_EQ(r.design.foil_er, 2.5f);
    EXPECT_LT(r.design.slot_length_mm, r.design.slot_length_height_mm);  // the foil shortens the slot
    EXPECT_EQ(r.row(24), " (D)rucken, (F)ile, (G)rafik oder (Q)uit ........... ?");

    r.run(Step::change_foil, "0<Enter>0<Enter>");  // no foil: any permittivity is taken
    EXPECT_EQ(r.design.slot_length_mm, r.design.slot_length_height_mm);
}

TEST(ChangeMenu, WrongKeyGivesTheMessageAndTheMenuAgain) {
    ChangeRun shown;
    shown.run(Step::change_menu, "7");
    EXPECT_EQ(shown.row(9), " Falsche Eingabe ............. !");
    EXPECT_EQ(shown.terminal.beeps(), 1);

    ChangeRun redrawn;
    redrawn.run(Step::change_menu, "x<wait 1000>");
    EXPECT_EQ(redrawn.row(1), " Was soll geändert werden");
    EXPECT_EQ(redrawn.row(8), " Exit ...................................... (0)");
    EXPECT_EQ(redrawn.row(9), "");
    EXPECT_EQ(redrawn.cursor(), (Cursor{9, 1}));
    EXPECT_EQ(redrawn.terminal.beeps(), 1);
}

}  // namespace
}  // namespace zelbo::testing
