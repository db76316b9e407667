/*
 * Decides whether the pattern stored in the design can stand, looking for a design problem only
 * once the answer itself is recognised.
 */
#include "entry/pattern_answer.h"

#include "design/design_problems.h"
#include "readout/problem_messages.h"
#include "dialogue/messages.h"
#include "entry/entry_messages.h"

namespace zelbo {

bool pattern_accepted(Console& c, const AntennaDesign& d, bool& message_shown) {
    if (!is_pattern_answer(d.pattern_kind)) {
        show_wrong_entry(c);
        return false;
    }
    const auto problem = problem_after_pattern(d);
    if (!problem) return true;
    show_no_result_message(c, design_problem_message(*problem));
    // Set here but never reset, so a wrong entry typed afterwards does not cancel the blanking of
    // row 23.
    message_shown = true;
    return false;
}

}  // namespace zelbo
