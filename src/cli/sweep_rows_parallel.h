// each_sweep_piece: a round of pieces formatted side by side, then written in
// order.
#pragma once

#include <algorithm>
#include <thread>
#include <vector>

namespace zelbo {

template <typename Write>
void each_sweep_piece(const Sweep& s, Write write) {
    constexpr std::uint64_t rows_per_piece = 8192;
    const std::uint64_t total = sweep_row_count(s);
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::string> pieces(threads);
    for (std::uint64_t first = 0; first < total; first += rows_per_piece * threads) {
        for (std::string& piece : pieces) piece.clear();
        {
            // Leaving this block destroys the jthreads, which joins them, so every piece is
            // complete before the first is written.
            std::vector<std::jthread> workers;
            for (unsigned t = 0; t < threads; ++t) {
                const std::uint64_t start = first + t * rows_per_piece;
                // The last round may need fewer threads: of 10000 rows, the first piece takes 8192
                // and the second 1808, and further pieces stay empty and are not written.
                if (start >= total) break;
                const std::uint64_t count = std::min(rows_per_piece, total - start);
                workers.emplace_back([&s, &piece = pieces[t], start, count] { append_sweep_rows(piece, s, start, count); });
            }
        }
        // Writing happens on the calling thread alone, so write needs no lock.
        for (const std::string& piece : pieces)
            if (!piece.empty()) write(piece);
    }
}

}  // namespace zelbo
