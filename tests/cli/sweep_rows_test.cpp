// The sweep's rows come in the order of the combinations however the
// threads share them: the pieces put together are the rows written one
// after the other, for a sweep longer than one round of pieces.
#include <gtest/gtest.h>

#include <string>

#include "cli/sweep_range.h"
#include "script/sweep_rows.h"

namespace zelbo {
namespace {

TEST(SweepRows, PiecesOnThreadsAreTheRowsInOrder) {
    for (const bool json : {false, true}) {
        Sweep s{DesignInputs{10, 1.27f, 25.4f, 12.7f, 0, 1, 100, "H", 16},
                {parse_sweep_range("frequency=9:11:0.002"), parse_sweep_range("slots=1:160:1")},
                json};
        ASSERT_EQ(sweep_row_count(s), 1001u * 160u);
        std::string one_by_one;
        append_sweep_rows(one_by_one, s, 0, sweep_row_count(s));
        std::string pieces;
        int writes = 0;
        each_sweep_piece(s, [&](const std::string& piece) {
            pieces += piece;
            ++writes;
        });
        EXPECT_GT(writes, 1);
        EXPECT_TRUE(pieces == one_by_one);
    }
}

TEST(SweepRows, StartingInTheMiddleOfTheCombinations) {
    Sweep s{DesignInputs{10, 1.27f, 25.4f, 12.7f, 0, 1, 100, "H", 16},
            {parse_sweep_range("bandwidth=50:150:50"), parse_sweep_range("slots=10:12:1")},
            false};
    std::string all;
    append_sweep_rows(all, s, 0, 9);
    std::string tail;
    append_sweep_rows(tail, s, 4, 5);
    EXPECT_EQ(all.substr(all.size() - tail.size()), tail);
    EXPECT_EQ(tail.rfind("10,1.27,25.4,12.7,0,1,100,H,11,", 0), 0u);  // the fifth: 100 MHz, 11 slots
}

}  // namespace
}  // namespace zelbo
