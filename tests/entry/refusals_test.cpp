// The standing rule of the entry page and the change screens: after any
// refusal, the prompt asked next concerns a value that can remove the
// reason, and an answer there leads on to the results.  One row for each
// refusal of each screen.
#include <gtest/gtest.h>

#include <string>

#include "app/screen_flow.h"
#include "support/console_fixture.h"

namespace zelbo::testing {
namespace {

struct Refused {
    const char* name;
    std::string keys;    // from the entry page's first prompt up to and with the refused input
    const char* prompt;  // the prompt asked next, up to the cursor (a question with a line end: its row)
    std::string answer;  // typed there, and on until the results
};

struct FlowRun : ConsoleFixture {
    explicit FlowRun(const std::string& keys) : ConsoleFixture(keys) {
        try {
            run_screen_flow(console, design, Step::entry);
        } catch (const ScriptEnded&) {}
    }
    AntennaDesign design;
    // The prompt up to the cursor; a question or menu that ends in a line
    // end is the row above the cursor.
    std::string prompt() const {
        const Cursor at = console.cursor;
        return at.col > 1 ? cols(at.row, 1, at.col - 1) : row(at.row - 1);
    }
};

// The single-slot worked example in pieces, and the foil example.
const std::string guide = "10<Enter>1.27<Enter>25.4<Enter>12.7<Enter>";
const std::string no_foil = "0<Enter>1<Enter>";
const std::string bandwidth = "100<Enter>";
const std::string sector = "H<Enter>";
const std::string slots = "16<Enter>J";
const std::string worked = guide + no_foil + bandwidth + sector + slots;
// The foil example with a single slot, which its guide gives an offset.
const std::string one_slot = "2.4<Enter>1.5<Enter>94<Enter>25<Enter>0.5<Enter>2.5<Enter>50<Enter>H<Enter>1<Enter>J";
// "Q" at the output menu, "J" at "Neue Berechnung": the change menu.
const std::string to_changes = "QJ";

const char* const frequency_prompt = " Frequenz .................................... (GHz) ? ";
const char* const wall_prompt = " Wandstärke des Hohlleiters .................. (mm)  ? ";
const char* const height_prompt = " Höhe des Hohlleiters (außen)................. (mm)  ? ";
const char* const foil_prompt = " Dicke der Abdeckfolie, falls keine Folie: 0   (mm)  ? ";
const char* const permittivity_prompt = " Rel. Diel.zahl der Folie, falls keine Folie: 1 ...  ? ";
const char* const bandwidth_prompt = " Geforderte Bandbreite ....................... (MHz) ? ";
const char* const pattern_prompt = " Rundstrahler(360°) oder Sektor/Halbrund.......(R/H) ? ";
const char* const slot_prompt = " Anzahl der gewünschten Einzelschlitze ............. ? ";
const char* const double_slot_prompt = " Anzahl der gewünschten Doppelschlitze ............. ? ";

const Refused refusals[] = {
    // The entry page.
    {"frequency 0", "0<Enter>", frequency_prompt,
     "10<Enter>1.27<Enter>25.4<Enter>12.7<Enter>" + no_foil + bandwidth + sector + slots},
    {"frequency without a wavelength", "1E-38<Enter>", frequency_prompt, guide + no_foil + bandwidth + sector + slots},
    {"wall 0", "10<Enter>0<Enter>", wall_prompt,
     "1.27<Enter>25.4<Enter>12.7<Enter>" + no_foil + bandwidth + sector + slots},
    {"broad side below cutoff", "10<Enter>1.27<Enter>16<Enter>", wall_prompt,
     "1.27<Enter>25.4<Enter>12.7<Enter>" + no_foil + bandwidth + sector + slots},
    {"broad side at cutoff", "10<Enter>1<Enter>17<Enter>", wall_prompt,
     "1.27<Enter>25.4<Enter>12.7<Enter>" + no_foil + bandwidth + sector + slots},
    // The deviations from the nominal scaling and format depend on nothing
    // entered after the broad side and the height.
    {"broad side beyond the range of the width deviation", "10<Enter>1<Enter>1E38<Enter>", wall_prompt,
     "1.27<Enter>25.4<Enter>12.7<Enter>" + no_foil + bandwidth + sector + slots},
    {"height beyond the range of the format deviation", "10<Enter>1<Enter>5E37<Enter>3<Enter>", height_prompt,
     "5E36<Enter>" + no_foil + "1E-9<Enter>R<Enter>1E12<Enter>J"},
    {"inner height 0", "10<Enter>1.27<Enter>25.4<Enter>2.54<Enter>", height_prompt,
     "12.7<Enter>" + no_foil + bandwidth + sector + slots},
    {"negative foil thickness", guide + "-1000<Enter>", foil_prompt, no_foil + bandwidth + sector + slots},
    {"small negative foil thickness", guide + "-0.5<Enter>", foil_prompt,
     "0.5<Enter>2.5<Enter>" + bandwidth + sector + slots},
    {"negative permittivity", guide + "0.5<Enter>-1<Enter>", permittivity_prompt,
     "2.5<Enter>" + bandwidth + sector + slots},
    {"permittivity below 1 with a foil", guide + "0.5<Enter>0.5<Enter>", permittivity_prompt,
     "2.5<Enter>" + bandwidth + sector + slots},
    {"bandwidth 0", guide + no_foil + "0<Enter>", bandwidth_prompt, bandwidth + sector + slots},
    {"bandwidth vanishing in GHz", guide + no_foil + "1E-40<Enter>", bandwidth_prompt, bandwidth + sector + slots},
    {"pattern neither R nor H", guide + no_foil + bandwidth + "X<Enter><wait 1000>", pattern_prompt, sector + slots},
    {"single slots in a guide twice too wide",
     "10<Enter>1.27<Enter>52.54<Enter>12.7<Enter>" + no_foil + bandwidth + sector, pattern_prompt, "R<Enter>" + slots},
    {"slot count 0", guide + no_foil + bandwidth + sector + "0<Enter>", slot_prompt, slots},
    {"too many slots for the bandwidth", guide + no_foil + "300<Enter>" + sector + "20<Enter>", bandwidth_prompt,
     bandwidth + sector + "20<Enter>J"},
    {"too few slots for an offset", guide + no_foil + bandwidth + sector + "1<Enter>", slot_prompt, slots},
    {"length question, another key", guide + no_foil + bandwidth + sector + "16<Enter>X<wait 1000>",
     " Länge akzeptabel ........................ ( J / N ) ?", "J"},

    // The change menu and the change screens.
    {"change menu, another key", worked + to_changes + "7<wait 1000>",
     " Exit ...................................... (0)", "6" + no_foil},
    {"pattern change, neither R nor H", worked + to_changes + "2X<Enter><wait 1000>",
     " Rundstrahler(360°) oder Sektor/Halbrund...... (R/H) ? ", sector + slots},
    {"pattern change, single slots in a guide twice too wide",
     "10<Enter>1.27<Enter>52.54<Enter>12.7<Enter>" + no_foil + bandwidth + "R<Enter>16<Enter>J" + to_changes + "2" +
         sector,
     " Rundstrahler(360°) oder Sektor/Halbrund...... (R/H) ? ", "R<Enter>" + slots},
    {"slot-count change, 0", worked + to_changes + "30<Enter>", slot_prompt, slots},
    {"slot-count change, too many slots", worked + to_changes + "360<Enter>", bandwidth_prompt,
     bandwidth + sector + slots},
    {"slot-count change, too few slots", worked + to_changes + "31<Enter>", slot_prompt, slots},
    {"dimension change, wall 0", worked + to_changes + "40<Enter>", wall_prompt, "1.27<Enter>25.4<Enter>12.7<Enter>"},
    {"dimension change, broad side below cutoff", worked + to_changes + "41.27<Enter>17<Enter>", wall_prompt,
     "1.27<Enter>25.4<Enter>12.7<Enter>"},
    {"dimension change, broad side at cutoff", worked + to_changes + "41<Enter>17<Enter>", wall_prompt,
     "1.27<Enter>25.4<Enter>12.7<Enter>"},
    {"dimension change, broad side beyond the range of the width deviation",
     worked + to_changes + "41<Enter>1E38<Enter>", wall_prompt, "1.27<Enter>25.4<Enter>12.7<Enter>"},
    {"dimension change, inner height 0", worked + to_changes + "41.27<Enter>25.4<Enter>2.54<Enter>", height_prompt,
     "12.7<Enter>"},
    {"dimension change, too few slots", one_slot + to_changes + "41.5<Enter>94<Enter>53<Enter><wait 2000>", slot_prompt,
     "8<Enter>J"},
    {"frequency change, 0", worked + to_changes + "50<Enter>", frequency_prompt, "10<Enter>"},
    {"frequency change, below cutoff", worked + to_changes + "55<Enter>", frequency_prompt, "10<Enter>"},
    {"frequency change, too many slots",
     guide + no_foil + "300<Enter>" + sector + slots + to_changes + "59<Enter><wait 2000>", bandwidth_prompt,
     "250<Enter>" + sector + slots},
    {"frequency change, too few slots", one_slot + to_changes + "53<Enter><wait 2000>", slot_prompt, "8<Enter>J"},
    {"foil change, negative thickness", worked + to_changes + "6-1<Enter>",
     " Dicke der Abdeckfolie ........................(mm)  ? ", "0.5<Enter>2.5<Enter>"},
    {"foil change, permittivity below 1", worked + to_changes + "60.5<Enter>0.8<Enter>",
     " Relative Dielektrizitätszahl der Folie .............? ", "2.5<Enter>"},
    {"foil change, negative permittivity", worked + to_changes + "60.5<Enter>-1<Enter>",
     " Relative Dielektrizitätszahl der Folie .............? ", "2.5<Enter>"},
};

TEST(Refusals, EachLeadsToAPromptThatCanRemoveItsReasonAndOnToTheResults) {
    for (const Refused& r : refusals) {
        SCOPED_TRACE(r.name);
        const FlowRun refused(r.keys);
        EXPECT_GE(refused.terminal.beeps(), 1);
        EXPECT_EQ(refused.prompt(), r.prompt);

        const FlowRun answered(r.keys + r.answer);
        EXPECT_EQ(answered.row(24), " (D)rucken, (F)ile, (G)rafik oder (Q)uit ........... ?");
        EXPECT_EQ(answered.prompt(), " (D)rucken, (F)ile, (G)rafik oder (Q)uit ........... ? ");
    }
}

// The examples the refusals were found with.
TEST(Refusals, ANegativeFoilIsRefusedAtItsPromptWithItsReason) {
    for (const auto& [keys, prompt] :
         {std::pair{guide + "-1000<Enter>", foil_prompt},
          std::pair{worked + to_changes + "6-0.5<Enter>", " Dicke der Abdeckfolie ........................(mm)  ? "}}) {
        const FlowRun r(keys);
        EXPECT_EQ(r.row(23), " Dicke der Abdeckfolie negativ !");
        EXPECT_EQ(r.console.screen.at(23, 2).fg, 4);
        EXPECT_EQ(r.terminal.beeps(), 1);
        EXPECT_EQ(r.prompt(), prompt);
        EXPECT_EQ(r.console.cursor.row, 8);
    }
}

TEST(Refusals, TooFewSlotsOnTheDimensionOrFrequencyScreenLeadToTheSlotCount) {
    for (const std::string change : {"41.5<Enter>94<Enter>53<Enter>", "53<Enter>"}) {
        SCOPED_TRACE(change);
        const FlowRun shown(one_slot + to_changes + change);
        EXPECT_EQ(shown.row(23), " Anzahl der Schlitze erhöhen (kein Mittenversatz) !");
        EXPECT_EQ(shown.row(11), " Anzahl der gewünschten Schlitze ................... :     1");
        EXPECT_EQ(shown.terminal.beeps(), 1);

        const FlowRun r(one_slot + to_changes + change + "<wait 2000>");
        EXPECT_EQ(r.row(2), " Änderung der Anzahl der Schlitze");
        EXPECT_EQ(r.row(23), " Anzahl der Schlitze erhöhen (kein Mittenversatz) !");
        EXPECT_EQ(r.console.screen.at(23, 2).fg, 4);
        EXPECT_EQ(r.console.cursor, (Cursor{11, 56}));
        EXPECT_EQ(r.terminal.beeps(), 1);
    }
}

}  // namespace
}  // namespace zelbo::testing
