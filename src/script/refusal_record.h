// A refusal as programs read it: the value concerned, the stable code, the
// German reason of the entry page, the English one beside it, and the
// limit where there is one.
#pragma once

#include <string>

#include "design/design_steps.h"
#include "script/refusal_reason.h"

namespace zelbo {

// The English reason of an entered design that was refused, with its limit
// where the refusal has one ("inner broad side below half the free-space
// wavelength, 15 mm").
std::string english_reason(const EnteredDesign& refused);

// {"refused":{"field":...,"code":...,"reason":...,"reason_en":...,"limit":...}}
// (limit null where the refusal has none); no line end.
void append_json_refusal(std::string& out, const EnteredDesign& refused, const RefusalText& text);

}  // namespace zelbo
