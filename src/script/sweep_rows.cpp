#include "script/sweep_rows.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>

#include "script/design_fields.h"
#include "script/record_text.h"
#include "script/refusal_reason.h"

namespace zelbo {

std::uint64_t sweep_row_count(const Sweep& s) {
    std::uint64_t n = 1;
    for (const SweepRange& r : s.ranges) n *= r.values.size();
    return n;
}

void append_sweep_rows(std::string& out, const Sweep& s, std::uint64_t first, std::uint64_t count) {
    if (count == 0) return;
    // The position of the first row in every range, the last range fastest.
    std::vector<std::size_t> at(s.ranges.size(), 0);
    std::uint64_t rest = first;
    for (std::size_t k = s.ranges.size(); k-- > 0;) {
        at[k] = static_cast<std::size_t>(rest % s.ranges[k].values.size());
        rest /= s.ranges[k].values.size();
    }
    std::vector<float DesignInputs::*> varied;
    for (const SweepRange& r : s.ranges) varied.push_back(entered_value(r.value).input);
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
    EnteredDesign before;
    bool before_held = false;
    RefusalMemo memo;
    for (std::uint64_t row = 0; row < count; ++row) {
        for (std::size_t i = 0; i < s.ranges.size(); ++i) {
            float& value = in.*varied[i];
            const float next = s.ranges[i].values[at[i]];
            // A NaN is never equal to itself: such a row makes the entry again.
            if (index[i] < last && !(value == next)) before_held = false;
            value = next;
        }
        if (!before_held) {
            before = enter_design_before(in, last);
            before_held = true;
        }
        const EnteredDesign e = enter_design_from(before, in, last);
        const RefusalText* refusal = e.refusal ? &refusal_text(memo, e) : nullptr;
        if (s.json) {
            append_json_design(out, in, e, refusal);
            out += '\n';
        } else {
            append_csv_design(out, in, e, refusal);
        }
        std::size_t k = s.ranges.size();
        while (k > 0 && ++at[k - 1] == s.ranges[k - 1].values.size()) at[--k] = 0;
    }
}

namespace {

constexpr std::uint64_t rows_per_piece = 8192;

// Formats the pieces of one round, piece t of rows first + t * rows_per_piece
// on thread t (a single piece on the calling thread, which throws what goes
// wrong).  False when a thread could not get the memory for its piece (each
// thread takes memory of its own): the round must be made again.
bool make_round(const Sweep& s, std::uint64_t first, std::uint64_t total, std::vector<std::string>& pieces) {
    std::vector<std::exception_ptr> failures(pieces.size());
    {
        std::vector<std::jthread> workers;
        workers.reserve(pieces.size());
        for (std::size_t t = 0; t < pieces.size(); ++t) {
            pieces[t].clear();
            const std::uint64_t start = first + t * rows_per_piece;
            if (start >= total) continue;
            const std::uint64_t count = std::min(rows_per_piece, total - start);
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
    const std::uint64_t total = sweep_row_count(s);
    std::vector<std::string> pieces(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
    for (std::uint64_t first = 0; first < total;) {
        if (!make_round(s, first, total, pieces)) {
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
