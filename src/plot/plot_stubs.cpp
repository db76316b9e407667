// Placeholder screens until the plot is built.
#include "plot/plot_screens.h"

namespace zelbo {

Step pattern_plot(Console&, AntennaDesign&) { return Step::plot_menu; }
Step plot_menu(Console&, AntennaDesign&) { return Step::finished; }

}  // namespace zelbo
