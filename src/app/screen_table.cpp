/*
 * Maps steps to their screen functions in an array built at compile time and indexed by the step's
 * numeric value. The screen flow looks up a step here, calls the function and repeats with the
 * step it returns.
 */
#include <array>

#include "app/screen_flow.h"
#include "spine/spine_screens.h"
#include "entry/entry_screens.h"
#include "plot/plot_screens.h"
#include "reports/report_screens.h"

namespace zelbo {

namespace {

constexpr std::array<ScreenFunction, step_count> screen_table = [] {
    // Starts with null pointers, so a step without a set line below would compile but fail when
    // called.
    std::array<ScreenFunction, step_count> t{};
    auto set = [&t](Step s, ScreenFunction f) { t[static_cast<std::size_t>(s)] = f; };
    set(Step::banner, show_banner);
    set(Step::entry, new_antenna_entry);
    set(Step::entry_wall, entry_from_wall);
    set(Step::entry_bandwidth, entry_from_bandwidth);
    set(Step::entry_redrawn, redraw_entry_page);
    set(Step::entry_slot_count, enter_slot_count);
    set(Step::entry_slot_count_here, enter_slot_count_here);
    set(Step::length_check, length_check);
    set(Step::results, show_results);
    set(Step::output_menu, output_menu);
    set(Step::print_report, print_report);
    set(Step::file_report, file_report);
    set(Step::file_question, file_question);
    set(Step::new_calculation, ask_new_calculation);
    set(Step::change_menu, show_change_menu);
    set(Step::change_pattern, change_pattern);
    set(Step::change_slot_count, change_slot_count);
    set(Step::change_slot_count_raise, change_slot_count_raise);
    set(Step::change_dimensions, change_dimensions);
    set(Step::change_frequency, change_frequency);
    set(Step::change_foil, change_foil);
    set(Step::pattern_plot, pattern_plot);
    set(Step::plot_menu, plot_menu);
    return t;
}();

}  // namespace

// The index is not checked at run time, and finished has no function set, so callers must test for
// it first.
ScreenFunction screen_for(Step step) { return screen_table[static_cast<std::size_t>(step)]; }

}  // namespace zelbo
