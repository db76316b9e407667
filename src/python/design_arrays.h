// zelbo.designs: many designs at once, from NumPy arrays of the entered
// values, each row entered in the dialogue's order as zelbo.design enters
// one, computed without the GIL and on several threads.
#pragma once

#include <pybind11/pybind11.h>

namespace zelbo {

// Adds _zelbo.designs(numbers, pattern, threads) and _zelbo.design_names().
void add_design_arrays(pybind11::module_& m);

}  // namespace zelbo
