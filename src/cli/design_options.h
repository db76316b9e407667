// The design as the command line gives it: the nine options
// --frequency GHZ --wall MM --width MM --height MM --foil MM
// --permittivity ER --bandwidth MHZ --pattern R|H --slots N, or a TOML file
// with the same names (--design FILE), the options overriding the file.
// Every number of an option is read as the dialogue reads an entered line;
// a number of the design file is taken as the number it is.  The options
// and keys are those of the table of design/entered_values.h.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "design/design_steps.h"
#include "cli/usage_error.h"
#include "script/design_fields.h"

namespace CLI {
class App;
}

namespace zelbo {

// A value as given: the text of an option, or a value of the design file
// (its text, or its number as it stands).
struct GivenValue {
    std::string text;
    std::optional<double> number;  // a number of the design file
};

// What was given for each entered value, in the order of the table.
struct DesignOptionTexts {
    std::array<std::optional<GivenValue>, entered_value_count> given;
    std::optional<std::string> design_file;
    std::array<std::optional<GivenValue>, slot_factor_count> factors;  // in the order of slot_factor_rows
};

// The option of an entered value: "--" and its name.
std::string option_label(EnteredValue v);

// Adds the options of the entered values, of the slot factors and --design
// to a command.
void add_design_options(CLI::App& app, DesignOptionTexts& texts);

// A number of an option as the dialogue reads an entered line; throws
// UsageError naming the option for text that is not a number or beyond the
// float range.
float option_number(std::string_view option, std::string_view text);
// "R" or "H" from r, R, h or H; anything else throws UsageError.
std::string option_pattern(std::string_view text);

// The values a design file holds; throws UsageError for a file
// that cannot be read, is no TOML, has an unknown key or a value of the wrong
// type.
DesignOptionTexts read_design_file(const std::string& path);
// The same for the text of a design file; `where` leads its messages.
DesignOptionTexts design_file_texts(std::string_view toml_text, const std::string& where);

// The entered values: the options over the design file; foil and
// permittivity may be missing (no foil: 0 and 1), and so may any value in
// `varied` (a sweep sets those itself).  Throws UsageError.
DesignInputs design_inputs(const DesignOptionTexts& texts, std::span<const EnteredValue> varied = {});

}  // namespace zelbo
