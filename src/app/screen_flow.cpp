/*
 * Runs screens in turn, each returning the next, until finished comes.
 */
#include "app/screen_flow.h"

namespace zelbo {

void run_screen_flow(Console& console, AntennaDesign& design, Step first) {
    for (Step step = first; step != Step::finished;) step = screen_for(step)(console, design);
}

}  // namespace zelbo
