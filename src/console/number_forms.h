// The two ways a real becomes text: the free form and picture templates.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zelbo {

// Free form: sign place ("-" or blank), up to 7 significant digits, one
// trailing blank.  15 -> " 15 ", 0.5 -> " .5 ", 12345678 -> " 1.234568E+07 ".
// The exact stored value is rounded half away from zero.  Infinities show as
// " INF " and "-INF ", a NaN as " NaN ".
std::string free_number_text(float x);

// A picture template filled with the values: "#" digit positions, an
// optional "." and a leading "+" sign position, "%" before an overflowing
// field.  Plain text in the template is copied unchanged.
// - A negative value keeps its "-" even when it rounds to zero ("-0.00").
// - A number more than four positions wider than its field is written after
//   the "%" as its sign and the exponent form of the free form ("%1.234568E+08").
// - Infinities and NaN fill a field as "%INF", "%-INF", "%+INF", "%NaN".
// - With fewer values than fields the text stops in front of the first field
//   without a value; values beyond the last field are ignored.
std::string picture_text(std::string_view picture, std::span<const float> values);

}  // namespace zelbo
