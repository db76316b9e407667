#include "script/refusal_reason.h"

#include "text/cp437.h"
#include "design/design_steps.h"
#include "readout/problem_messages.h"
#include "script/record_text.h"

namespace zelbo {

RefusalText refusal_text(const EnteredDesign& entered) {
    const DesignRefusal& refusal = *entered.refusal;
    std::string reason;
    if (!refusal.problem) {
        const auto lines = slot_limit_lines(entered.design);
        reason = std::string(without_blanks(lines[0])) + " " + std::string(without_blanks(lines[1]));
    } else if (*refusal.problem == DesignProblem::guide_too_narrow) {
        // The entry page shows the broad side below cutoff with half the
        // wavelength, worked out as the page works it out.
        AntennaDesign d = entered.design;
        steps_after_broad_side(d);
        reason = without_blanks(cutoff_message(d));
    } else {
        reason = without_blanks(design_problem_message(*refusal.problem));
    }
    // One blank between the words: the screen's number form leaves two
    // before the unit.
    std::string single;
    for (const char ch : reason)
        if (ch != ' ' || single.empty() || single.back() != ' ') single += ch;
    return RefusalText{std::string(entered_value(refusal.value).name), cp437_to_utf8(single)};
}

const RefusalText& refusal_text(RefusalMemo& memo, const EnteredDesign& entered) {
    const DesignRefusal& refusal = *entered.refusal;
    // The numbers a message shows: the slot limit and the bandwidth, or the
    // frequency the cutoff wavelength comes from.
    float first = 0, second = 0;
    if (!refusal.problem) {
        first = entered.design.max_slots;
        second = entered.design.bandwidth_mhz;
    } else if (*refusal.problem == DesignProblem::guide_too_narrow) {
        first = entered.design.freq_ghz;
    }
    const bool same = memo.held && memo.refusal.value == refusal.value && memo.refusal.problem == refusal.problem &&
                      memo.first == first && memo.second == second;
    if (!same) memo = RefusalMemo{true, refusal, first, second, refusal_text(entered)};
    return memo.text;
}

}  // namespace zelbo
