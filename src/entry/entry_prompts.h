// Number prompts with their acceptance rules.  A value outside its range is
// refused with a beep and the same prompt again on the same row, nothing
// erased; a value the design has no result for is refused the same way, with
// the reason in red on row 23, which is blanked again once a value is taken.
//
// The standing rule of every screen: after a refusal, the prompt asked next
// concerns a value that can remove the reason (tests/entry/refusals_test.cpp
// holds one row for each refusal).
#pragma once

#include <optional>
#include <string_view>

#include "console/console.h"
#include "design/antenna_design.h"
#include "design/design_problems.h"
#include "readout/problem_messages.h"
#include "entry/entry_messages.h"

namespace zelbo {

// Why an entered value is not taken.
struct Refusal {
    enum class Kind { beep, problem, cutoff };
    Kind kind = Kind::beep;
    DesignProblem problem{};
};

// What a rule makes of an entered value: nothing (taken) or a refusal.
using Verdict = std::optional<Refusal>;

// The answer of the screens to a problem of design_problems.h: a value not
// above 0 gets the beep alone, as the simple range rules always had; any
// other problem its reason on row 23.
Verdict verdict_for(std::optional<DesignProblem> problem);

// The cutoff message with half the free-space wavelength of the design.
inline Verdict cutoff_refusal() { return Refusal{Refusal::Kind::cutoff, {}}; }

// Beep, and the reason or the cutoff message on row 23 (the cutoff message
// with the wavelength of `d`).  True when row 23 was written.
bool show_refusal(Console& c, const AntennaDesign& d, const Refusal& refusal);

// Where the first prompt goes: column 1 of its row, or where the cursor
// stands.  Every repetition is on the row.
enum class FirstPrompt { on_row, here };

// Asks until `rule` takes the answer; `rule` stores it in the design and
// names a refusal.
template <typename Rule>
void ask_number_until(Console& c, const AntennaDesign& d, int row, std::string_view prompt, Rule rule,
                      FirstPrompt first = FirstPrompt::on_row) {
    bool message_shown = false;
    for (bool again = false;; again = true) {
        if (again || first == FirstPrompt::on_row) move_cursor(c, row, 1);
        const Verdict verdict = rule(ask_number(c, prompt));
        if (!verdict) break;
        if (show_refusal(c, d, *verdict)) message_shown = true;
    }
    if (message_shown) clear_message_row(c);
}

}  // namespace zelbo
