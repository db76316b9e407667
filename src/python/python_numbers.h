// Numbers of the record as Python sees them: the shortest decimal that
// reads back to the stored single-precision value, as the command line
// prints it, read as a Python float (so 1.27f is 1.27, not
// 1.2699999809265137); a count that is whole as an int.
#pragma once

#include <pybind11/pybind11.h>

#include <charconv>
#include <cmath>

namespace zelbo {

inline pybind11::float_ printed_number(float x) {
    if (!std::isfinite(x)) return pybind11::float_(static_cast<double>(x));
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    double wide = 0;
    std::from_chars(buffer, end, wide);
    return pybind11::float_(wide);
}

inline pybind11::object printed_count(float x) {
    if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 9.0e15f)
        return pybind11::int_(static_cast<long long>(x));
    return printed_number(x);
}

}  // namespace zelbo
