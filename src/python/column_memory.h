// The memory of the large result arrays of zelbo.designs: one mapping of
// its own for each column, whose pages the system hands out zeroed (so a
// column that stays empty costs nothing), freed on its own when Python
// drops the column.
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
