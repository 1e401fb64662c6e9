// The Hoare sort counted by the pairs of its scans against every ordering sorted by the tests'
// second implementation and against the counting by the partitions' patterns, which gives the
// same bytes wherever both run. Built only where GMP is, as the countings are.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "compare/count_hoare.h"
#include "second_methods.h"

namespace {

using sortlab::compare::CountedRow;
using sortlab::compare::CountingRun;

// The longest size whose figures are compared with the listing of the patterns, whose time
// doubles with each value: shorter under an emulator.
#ifdef SORTLAB_EMULATOR
constexpr int most_compared = 13;
#else
constexpr int most_compared = 16;
#endif

constexpr std::size_t hoare = 2;  // in the second implementation's table

CountedRow counted(bool (*count)(const CountingRun&, CountedRow&), int size, unsigned jobs) {
    CountingRun run;
    run.size = size;
    run.jobs = jobs;
    CountedRow row;
    EXPECT_TRUE(count(run, row)) << size;
    return row;
}

TEST(HoarePairs, CountGivesTheSumsOfEveryOrderingSorted) {
    for (int n = 2; n <= 8; ++n) {
        second_methods::Values values(static_cast<std::size_t>(n) + 1);
        std::iota(values.begin() + 1, values.end(), 1);
        std::uint64_t sums[4] = {};
        std::uint64_t orderings = 0;
        do {
            second_methods::Values sorted = values;
            second_methods::Record record;
            second_methods::methods[hoare].sort(sorted, record);
            sums[0] += static_cast<std::uint64_t>(record.counts.moves);
            sums[1] += static_cast<std::uint64_t>(record.counts.counted);
            sums[2] += static_cast<std::uint64_t>(record.counts.comparisons);
            sums[3] += static_cast<std::uint64_t>(record.counts.stores);
            ++orderings;
        } while (std::next_permutation(values.begin() + 1, values.end()));
        const CountedRow row = counted(sortlab::compare::count_hoare_by_pairs, n, 2);
        EXPECT_EQ(row.orderings, std::to_string(orderings));
        for (std::size_t f = 0; f < 4; ++f) {
            EXPECT_EQ(row.figures[f].sum, std::to_string(sums[f])) << n << " values, figure " << f;
            EXPECT_FALSE(row.figures[f].distributed);
        }
    }
}

TEST(HoarePairs, CountGivesTheBytesOfTheCountingByThePatterns) {
    for (int n = 2; n <= most_compared; ++n) {
        const CountedRow pairs = counted(sortlab::compare::count_hoare_by_pairs, n, 3);
        const CountedRow patterns = counted(sortlab::compare::count_hoare_by_patterns, n, 3);
        EXPECT_EQ(pairs.orderings, patterns.orderings);
        for (std::size_t f = 0; f < 4; ++f) {
            EXPECT_EQ(pairs.figures[f].sum, patterns.figures[f].sum) << n << " values, " << f;
            EXPECT_EQ(pairs.figures[f].fraction, patterns.figures[f].fraction) << n;
            EXPECT_EQ(pairs.figures[f].mean_thousandths, patterns.figures[f].mean_thousandths);
            EXPECT_EQ(pairs.figures[f].mean, patterns.figures[f].mean) << n << " values, " << f;
        }
    }
}

TEST(HoarePairs, EveryNumberOfWorkersGivesTheSameSums) {
    const CountedRow one = counted(sortlab::compare::count_hoare_by_pairs, 45, 1);
    const CountedRow many = counted(sortlab::compare::count_hoare_by_pairs, 45, 7);
    for (std::size_t f = 0; f < 4; ++f) {
        EXPECT_EQ(one.figures[f].sum, many.figures[f].sum) << f;
    }
}

TEST(HoarePairs, CountStopsWhenAsked) {
    const std::atomic<int> stopped{1};
    CountingRun run;
    run.size = 200;
    run.jobs = 2;
    run.stopped = &stopped;
    CountedRow row;
    EXPECT_FALSE(sortlab::compare::count_hoare_by_pairs(run, row));
}

}  // namespace
