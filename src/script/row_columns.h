// The columns of a design row, for zelbo calc --json and the rows of a
// sweep: every entered and computed value in the order of calc --json, the
// two warnings, the refusal (refused: the value's option name, reason: the
// entry page's, code: its stable code) and, in JSON, the entered values
// under the design file's keys ("inputs").  A sweep may choose some and
// their order (--columns).  The JSON keys are made once, with the columns,
// not for every row.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "design/design_steps.h"
#include "script/refusal_reason.h"

namespace zelbo {

enum class ColumnKind { entered, pattern, derived, slot_kind, shown, warning, refused, reason, code, inputs };

struct RowColumn {
    std::string name;
    ColumnKind kind;
    std::size_t index;                  // in its table (entered: the EnteredValue)
    std::string json_key;               // "name":
    float DesignInputs::*input = nullptr;  // an entered number's field
};

struct RowColumns {
    std::vector<RowColumn> columns;
    // "inputs":{ ... } is made of these: "frequency": ... "slots":
    std::vector<std::string> input_keys;
    bool needs_refusal_text = false;  // refused or reason chosen
};

// Every column: for JSON (inputs last) or for CSV (no inputs).
RowColumns all_row_columns(bool json);
// The columns named in `list` (comma-separated), in its order; throws
// std::invalid_argument, with the line to show, for a name that is no
// column, or twice.
RowColumns chosen_row_columns(std::string_view list, bool json);

// One JSON object, no line end: a computed design has every chosen column
// but the refusal's, a refused one the entered values, the refusal's and
// inputs.  Numbers beyond the float range are null.
void append_json_row(std::string& out, const RowColumns& c, const DesignInputs& in, const EnteredDesign& e,
                     const RefusalText* refusal);
// The CSV header row and one row, each closed by CR LF: the numbers a
// design does not have are empty, the texts it does not have "-" (a
// refused design's warnings are false: it raised none, and the column stays
// boolean for a reader).
void append_csv_header(std::string& out, const RowColumns& c);
void append_csv_row(std::string& out, const RowColumns& c, const DesignInputs& in, const EnteredDesign& e,
                    const RefusalText* refusal);

}  // namespace zelbo
