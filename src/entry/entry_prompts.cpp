/*
 * Turns a design problem into the refusal a prompt gives and shows that refusal on the console,
 * reporting back whether row 23 now holds text.
 */
#include "entry/entry_prompts.h"

namespace zelbo {

Verdict verdict_for(std::optional<DesignProblem> problem) {
    if (!problem) return std::nullopt;
    switch (*problem) {
        case DesignProblem::frequency_not_positive:
        case DesignProblem::wall_not_positive:
        case DesignProblem::height_not_positive:
        case DesignProblem::bandwidth_not_positive:
        case DesignProblem::slot_count_not_positive: return Refusal{};
        // An enumerator added to DesignProblem later lands here too and so gets its message, not a
        // bare beep.
        default: return Refusal{Refusal::Kind::problem, *problem};
    }
}

bool show_refusal(Console& c, const AntennaDesign& d, const Refusal& refusal) {
    switch (refusal.kind) {
        // Row 23 is untouched by a beep, so false spares the caller a needless blanking.
        case Refusal::Kind::beep: beep(c); return false;
        case Refusal::Kind::problem: show_no_result_message(c, design_problem_message(refusal.problem)); return true;
        case Refusal::Kind::cutoff: write_cutoff_message(c, d); return true;
    }
    return false;
}

}  // namespace zelbo
