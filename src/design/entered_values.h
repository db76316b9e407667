// The nine values the operator enters, in one table: the entry page's order,
// the name under which the command line, the design file and the Python
// module take each one, its unit, the name of its field in the record (and
// in JSON, CSV and Python), the worked design's value, and the moment of
// the entry that stores and checks it.  Everything that lists the entered
// values walks this table.
#pragma once

#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "design/antenna_design.h"
#include "design/design_problems.h"

namespace zelbo {

// The entered values in the entry page's order.
enum class EnteredValue { frequency, wall, width, height, foil, permittivity, bandwidth, pattern, slot_count };

// Every value the operator enters, in the units of the record.  Without a
// foil, foil_mm is 0 and foil_er 1.
struct DesignInputs {
    float freq_ghz = 0;
    float wall_mm = 0;
    float outer_width_mm = 0;
    float outer_height_mm = 0;
    float foil_mm = 0;
    float foil_er = 1;
    float bandwidth_mhz = 0;
    std::string pattern_kind;  // "R" or "H" (CP437, upper case)
    float slot_count = 0;
    // The slot factors of a tuned design (slot_factor_rows below); 1 as the
    // formulas give the slots.
    float length_factor = 1;
    float offset_factor = 1;
};

// Why the dialogue would not take a design: a problem of design_problems.h,
// or too many slots for the bandwidth (the slot-limit message).
struct DesignRefusal {
    EnteredValue value;                    // the value at whose entry it is refused
    std::optional<DesignProblem> problem;  // empty: too many slots for the bandwidth
};

struct EnteredValueRow {
    EnteredValue value;
    // The command line's option (after "--"), the design file's key and the
    // Python keyword: "frequency", ..., "slots".
    std::string_view name;
    std::string_view unit;        // "GHz", "mm", "MHz"; empty for a pure number or the pattern
    std::string_view field_name;  // the record's field, as JSON, CSV and Python name it: "freq_ghz"
    std::string_view label;       // what it is, for the command line's help
    float DesignInputs::*input;   // null for the pattern, a text
    float AntennaDesign::*field;  // null for the pattern (pattern_kind)
    bool may_be_left_out;         // foil and permittivity: no foil (the defaults of DesignInputs)
    // The worked design's value, Python's default; for a value that may be
    // left out, the value it then takes.
    std::string_view example;
    // The moment of the entry: stores nothing, runs the steps of the moment on
    // the record in which the value stands, and checks what they gave.
    std::optional<DesignRefusal> (*entered)(AntennaDesign& d);
};

// The moments of the entry, one for each value: the steps that follow its
// entry and its checks (design_problems.h), on the record as it goes.
std::optional<DesignRefusal> frequency_entered(AntennaDesign& d);
std::optional<DesignRefusal> wall_entered(AntennaDesign& d);
std::optional<DesignRefusal> width_entered(AntennaDesign& d);
std::optional<DesignRefusal> height_entered(AntennaDesign& d);
std::optional<DesignRefusal> foil_entered(AntennaDesign& d);
// A permittivity beyond the range of the foil's formulas is refused as the
// foil's (its message names the cover foil).
std::optional<DesignRefusal> permittivity_entered(AntennaDesign& d);
std::optional<DesignRefusal> bandwidth_entered(AntennaDesign& d);
std::optional<DesignRefusal> pattern_entered(AntennaDesign& d);
// The slot limit first (a refusal without a problem), then the count itself.
std::optional<DesignRefusal> slot_count_entered(AntennaDesign& d);

// The table, in the entry page's order.
namespace entered_value_table {
using V = EnteredValue;
using I = DesignInputs;
using D = AntennaDesign;

inline constexpr EnteredValueRow entered_value_rows[] = {
    {V::frequency, "frequency", "GHz", "freq_ghz", "centre frequency", &I::freq_ghz, &D::freq_ghz, false, "10",
     frequency_entered},
    {V::wall, "wall", "mm", "wall_mm", "wall thickness of the waveguide", &I::wall_mm, &D::wall_mm, false, "1.27",
     wall_entered},
    {V::width, "width", "mm", "outer_width_mm", "outer broad side of the waveguide", &I::outer_width_mm,
     &D::outer_width_mm, false, "25.4", width_entered},
    {V::height, "height", "mm", "outer_height_mm", "outer height of the waveguide", &I::outer_height_mm,
     &D::outer_height_mm, false, "12.7", height_entered},
    {V::foil, "foil", "mm", "foil_mm", "thickness of the cover foil", &I::foil_mm, &D::foil_mm,
     true, "0", foil_entered},
    {V::permittivity, "permittivity", "", "foil_er", "relative permittivity of the foil",
     &I::foil_er, &D::foil_er, true, "1", permittivity_entered},
    {V::bandwidth, "bandwidth", "MHz", "bandwidth_mhz", "required bandwidth", &I::bandwidth_mhz, &D::bandwidth_mhz,
     false, "100", bandwidth_entered},
    {V::pattern, "pattern", "", "pattern_kind",
     "R (omnidirectional, double slots) or H (sector/half-round, single slots)", nullptr, nullptr, false, "H",
     pattern_entered},
    {V::slot_count, "slots", "", "slot_count", "number of slots", &I::slot_count, &D::slot_count, false, "16",
     slot_count_entered},
};
}  // namespace entered_value_table
using entered_value_table::entered_value_rows;

inline constexpr std::size_t entered_value_count = std::size(entered_value_rows);

std::span<const EnteredValueRow> entered_values();
const EnteredValueRow& entered_value(EnteredValue v);

// The row of a name (the option without dashes, the key, the keyword).
const EnteredValueRow* entered_value_named(std::string_view name);

// Beside the nine: the two factors of a design tuned with the solver (zelbo
// tune) on every slot's computed length and centre offset.  The command line
// (with "-" for "_") and the design file take them under these names; the
// dialogue has no design file and does not take them, and the outputs list
// them (beside the formulas' values) only where one is not 1.
struct SlotFactorRow {
    std::string_view name;
    std::string_view label;
    float DesignInputs::*input;
};

inline constexpr float slot_factor_lowest = 0.5f;
inline constexpr float slot_factor_highest = 1.5f;

inline constexpr SlotFactorRow slot_factor_rows[] = {
    {"length_factor", "factor on every slot's computed length (a tuned design)", &DesignInputs::length_factor},
    {"offset_factor", "factor on every slot's computed centre offset (a tuned design)", &DesignInputs::offset_factor},
};

inline constexpr std::size_t slot_factor_count = std::size(slot_factor_rows);

// The value of a row in the inputs, into the record (inline: the entry's
// walk over the table calls it with each row known at compile time).
inline void store_entered(const EnteredValueRow& row, const DesignInputs& in, AntennaDesign& d) {
    if (row.field)
        d.*row.field = in.*row.input;
    else
        d.pattern_kind = in.pattern_kind;
}

// Where the entry stopped: the refusal and the index of its row in the
// table, or no refusal (and the row count) when every value was taken.
struct EntryStop {
    std::optional<DesignRefusal> refusal;
    std::size_t row = 0;
};

// The values from the row at index `first` on, each stored from the inputs
// and its moment run, in the table's order, up to the first refusal; with
// `checked` false every moment runs and nothing is refused.
EntryStop enter_values(const DesignInputs& in, AntennaDesign& d, std::size_t first, bool checked);

}  // namespace zelbo
