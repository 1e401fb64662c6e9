// The hardest arrays by C and by M against a brute force of the tests' second implementation of
// the methods, their files replayed by sortlab-trace at their own sizes, and the bounds that no
// array passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "compare/hardest.h"
#include "second_methods.h"
#include "support.h"

using namespace testing_support;

namespace {

// The six methods: the sorting menu's, then the simple ones, whose hardest arrays are built.
const char* const names[] = {"shell", "heap", "hoare", "insertion", "selection", "bubble"};
// Every loop uses one index k both for names and for the second implementation's methods, so the
// two orders must agree. Later tests also rely on the positions themselves: 2 is hoare, and 3 and
// up are the simple methods.
constexpr int methods = 6;

// The values go in after a leading 0, since the second implementation keeps its values from
// position 1. They are copied, so the caller's ordering stays as it was for std::next_permutation
// to step on from.
second_methods::Counts counts_of(int method, const std::vector<int>& values) {
    second_methods::Values a{0};
    a.insert(a.end(), values.begin(), values.end());
    return second_methods::counts_of(static_cast<std::size_t>(method), a);
}

// The first counter, then the other: (C, M) by C, (M, C) by M.
std::pair<long long, long long> key(const second_methods::Counts& counts, bool by_moves) {
    // Pairs compare by their first member and then by the second, so std::max over these keys
    // finds the most of the chosen counter and settles a tie by the larger other one: (5, 4) beats
    // (5, 3).
    return by_moves ? std::pair{counts.moves, counts.counted}
                    : std::pair{counts.counted, counts.moves};
}

// The counter line that sortlab-trace ends with.
std::string counter_line(long long moves, long long comparisons) {
    char line[64];
    std::snprintf(line, sizeof line, "M = %6lld C = %6lld", moves, comparisons);
    return line;
}

TEST(HardestBy, EveryOrderingGivesTheTrueMostOfEitherCounterForEveryMethod) {
    const std::filesystem::path folder = own_temp_path("hardest-by");
    std::filesystem::create_directory(folder);
    // Both passes write the same file names into the one folder, so the files by C have to be
    // checked before the pass by M replaces them.
    for (const bool by_moves : {false, true}) {
        const Result run = compare({"--inputs", "hardest", "--sizes", "2,3,6,8", "--csv",
                                    "--methods", "all", "--hardest-by", by_moves ? "M" : "C",
                                    "--hardest", folder.string().c_str(), "--jobs", "3"});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> rows = lines_of(run.out);
        // One heading row, then a row for each size and method: 1 + 4 * 6 = 25. The count is
        // asserted because the loops below index rows without a check.
        ASSERT_EQ(rows.size(), 1U + 4U * methods);
        std::size_t row = 1;
        for (const int n : {2, 3, 6, 8}) {
            // The start lies below any real count, so the first ordering always replaces it, even
            // where a method makes no moves.
            std::vector<std::pair<long long, long long>> most(methods, {-1, -1});
            std::vector<int> ordering(static_cast<std::size_t>(n));
            // std::next_permutation reaches every ordering only from the ascending one, and the do
            // loop counts that one before stepping on. At 8 values this makes 40320 orderings,
            // each sorted by all six methods.
            std::iota(ordering.begin(), ordering.end(), 1);
            do {
                for (int k = 0; k < methods; ++k) {
                    most[k] = std::max(most[k], key(counts_of(k, ordering), by_moves));
                }
            } while (std::next_permutation(ordering.begin(), ordering.end()));
            for (int k = 0; k < methods; ++k) {
                // The key put the chosen counter first, so here the pair is turned back into M and
                // C, the order of the rows and the files.
                const long long m = by_moves ? most[k].first : most[k].second;
                const long long c = by_moves ? most[k].second : most[k].first;
                const std::string mc = std::to_string(m);
                const std::string cc = std::to_string(c);
                // Each row stands for a single array, so a counter's three figures are one number,
                // the first of them with three decimals.
                EXPECT_EQ(rows[row++], "hardest," + std::to_string(n) + "," + names[k] + ",1," +
                                           mc + ".000," + mc + "," + mc + "," + cc + ".000," + cc +
                                           "," + cc);
                std::string first;
                const std::vector<int> values = file_values(
                    read_file(folder / (std::string(names[k]) + "-" + std::to_string(n) + ".txt")),
                    first);
                // The file's values are sorted afresh here, so the array itself must reach the
                // most, in the other counter too where the first one ties.
                EXPECT_EQ(key(counts_of(k, values), by_moves), most[k]);
                EXPECT_TRUE(first.starts_with(
                    "hardest array of " + std::to_string(n) + " values for " + names[k] + " by " +
                    (by_moves ? "M" : "C") + " (every ordering tried): M = " + mc + " C = " + cc +
                    "; no array of " + std::to_string(n) + " values has "))
                    << first;
            }
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(HardestBy, NoOrderingPassesTheBoundsAndTheHoareBoundOfCIsReached) {
    for (int n = 2; n <= 8; ++n) {
        long long most[methods][2] = {};
        std::vector<int> ordering(static_cast<std::size_t>(n));
        std::iota(ordering.begin(), ordering.end(), 1);
        do {
            for (int k = 0; k < methods; ++k) {
                const second_methods::Counts counts = counts_of(k, ordering);
                // Unlike the keys of the test above, the two counters are taken apart here, so
                // their maxima may come from different orderings.
                most[k][0] = std::max(most[k][0], counts.counted);
                most[k][1] = std::max(most[k][1], counts.moves);
            }
        } while (std::next_permutation(ordering.begin(), ordering.end()));
        for (int k = 0; k < methods; ++k) {
            for (const bool by_moves : {false, true}) {
                const unsigned long long bound =
                    sortlab::compare::hardest_bound(names[k], n, by_moves);
                EXPECT_GT(bound, 0U) << names[k];
                EXPECT_LE(static_cast<unsigned long long>(most[k][by_moves ? 1 : 0]), bound)
                    << names[k] << " at " << n << (by_moves ? " by M" : " by C");
            }
        }
        // For the other methods the bound may lie above the most found, but for C of hoare it must
        // be met exactly at each size from 2 to 8.
        EXPECT_EQ(static_cast<unsigned long long>(most[2][0]),
                  sortlab::compare::hardest_bound("hoare", n, false));
    }
    // The Shell method's C at 200 values: the 126 steps of the passes of gaps 100 down to 3,
    // 199 passes of gap 1 at most of 199 steps each, and 19900 pairs out of order at most.
    EXPECT_EQ(sortlab::compare::hardest_bound("shell", 200, false), 126U + 199U * 199U + 19900U);
}

// At 13 values there are already over six billion orderings, so no brute force is possible. The
// files are instead checked against recounts, the bounds, a second run and the replay.
TEST(HardestBy, TheSearchesReplayAtTheirSizesTheSameForEveryNumberOfWorkers) {
    const std::filesystem::path one = own_temp_path("hardest-search-one");
    const std::filesystem::path five = own_temp_path("hardest-search-five");
    std::filesystem::create_directory(one);
    std::filesystem::create_directory(five);
    for (const bool by_moves : {false, true}) {
        // The two runs share the seed and the budget and differ only in folder and number of jobs,
        // so any difference between their files comes from the division of the work.
        for (const auto& [folder, jobs] : {std::pair{one, "1"}, std::pair{five, "5"}}) {
            const Result run =
                compare({"--inputs", "hardest", "--sizes", "13,30", "--csv", "--methods", "all",
                         "--hardest-by", by_moves ? "M" : "C", "--budget", "1600", "--seed", "7",
                         "--hardest", folder.string().c_str(), "--jobs", jobs});
            ASSERT_EQ(run.status, 0) << run.err;
        }
        for (const int n : {13, 30}) {
            for (int k = 0; k < methods; ++k) {
                const std::string name = std::string(names[k]) + "-" + std::to_string(n) + ".txt";
                const std::string text = read_file(one / name);
                EXPECT_EQ(read_file(five / name), text) << name;
                std::string first;
                const std::vector<int> values = file_values(text, first);
                std::vector<int> sorted = values;
                std::sort(sorted.begin(), sorted.end());
                std::vector<int> ordering(static_cast<std::size_t>(n));
                std::iota(ordering.begin(), ordering.end(), 1);
                // The values must be 1 to n, each exactly once, as in the orderings tried at the
                // small sizes.
                ASSERT_EQ(sorted, ordering) << name;
                const second_methods::Counts counts = counts_of(k, values);
                const std::string counter = by_moves ? "M" : "C";
                // Hoare by C and the three simple methods by either counter are built. Shell and
                // heap by either counter, and hoare by M, are searched with the budget given
                // above.
                const bool built = (k == 2 && !by_moves) || k >= 3;
                EXPECT_NE(first.find(built ? " by " + counter + " (built): "
                                           : " by " + counter +
                                                 " (a search of 1600 arrays from "
                                                 "16 starts): "),
                          std::string::npos)
                    << first;
                // The closing semicolon keeps a count from matching the beginning of a longer one,
                // as 12 would match in 120.
                EXPECT_NE(first.find(": M = " + std::to_string(counts.moves) +
                                     " C = " + std::to_string(counts.counted) + "; "),
                          std::string::npos)
                    << first;
                const unsigned long long bound =
                    sortlab::compare::hardest_bound(names[k], n, by_moves);
                EXPECT_LE(static_cast<unsigned long long>(by_moves ? counts.moves : counts.counted),
                          bound);
                EXPECT_TRUE(
                    first.ends_with(" values has " + counter + " over " + std::to_string(bound)))
                    << first;
                // sortlab-trace replays the file at its own size, and ends with the same counts.
                const std::string file = (one / name).string();
                const Result replay = run_trace({names[k], "--values", file.c_str(), "--text"});
                ASSERT_EQ(replay.status, 0) << replay.err;
                EXPECT_EQ(lines_of(replay.out).back(), counter_line(counts.moves, counts.counted));
            }
        }
    }
    // The player plays a hardest file at its own size too: its first screen lists the 13 values.
    const std::string file = (one / "heap-13.txt").string();
    // The pass by M ran last, so this file holds the heap array that is hardest by M.
    const Result played = run_trace({"heap", "--values", file.c_str(), "--play"});
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_NE(played.out.find("Step 0 of "), std::string::npos);
    // The escape sequence puts the cursor at row 4, column 1. The title takes row 1 and the 13
    // values, ten a line, take rows 2 and 3, so the counter line follows on row 4, with both
    // counts still 0.
    EXPECT_NE(played.out.find("\x1b[4;1HM =      0 C =      0"), std::string::npos)
        << "the 13 values on the two lines before the counter line";
    std::filesystem::remove_all(one);
    std::filesystem::remove_all(five);
}

}  // namespace
