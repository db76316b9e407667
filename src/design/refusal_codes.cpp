#include "design/refusal_codes.h"

#include <array>

namespace zelbo {

namespace {

using P = DesignProblem;

struct ProblemCode {
    DesignProblem problem;
    std::string_view code;
};

constexpr ProblemCode problem_codes[] = {
    {P::frequency_not_positive, "frequency_not_positive"},
    {P::frequency_out_of_range, "frequency_out_of_range"},
    {P::wall_not_positive, "wall_not_positive"},
    {P::wall_out_of_range, "wall_out_of_range"},
    {P::width_out_of_range, "width_out_of_range"},
    {P::guide_too_narrow, "below_cutoff"},
    {P::guide_at_cutoff, "at_cutoff"},
    {P::height_not_positive, "height_not_positive"},
    {P::height_out_of_range, "height_out_of_range"},
    {P::foil_out_of_range, "foil_out_of_range"},
    {P::foil_thickness_negative, "foil_negative"},
    {P::foil_permittivity_negative, "permittivity_negative"},
    {P::foil_permittivity_below_one, "permittivity_below_one"},
    {P::bandwidth_not_positive, "bandwidth_not_positive"},
    {P::bandwidth_out_of_range, "bandwidth_out_of_range"},
    {P::pattern_not_chosen, "pattern_not_chosen"},
    {P::guide_too_wide_for_single_slots, "too_wide_for_single_slots"},
    {P::slot_count_not_positive, "slots_not_positive"},
    {P::slot_count_out_of_range, "slots_out_of_range"},
    {P::too_few_slots, "no_offset"},
    {P::result_out_of_range, "result_out_of_range"},
};

constexpr std::size_t problem_count = std::size(problem_codes);

constexpr std::array<std::string_view, problem_count + 1> all_codes = [] {
    std::array<std::string_view, problem_count + 1> codes{};
    for (std::size_t i = 0; i < problem_count; ++i) codes[i] = problem_codes[i].code;
    codes[problem_count] = too_many_slots_code;
    return codes;
}();

// The table is in the order of the enumeration.
constexpr bool in_enum_order = [] {
    for (std::size_t i = 0; i < problem_count; ++i)
        if (static_cast<std::size_t>(problem_codes[i].problem) != i) return false;
    return true;
}();
static_assert(in_enum_order);

}  // namespace

std::string_view problem_code(DesignProblem p) { return problem_codes[static_cast<std::size_t>(p)].code; }

std::span<const std::string_view> refusal_codes() { return all_codes; }

std::size_t refusal_code_index(const DesignRefusal& r) {
    return r.problem ? static_cast<std::size_t>(*r.problem) : problem_count;
}

RefusalCode refusal_code(const EnteredDesign& refused) {
    const DesignRefusal& r = *refused.refusal;
    RefusalCode c{all_codes[refusal_code_index(r)], std::nullopt};
    if (!r.problem) {
        c.limit = refused.design.max_slots;
        return c;
    }
    switch (*r.problem) {
        case P::frequency_not_positive:
        case P::wall_not_positive:
        case P::height_not_positive:
        case P::bandwidth_not_positive:
        case P::slot_count_not_positive:
        case P::foil_thickness_negative:
        case P::foil_permittivity_negative: c.limit = 0.0f; break;
        case P::foil_permittivity_below_one: c.limit = 1.0f; break;
        // Half the free-space wavelength, as the cutoff message shows it
        // (the entry stops before lambda0 is stored: worked out here as the
        // broad-side step works it out).
        case P::guide_too_narrow:
        case P::guide_at_cutoff: {
            AntennaDesign d = refused.design;
            steps_after_broad_side(d);
            c.limit = d.lambda0_mm / 2.0f;
            break;
        }
        default: break;
    }
    return c;
}

}  // namespace zelbo
