#include "script/sweep_rows.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>

#include "console/line_reading.h"
#include "console/number_forms.h"
#include "script/design_fields.h"
#include "script/record_text.h"
#include "script/refusal_reason.h"

namespace zelbo {

namespace {

// The cores this process may run on (taskset, cgroups), at least 1.
unsigned usable_cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
}

}  // namespace

float range_value(double from, double step, std::uint64_t i) {
    const double x = from + static_cast<double>(i) * step;
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    const NumberReading r = read_number_line(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    if (r.status != NumberReading::Status::ok || !std::isfinite(r.value)) return std::nanf("");
    return r.value;
}

std::uint64_t range_size(const SweepRange& r) {
    if (r.value == EnteredValue::pattern) return r.patterns.size();
    return r.count ? r.count : r.values.size();
}

void set_range_value(DesignInputs& in, const SweepRange& r, std::uint64_t i) {
    if (r.value == EnteredValue::pattern)
        in.pattern_kind = r.patterns[i];
    else
        input_number(in, r.value) = r.count ? range_value(r.from, r.step, i) : r.values[i];
}

std::uint64_t sweep_row_count(const Sweep& s) {
    std::uint64_t n = 1;
    for (const SweepRange& r : s.ranges) {
        const std::uint64_t k = range_size(r);
        if (k != 0 && n > std::numeric_limits<std::uint64_t>::max() / k) return std::numeric_limits<std::uint64_t>::max();
        n *= k;
    }
    return n;
}

void append_sweep_rows(std::string& out, const Sweep& s, std::uint64_t first, std::uint64_t count) {
    if (count == 0) return;
    // The position of the first row in every range, the last range fastest.
    std::vector<std::uint64_t> at(s.ranges.size(), 0);
    std::uint64_t rest = first;
    for (std::size_t k = s.ranges.size(); k-- > 0;) {
        at[k] = rest % range_size(s.ranges[k]);
        rest /= range_size(s.ranges[k]);
    }
    // The entry up to the last varied value of the entry order is made again
    // only when a value before it changes: the rows between differ only
    // from that value on.
    const auto index_of = [](EnteredValue v) {
        std::size_t i = 0;
        while (entered_values()[i].value != v) ++i;
        return i;
    };
    std::vector<std::size_t> index;
    std::size_t last = 0;
    for (const SweepRange& r : s.ranges) {
        index.push_back(index_of(r.value));
        last = std::max(last, index.back());
    }
    DesignInputs in = s.base;
    for (std::size_t i = 0; i < s.ranges.size(); ++i) set_range_value(in, s.ranges[i], at[i]);
    EnteredDesign before;
    bool before_held = false;
    RefusalMemo memo;
    for (std::uint64_t row = 0; row < count; ++row) {
        if (!before_held) {
            before = enter_design_before(in, last);
            before_held = true;
        }
        const EnteredDesign e = enter_design_from(before, in, last);
        const RefusalText* refusal = e.refusal && s.columns.needs_refusal_text ? &refusal_text(memo, e) : nullptr;
        if (s.json) {
            append_json_row(out, s.columns, in, e, refusal);
            out += '\n';
        } else {
            append_csv_row(out, s.columns, in, e, refusal);
        }
        // The next combination: only the ranges that move get a new value,
        // and a move before the last varied value makes the entry again.
        std::size_t k = s.ranges.size();
        while (k > 0) {
            --k;
            if (index[k] < last) before_held = false;
            if (++at[k] < range_size(s.ranges[k])) {
                set_range_value(in, s.ranges[k], at[k]);
                break;
            }
            at[k] = 0;
            set_range_value(in, s.ranges[k], 0);
        }
    }
}

namespace {

// Formats the pieces of one round, piece t of rows first + t * rows on
// thread t (a single piece on the calling thread, which throws what goes
// wrong).  False when a thread could not get the memory for its piece (each
// thread takes memory of its own): the round must be made again.
bool make_round(const Sweep& s, std::uint64_t first, std::uint64_t total, std::uint64_t rows,
                std::vector<std::string>& pieces) {
    std::vector<std::exception_ptr> failures(pieces.size());
    {
        std::vector<std::jthread> workers;
        workers.reserve(pieces.size());
        for (std::size_t t = 0; t < pieces.size(); ++t) {
            pieces[t].clear();
            const std::uint64_t start = first + t * rows;
            if (start >= total) continue;
            const std::uint64_t count = std::min(rows, total - start);
            auto work = [&s, &piece = pieces[t], &failure = failures[t], start, count] {
                try {
                    append_sweep_rows(piece, s, start, count);
                } catch (const std::bad_alloc&) {
                    failure = std::current_exception();
                }
            };
            // A thread that cannot start (a limit on threads or on memory)
            // leaves its piece to this one; a single piece is made here.
            if (pieces.size() == 1) {
                append_sweep_rows(pieces[t], s, start, count);
                continue;
            }
            try {
                workers.emplace_back(work);
            } catch (const std::system_error&) {
                work();
            } catch (const std::bad_alloc&) {
                failures[t] = std::current_exception();
            }
        }
    }
    for (const std::exception_ptr& failure : failures)
        if (failure) return false;
    return true;
}

}  // namespace

void each_sweep_piece(const Sweep& s, const std::function<void(const std::string&)>& write) {
    // Some hundred rows a piece (about half a MiB), so that a round of
    // pieces on every thread stays well below 32 MiB.
    const std::uint64_t rows_per_piece = s.json ? 192 : 512;
    constexpr std::uint64_t first_piece_rows = 16;
    const std::uint64_t total = sweep_row_count(s);
    std::vector<std::string> pieces(std::clamp(usable_cores(), 1u, 16u));
    std::uint64_t first = 0;
    if (total > 0) {
        // The first rows at once, before any thread is started.
        const std::uint64_t count = std::min(first_piece_rows, total);
        append_sweep_rows(pieces[0], s, 0, count);
        write(pieces[0]);
        first = count;
    }
    while (first < total) {
        if (!make_round(s, first, total, rows_per_piece, pieces)) {
            // Short of memory: one piece at a time on this thread from here
            // on, each written before the next is made.
            pieces.assign(1, std::string());
            continue;
        }
        for (const std::string& piece : pieces)
            if (!piece.empty()) write(piece);
        first += rows_per_piece * pieces.size();
    }
}

}  // namespace zelbo
