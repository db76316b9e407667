// The rows of a sweep: every combination of the varied values (the last
// range fastest) entered over the base design, as CSV or JSON Lines.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "design/design_steps.h"

namespace zelbo {

// The values of one entered number, in order.
struct SweepRange {
    EnteredValue value;
    std::vector<float> values;  // each as the dialogue would read its decimal text
};

struct Sweep {
    DesignInputs base;
    std::vector<SweepRange> ranges;
    bool json = false;
};

std::uint64_t sweep_row_count(const Sweep& s);

// Appends rows first .. first + count - 1 (without the CSV header).
void append_sweep_rows(std::string& out, const Sweep& s, std::uint64_t first, std::uint64_t count);

// Every row in order, handed to `write` in pieces of many rows each; the
// pieces of a round are formatted on several threads at once, then written
// in order.  A thread that cannot be started leaves its piece to the
// calling thread.
void each_sweep_piece(const Sweep& s, const std::function<void(const std::string&)>& write);

}  // namespace zelbo
