// The full counts KK and WW of the methods' plain forms against the second, plain implementation
// of each method in second_methods.h, which counts every comparison of two values and every store
// into the array.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "array/state.h"
#include "fill/inputs.h"
#include "second_methods.h"
#include "sort/sort.h"
#include "support.h"

namespace {

using sortlab::SMALLINT;

using second_methods::Counts;
using second_methods::counts_of;
using second_methods::Values;

Counts counted_by_program(void (*plain)(), const Values& start) {
    sortlab::RESET(1);
    sortlab::LENGTH = static_cast<SMALLINT>(start.size() - 1);
    for (std::size_t k = 1; k < start.size(); ++k) {
        sortlab::A[k] = static_cast<SMALLINT>(start[k]);
    }
    plain();
    Counts counts;
    counts.moves = static_cast<long long>(sortlab::M);
    counts.counted = static_cast<long long>(sortlab::C);
    counts.comparisons = static_cast<long long>(sortlab::KK);
    counts.stores = static_cast<long long>(sortlab::WW);
    sortlab::RESET(1);
    return counts;
}

// On every kind of input, at sizes small and large, and many random arrays: the same counts.
TEST(FullCounts, PlainFormsCountEveryComparisonAndStore) {
    sortlab::MT19937 generator(4242);
    for (const sortlab::INPUTKIND& kind : sortlab::INPUTKINDS) {
        for (const std::size_t size : {2, 3, 4, 5, 8, 13, 64, 200, 777}) {
            const int arrays = !kind.DRAWN ? 1 : size <= 64 ? 30 : 3;
            for (int k = 0; k < arrays; ++k) {
                std::vector<SMALLINT> drawn(size);
                kind.MAKE(drawn, generator);
                Values start(1, 0);
                start.insert(start.end(), drawn.begin(), drawn.end());
                for (std::size_t m = 0; m < std::size(sortlab::METHODS); ++m) {
                    const Counts expected = counts_of(m, start);
                    const Counts got = counted_by_program(sortlab::METHODS[m].PLAIN, start);
                    ASSERT_EQ(got.comparisons, expected.comparisons)
                        << sortlab::METHODS[m].NAME << " on " << kind.NAME << " of " << size;
                    ASSERT_EQ(got.stores, expected.stores)
                        << sortlab::METHODS[m].NAME << " on " << kind.NAME << " of " << size;
                    // The plain form counts M and C as the methods' own points do.
                    ASSERT_EQ(got.moves, expected.moves)
                        << sortlab::METHODS[m].NAME << " on " << kind.NAME << " of " << size;
                    ASSERT_EQ(got.counted, expected.counted)
                        << sortlab::METHODS[m].NAME << " on " << kind.NAME << " of " << size;
                }
            }
        }
    }
}

// Small arrays whose counts follow from the rules by hand.
TEST(FullCounts, SmallArraysByHand) {
    struct Case {
        std::size_t method;
        Values start;
        long long comparisons;
        long long stores;
    };
    const Case cases[] = {
        // Shell on 2,1: the pass's one comparison and exchange, then the check of the one pair
        // of neighbours finds them in order.
        {0, {0, 2, 1}, 1 + 1, 2},
        // Shell on 1,3,2: gap 1; the pass compares twice and exchanges once, the check twice.
        {0, {0, 1, 3, 2}, 2 + 2, 2},
        // Heap on 1,2: the sift of node 0 compares 1 with its only child and moves it up, then
        // stores 1; the root to the end, and the sift into one node stores at once.
        {1, {0, 1, 2}, 1, 1 + 1 + 1 + 1},
        // Hoare on 1,2: pivot 1; the left scan stops at once, the right scan passes 2 and stops
        // at 1; 1 exchanged with itself; then nothing is left to sort.
        {2, {0, 1, 2}, 1 + 2, 2},
    };
    for (const Case& each : cases) {
        const Counts got = counted_by_program(sortlab::METHODS[each.method].PLAIN, each.start);
        EXPECT_EQ(got.comparisons, each.comparisons) << sortlab::METHODS[each.method].NAME;
        EXPECT_EQ(got.stores, each.stores) << sortlab::METHODS[each.method].NAME;
    }
}

// The arrays sortlab-compare sorts of KIND at SIZE: each kind at each size drawn from its own
// generator seeded with the seed.
std::vector<Values> drawn_arrays(const sortlab::INPUTKIND& kind, int size, int arrays,
                                 std::uint32_t seed) {
    sortlab::MT19937 generator(seed);
    std::vector<Values> starts;
    for (int k = 0; k < arrays; ++k) {
        std::vector<SMALLINT> drawn(static_cast<std::size_t>(size));
        kind.MAKE(drawn, generator);
        starts.emplace_back(1, 0);
        starts.back().insert(starts.back().end(), drawn.begin(), drawn.end());
    }
    return starts;
}

// M and C as the fast form counts them, which the plain form matches (another test's concern).
struct Counted {
    long moves = 0;
    long comparisons = 0;
};

Counted moves_and_comparisons(void (*sort)(), const Values& start) {
    sortlab::RESET(1);
    sortlab::LENGTH = static_cast<SMALLINT>(start.size() - 1);
    for (std::size_t j = 1; j < start.size(); ++j) {
        sortlab::A[j] = static_cast<SMALLINT>(start[j]);
    }
    sort();
    const Counted counts{static_cast<long>(sortlab::M), static_cast<long>(sortlab::C)};
    sortlab::RESET(1);
    return counts;
}

// Mean (thousandths, rounded half up), least and most of VALUES as CSV cells after a comma.
std::string tally_cells(const std::vector<long long>& values) {
    const auto count = static_cast<long long>(values.size());
    const long long sum = std::accumulate(values.begin(), values.end(), 0LL);
    const long long thousandths = (sum * 2000 + count) / (2 * count);
    const std::string decimals = std::to_string(1000 + thousandths % 1000);
    // Appended piece by piece: g++ 12 for MinGW-w64 warns falsely of an overlap in "," + string.
    std::string cells = ",";
    cells += std::to_string(thousandths / 1000);
    cells += '.';
    cells += decimals.substr(1);
    cells += ',';
    cells += std::to_string(*std::min_element(values.begin(), values.end()));
    cells += ',';
    cells += std::to_string(*std::max_element(values.begin(), values.end()));
    return cells;
}

// sortlab-compare --full-counts: every array's K and W, and the CSV's least, most and mean of
// them, against the second implementation on the same arrays.
TEST(FullCounts, CompareShowsEveryArraysCountsAndTheirTallies) {
    const std::filesystem::path file = testing_support::own_temp_path("full-counts.csv");
    const std::string path = file.string();
    const testing_support::Result result = testing_support::compare(
        {"--full-counts", "--csv", "--sizes", "9,40", "--inputs", "descending,few,random",
         "--random", "7", "--seed", "31", "--jobs", "3", "--per-array", path.c_str()});
    ASSERT_EQ(result.status, 0) << result.err;
    std::stringstream rows;
    {
        // Closed before the removal, which Windows refuses for an open file.
        std::ifstream per_array(file);
        rows << per_array.rdbuf();
    }
    std::filesystem::remove(file);
    std::string expected_rows = "input,size,method,array,M,C,K,W\n";
    std::string expected_csv =
        "input,size,method,arrays,M_mean,M_min,M_max,C_mean,C_min,C_max,K_mean,K_min,K_max,"
        "W_mean,W_min,W_max\n";
    for (const int size : {9, 40}) {
        for (const char* name : {"descending", "few", "random"}) {
            const sortlab::INPUTKIND& kind = *sortlab::INPUTNAMED(name);
            const std::vector<Values> starts = drawn_arrays(kind, size, kind.DRAWN ? 7 : 1, 31);
            const std::string opening = std::string(name) + "," + std::to_string(size) + ",";
            // Each array's row of each method, written array by array.
            std::vector<std::string> array_rows(starts.size());
            for (std::size_t m = 0; m < second_methods::menu_methods; ++m) {
                const std::string method = std::string(second_methods::methods[m].name) + ",";
                std::vector<long long> moves;
                std::vector<long long> counted;
                std::vector<long long> comparisons;
                std::vector<long long> stores;
                for (std::size_t k = 0; k < starts.size(); ++k) {
                    const Counts counts = counts_of(m, starts[k]);
                    const Counted fast = moves_and_comparisons(sortlab::METHODS[m].SORT, starts[k]);
                    moves.push_back(fast.moves);
                    counted.push_back(fast.comparisons);
                    comparisons.push_back(counts.comparisons);
                    stores.push_back(counts.stores);
                    array_rows[k] += opening + method + std::to_string(k + 1) + "," +
                                     std::to_string(fast.moves) + "," +
                                     std::to_string(fast.comparisons) + "," +
                                     std::to_string(counts.comparisons) + "," +
                                     std::to_string(counts.stores) + "\n";
                }
                expected_csv += opening + method + std::to_string(starts.size()) +
                                tally_cells(moves) + tally_cells(counted) +
                                tally_cells(comparisons) + tally_cells(stores) + "\n";
            }
            for (const std::string& each : array_rows) {
                expected_rows += each;
            }
        }
    }
    EXPECT_EQ(rows.str(), expected_rows);
    EXPECT_EQ(result.out, expected_csv);
}

}  // namespace

namespace {

// The table names the four counters, and heads each size's rows with the references to set K
// beside: 3! = 6 lies between 4 and 8, and 200! has 1246 bits; 3 log2 3 = 4.75489 and
// 200 log2 200 = 1528.77124.
TEST(FullCounts, TableGivesTheReferencesBesideK) {
    const testing_support::Result result = testing_support::compare(
        {"--full-counts", "--sizes", "3,200", "--random", "2", "--jobs", "1"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = testing_support::lines_of(result.out);
    const auto holds = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_EQ(lines.at(0), "M, C, K and W of each method; random rows: 2 arrays, seed 5489");
    EXPECT_EQ(lines.at(1),
              "no comparison sort needs fewer than ceil(log2 n!) comparisons in its worst case");
    EXPECT_TRUE(holds("K beside ceil(log2 n!) = 3 and n log2 n = 4.755"));
    EXPECT_TRUE(holds("K beside ceil(log2 n!) = 1246 and n log2 n = 1528.771"));
    // Without the option, no such line and no K column.
    const testing_support::Result plain =
        testing_support::compare({"--sizes", "3,200", "--random", "2", "--jobs", "1"});
    EXPECT_EQ(plain.out.find("K beside"), std::string::npos);
    EXPECT_EQ(plain.out.find("K mean"), std::string::npos);
}

}  // namespace

namespace {

// The growth fits K and W too: on the descending array, whose sizes double, each ratio is the
// second implementation's count at 128 over that at 64, in hundredths rounded half up.
TEST(FullCounts, GrowthGivesTheRatiosOfKAndW) {
    const testing_support::Result result = testing_support::compare(
        {"--full-counts", "--sizes", "32,64,128", "--inputs", "descending", "--methods", "shell"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto descending = [](int size) {
        Values values(1, 0);
        for (int k = size; k >= 1; --k) {
            values.push_back(k);
        }
        return counts_of(0, values);
    };
    const Counts before = descending(64);
    const Counts after = descending(128);
    const auto hundredths = [](long long from, long long to) {
        const long long ratio = (200 * to + from) / (2 * from);
        return std::to_string(ratio / 100) + "." + std::to_string(100 + ratio % 100).substr(1);
    };
    const std::string k_ratio = hundredths(before.comparisons, after.comparisons);
    const std::string w_ratio = hundredths(before.stores, after.stores);
    const std::vector<std::string> lines = testing_support::lines_of(result.out);
    const std::string& row = lines.back();
    ASSERT_EQ(row.rfind("descending shell", 0), 0U) << row;
    // The row ends with K's ratios, then W's, each group 16 wide and each ratio 7: the last
    // ratio of K ends 16 before the row's end.
    ASSERT_GT(row.size(), 23U);
    EXPECT_EQ(row.substr(row.size() - 16 - 7, 7), std::string(7 - k_ratio.size(), ' ') + k_ratio)
        << row;
    EXPECT_EQ(row.substr(row.size() - 7), std::string(7 - w_ratio.size(), ' ') + w_ratio) << row;
}

}  // namespace
