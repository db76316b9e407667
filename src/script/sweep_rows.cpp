#include "script/sweep_rows.h"

#include <algorithm>
#include <optional>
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
    DesignInputs in = s.base;
    for (std::uint64_t row = 0; row < count; ++row) {
        for (std::size_t i = 0; i < s.ranges.size(); ++i)
            input_number(in, s.ranges[i].value) = s.ranges[i].values[at[i]];
        const EnteredDesign e = enter_design(in);
        const std::optional<RefusalText> refusal = e.refusal ? std::optional(refusal_text(e)) : std::nullopt;
        if (s.json) {
            append_json_design(out, in, e, refusal ? &*refusal : nullptr);
            out += '\n';
        } else {
            append_csv_design(out, in, e, refusal ? &*refusal : nullptr);
        }
        std::size_t k = s.ranges.size();
        while (k > 0 && ++at[k - 1] == s.ranges[k - 1].values.size()) at[--k] = 0;
    }
}

void each_sweep_piece(const Sweep& s, const std::function<void(const std::string&)>& write) {
    constexpr std::uint64_t rows_per_piece = 8192;
    const std::uint64_t total = sweep_row_count(s);
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::string> pieces(threads);
    for (std::uint64_t first = 0; first < total; first += rows_per_piece * threads) {
        for (std::string& piece : pieces) piece.clear();
        {
            std::vector<std::jthread> workers;
            for (unsigned t = 0; t < threads; ++t) {
                const std::uint64_t start = first + t * rows_per_piece;
                if (start >= total) break;
                const std::uint64_t count = std::min(rows_per_piece, total - start);
                workers.emplace_back(
                    [&s, &piece = pieces[t], start, count] { append_sweep_rows(piece, s, start, count); });
            }
        }
        for (const std::string& piece : pieces)
            if (!piece.empty()) write(piece);
    }
}

}  // namespace zelbo
