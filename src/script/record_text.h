// Designs as JSON and CSV rows: every number the stored float in its
// shortest round-trip decimal form (19.88, not 19.8799991607666).
#pragma once

#include <string>
#include <string_view>

#include "design/design_steps.h"
#include "script/refusal_reason.h"

namespace zelbo {

// The shortest decimal that reads back as the same float.
void append_shortest(std::string& out, float x);

// The text without the blanks before and after it (the screens' lines and
// messages, code page 437).
std::string_view without_blanks(std::string_view cp437);
std::string shortest_text(float x);

// A JSON string literal of UTF-8 text.
void append_json_string(std::string& out, std::string_view utf8);
// One CSV field (RFC 4180): quoted when it holds a comma, a quote or a line end.
void append_csv_field(std::string& out, std::string_view utf8);

// One JSON object with every column of script/row_columns.h: the entered
// values, either every computed value and the two warnings, or "refused"
// (the option), "reason" and "code"; then "inputs".  No line end.
void append_json_design(std::string& out, const DesignInputs& in, const EnteredDesign& e, const RefusalText* refusal);

}  // namespace zelbo
