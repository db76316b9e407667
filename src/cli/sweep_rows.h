// The rows of a sweep: every combination of the varied values (the last
// range fastest) entered over the base design, as CSV or JSON Lines, made
// as the combinations are walked: a few pieces of rows at a time, never the
// whole table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "design/design_steps.h"
#include "cli/row_columns.h"
#include "cli/sweep_range.h"

namespace zelbo {

struct Sweep {
    DesignInputs base;
    std::vector<SweepRange> ranges;
    bool json = false;
    RowColumns columns = all_row_columns(json);
};

// The number of rows; above 2^64 it is that limit (a sweep that size is
// refused long before).
std::uint64_t sweep_row_count(const Sweep& s);

// Appends rows first .. first + count - 1 (without the CSV header).
void append_sweep_rows(std::string& out, const Sweep& s, std::uint64_t first, std::uint64_t count);

// Every row in order, handed to `write` in pieces of some hundred rows; with
// several cores the pieces of a round are made on as many threads, then
// written in order.  The first round is short, so that the first row comes
// out at once.
void each_sweep_piece(const Sweep& s, const std::function<void(const std::string&)>& write);

}  // namespace zelbo
