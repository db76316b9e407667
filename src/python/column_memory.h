// The memory of the large result arrays of zelbo.designs: one mapping of
// its own for each column, with transparent huge pages advised, so that a
// million rows cost tens of page faults instead of a thousand per column,
// and each column is freed on its own when Python drops it.
#pragma once

#include <pybind11/numpy.h>

#include <cstddef>

namespace zelbo {

// A one-dimensional NumPy array of `count` items of `dtype`, all bytes
// zero: small ones from NumPy's own allocator, large ones in a mapping that
// the array owns (whose pages the system gives zeroed, so that what stays
// zero is never written).
pybind11::array new_column(const pybind11::dtype& dtype, std::size_t count);

}  // namespace zelbo
