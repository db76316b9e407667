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
#include "script/row_columns.h"

namespace zelbo {

// The values of one entered value: a list, or FROM + i STEP for i below
// count, each read as the dialogue reads its decimal text.  A long range
// is not held in memory: its values are worked out as the sweep reaches
// them.
struct SweepRange {
    EnteredValue value;
    std::vector<float> values;          // a list, or a range short enough to hold
    std::vector<std::string> patterns;  // pattern=R,H: "R" or "H" each
    // A range not held (count above 0): value i is FROM + i STEP.
    double from = 0;
    double step = 0;
    std::uint64_t count = 0;
};

// Value i of FROM + i STEP: its shortest decimal read as the dialogue reads
// a typed value, so that 10:11:0.1 gives 10.1, 10.2 ... as typed; NaN for
// a value beyond the float range.
float range_value(double from, double step, std::uint64_t i);
// How many values the range has.
std::uint64_t range_size(const SweepRange& r);
// Sets value i of the range in the inputs.
void set_range_value(DesignInputs& in, const SweepRange& r, std::uint64_t i);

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
// written in order.  The first piece is short, so that the first row comes
// out at once.  A thread that cannot be started leaves its piece to the
// calling thread; a round short of memory is made again a piece at a time.
void each_sweep_piece(const Sweep& s, const std::function<void(const std::string&)>& write);

}  // namespace zelbo
