// sortlab-compare's exact runs against a brute force of their own: every ordering of 1..n sorted
// by plain implementations of the three methods written here from their descriptions, the means
// as exact fractions, the distributions, the spread and the hardest arrays; and bad use.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "compare/hardest.h"
#include "compare/orderings.h"
#include "second_methods.h"
#include "sort/sort.h"
#include "support.h"

using namespace testing_support;

namespace {

// M and C of the methods' second implementation on the values, kept at a[1..n].

struct Figures {
    // Compared with the M columns and the M of the hardest files.
    long long moves = 0;
    // Taken from the second implementation's field named counted; compared with the C columns.
    long long comparisons = 0;
};

// The methods of sortlab's menu, which the runs here take by default.
const std::vector<std::string> method_names = second_methods::menu_names();

// Runs one method, given by its index in method_names: 0 is shell, 1 heap and 2 hoare, as the
// tests below rely on. The values are copied into a, so the caller's array keeps its order.
// every_ordering needs that, because next_permutation steps on from the array just counted.
Figures plain(int method, const std::vector<int>& values) {
    // The single 0 fills a[0], which puts the first value at a[1]. The values 3,1,2 become
    // 0,3,1,2.
    second_methods::Values a{0};
    a.insert(a.end(), values.begin(), values.end());
    const second_methods::Counts counts = second_methods::counts_of(method, a);
    return {counts.moves, counts.counted};
}

// ---------------------------------------------------------------------------------------------
// The brute force: every counter's values over a set of arrays, and the row texts they make.

// counts[method][figure][value] = arrays.
using Counted = std::array<std::array<std::map<long long, long long>, 2>, 3>;

// Starts from the ascending array and steps through the orderings until next_permutation returns
// false after the descending one, so each of the n! orderings is counted once per method. The cost
// grows as fast: n = 8 already means 40320 orderings and three sorts of each.
Counted every_ordering(int n) {
    Counted counted;
    std::vector<int> ordering(static_cast<std::size_t>(n));
    std::iota(ordering.begin(), ordering.end(), 1);
    do {
        for (int k = 0; k < 3; ++k) {
            const Figures f = plain(k, ordering);
            // A value not met before enters the map with a count of 0, so the increment makes it
            // 1. The counts of one map therefore add up to the number of arrays sorted.
            ++counted[k][0][f.moves];
            ++counted[k][1][f.comparisons];
        }
    } while (std::next_permutation(ordering.begin(), ordering.end()));
    return counted;
}

// The mean of a counter with three decimals, rounded half up on the exact quotient.
std::string mean_text(long long sum, long long arrays) {
    // Works in thousandths on integers, so no binary fraction can shift a tie. For sum 1 and
    // arrays 16, whole is 1000 / 16 = 62 with remainder 8; twice 8 reaches 16, so it becomes 63
    // and the text is 0.063. The sum must not be negative and arrays must be above zero.
    long long whole = sum * 1000 / arrays;
    if (2 * (sum * 1000 - whole * arrays) >= arrays) {
        ++whole;
    }
    char text[40];
    // The padding to three digits matters: 1005 thousandths must read 1.005, not 1.5.
    std::snprintf(text, sizeof text, "%lld.%03lld", whole / 1000, whole % 1000);
    return text;
}

// mean,least,most of one counter; the sum and arrays too.
struct Summary {
    // The sum of the map's counts, which is n! when the map comes from every_ordering. Sum and
    // arrays stay unrounded so that the tests can form the exact fraction from them.
    long long arrays = 0;
    long long sum = 0;
    std::string cells;
};

// Each value counts as often as arrays gave it: {3: 2, 5: 1} gives 3 arrays and the sum 11. The
// map must hold at least one entry, since the mean divides by the number of arrays and the least
// and most are read from its two ends.
Summary summary(const std::map<long long, long long>& values) {
    Summary s;
    for (const auto& [value, arrays] : values) {
        s.arrays += arrays;
        s.sum += value * arrays;
    }
    // A std::map is kept in ascending order of its keys, so the first key is the least value and
    // the last key the most.
    s.cells = mean_text(s.sum, s.arrays) + "," + std::to_string(values.begin()->first) + "," +
              std::to_string(values.rbegin()->first);
    return s;
}

// sd,p01,p25,p50,p75,p99: the deviation over the arrays, the percentiles by nearest rank.
std::string spread_cells(const std::map<long long, long long>& values) {
    // Writes the counts out as one entry per array, {3: 2, 5: 1} becoming 3,3,5. The map's order
    // leaves the list sorted, which the ranks below depend on.
    std::vector<long long> all;
    for (const auto& [value, arrays] : values) {
        all.insert(all.end(), static_cast<std::size_t>(arrays), value);
    }
    const auto count = static_cast<long double>(all.size());
    const long double mean = std::accumulate(all.begin(), all.end(), 0.0L,
                                             [](long double sum, long long v) {
                                                 return sum + static_cast<long double>(v);
                                             }) /
                             count;
    // The squares are divided by the number of arrays itself, not by one less. For 3,3,5 the mean
    // is 3.667, the squares add up to 2.667, and the root of 2.667 / 3 prints as 0.943.
    const long double squares =
        std::accumulate(all.begin(), all.end(), 0.0L, [mean](long double sum, long long v) {
            const long double deviation = static_cast<long double>(v) - mean;
            return sum + deviation * deviation;
        });
    char sd[40];
    std::snprintf(sd, sizeof sd, "%.3f", static_cast<double>(std::sqrt(squares / count)));
    std::string cells = sd;
    for (const long long p : {1, 25, 50, 75, 99}) {
        // Integer products find the rank without rounding. With 120 arrays, p = 25 needs rank *
        // 100 >= 3000 and gives 30, p = 99 needs 11880 and gives 119, and p = 1 gives 2. As p
        // stays below 100, the rank cannot pass the end of a list that is not empty.
        std::size_t rank = 1;  // the least rank R with R / N >= p / 100
        while (rank * 100 < static_cast<std::size_t>(p) * all.size()) {
            ++rank;
        }
        cells += ',';
        // Ranks count from 1 and the vector from 0, hence the step back by one.
        cells += std::to_string(all[rank - 1]);
    }
    return cells;
}

// ---------------------------------------------------------------------------------------------

TEST(EveryOrdering, RowsAreTheBruteForceMeansLeastAndMostWithExactFractions) {
    // One run covers all seven sizes and every optional column, so each row below checks the
    // means, the spread and the fractions together, with the work shared by three workers.
    const Result run = compare(
        {"--all", "--sizes", "2,3,4,5,6,7,8", "--csv", "--fractions", "--spread", "--jobs", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> rows = lines_of(run.out);
    // The heading and three method rows for each of the seven sizes, 22 lines. It is an ASSERT
    // because the loop below indexes rows without further checks.
    ASSERT_EQ(rows.size(), 1 + 7 * 3u);
    EXPECT_EQ(rows[0],
              "input,size,method,arrays,M_mean,M_min,M_max,C_mean,C_min,C_max,"
              "M_sd,M_p01,M_p25,M_p50,M_p75,M_p99,C_sd,C_p01,C_p25,C_p50,C_p75,C_p99,"
              "M_fraction,C_fraction");
    std::size_t row = 1;
    for (int n = 2; n <= 8; ++n) {
        const Counted counted = every_ordering(n);
        // The rows are expected with the size outermost and the methods in menu order inside it;
        // row moves on by one for each, so a swapped pair would fail on both lines.
        for (int k = 0; k < 3; ++k) {
            const Summary moves = summary(counted[k][0]);
            const Summary comparisons = summary(counted[k][1]);
            // Ties the brute force to the program's own factorial: for n = 8 both have to say
            // 40320. The same number is the arrays column of the row and the divisor of its
            // fractions.
            ASSERT_EQ(moves.arrays, static_cast<long long>(sortlab::compare::factorial(n)));
            EXPECT_EQ(rows[row++], "all," + std::to_string(n) + "," + method_names[k] + "," +
                                       std::to_string(moves.arrays) + "," + moves.cells + "," +
                                       comparisons.cells + "," + spread_cells(counted[k][0]) + "," +
                                       spread_cells(counted[k][1]) + "," +
                                       fraction(moves.sum, moves.arrays) + "," +
                                       fraction(comparisons.sum, comparisons.arrays))
                << "n = " << n;
        }
    }
}

// Runs without --csv, so the fractions have to appear in the readable table even though
// --fractions is not given.
TEST(EveryOrdering, TheTableGivesTheExactMeansAsReducedFractions) {
    const Result run = compare({"--inputs", "all", "--sizes", "6"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Counted counted = every_ordering(6);
    for (int k = 0; k < 3; ++k) {
        const Summary moves = summary(counted[k][0]);
        const Summary comparisons = summary(counted[k][1]);
        // The line of the method under the table, its words joined by single blanks.
        const std::string expected = std::string(method_names[k]) +
                                     " M = " + fraction(moves.sum, moves.arrays) +
                                     " C = " + fraction(comparisons.sum, comparisons.arrays);
        bool found = false;
        for (const std::string& line : lines_of(run.out)) {
            // Reading word by word drops the padding of the columns, so the match depends on the
            // words and their order but not on how wide the table sets them.
            std::istringstream words(line);
            std::string word;
            std::string joined;
            while (words >> word) {
                joined += (joined.empty() ? "" : " ") + word;
            }
            // Keeps an earlier match while the remaining lines are read; a plain assignment would
            // leave only the answer for the last line.
            found = found || joined == expected;
        }
        EXPECT_TRUE(found) << expected << "\n" << run.out;
    }
    // Holds each printed line, the fractions included, to a terminal 80 columns wide.
    for (const std::string& line : lines_of(run.out)) {
        EXPECT_LE(line.size(), 80u) << line;
    }
}

TEST(EveryOrdering, EveryNumberOfWorkersGivesTheSameBytes) {
    const std::filesystem::path file = own_temp_path("distribution-jobs");
    std::string first;
    std::string first_file;
    // The run with one worker comes first and becomes the reference for 2, 5 and 16 workers. Both
    // the printed rows and the distribution file are compared whole, so a result merged in order
    // of arrival, or lost between workers, would show.
    for (const char* jobs : {"1", "2", "5", "16"}) {
        const Result run = compare({"--all", "--sizes", "7,8", "--csv", "--spread", "--jobs", jobs,
                                    "--distribution", file.string().c_str()});
        ASSERT_EQ(run.status, 0) << run.err;
        // Read inside the loop because the next run writes to the same path.
        const std::string written = read_file(file);
        if (first.empty()) {
            first = run.out;
            first_file = written;
        }
        EXPECT_EQ(run.out, first) << jobs;
        EXPECT_EQ(written, first_file) << jobs;
    }
    std::filesystem::remove(file);
}

// Checks that rank r, counted from 0, gives the ordering that next_permutation reaches after r
// steps from the ascending one. For n = 5, rank 0 is 1,2,3,4,5, rank 1 is 1,2,3,5,4 and rank 119
// is 5,4,3,2,1.
TEST(EveryOrdering, OrderingsAreUnrankedInLexicographicOrder) {
    for (const int n : {1, 2, 5, 7}) {
        std::vector<sortlab::SMALLINT> expected(static_cast<std::size_t>(n));
        std::iota(expected.begin(), expected.end(), sortlab::SMALLINT{1});
        // One buffer serves every rank, so values left over from the rank before would show as a
        // mismatch.
        std::vector<sortlab::SMALLINT> got(expected.size());
        unsigned long long rank = 0;
        do {
            // The call gets the rank before the increment, which is why the message prints rank -
            // 1. After the loop rank equals the number of orderings visited, and the check below
            // compares it with n!.
            sortlab::compare::unrank_ordering(rank++, got);
            ASSERT_EQ(got, expected) << "n = " << n << ", rank " << rank - 1;
        } while (std::next_permutation(expected.begin(), expected.end()));
        EXPECT_EQ(rank, sortlab::compare::factorial(n));
    }
}

// The rows of the distribution file for one input and size, by the brute force's counts.
void add_rows(std::string& expected, const std::string& input, int n, const Counted& counted) {
    // The nesting sets the order of the rows: method, then M before C, then the values ascending
    // as the map holds them. Rows are appended, so callers must add inputs and sizes in the order
    // in which the file lists them.
    for (int k = 0; k < 3; ++k) {
        for (int figure = 0; figure < 2; ++figure) {
            for (const auto& [value, arrays] : counted[k][figure]) {
                expected += input + "," + std::to_string(n) + "," + method_names[k] + "," +
                            (figure == 0 ? "M" : "C") + "," + std::to_string(value) + "," +
                            std::to_string(arrays) + "\n";
            }
        }
    }
}

// 40 arrays of N values drawn from the seed 77 by the random kind's rule (each value the upper
// half of a 32-bit draw times n), counted.
Counted random_arrays(int n) {
    // Each call starts a new generator at the seed, so the arrays of 6 values do not depend on
    // those of 5 having been drawn first. The comparison with the file holds the program to the
    // same restart for each size.
    sortlab::MT19937 generator(77);
    Counted counted;
    for (int r = 0; r < 40; ++r) {
        std::vector<int> values(static_cast<std::size_t>(n));
        // Fills the array from front to back with one draw a value. The order of the draws is part
        // of the rule: the same draws placed differently would make other arrays and other counts.
        std::generate(values.begin(), values.end(),
                      [&generator, n] { return below(generator, n); });
        // All three methods get the same array, which plain copies; drawing anew for each method
        // would put the later arrays out of step with the program's.
        for (int k = 0; k < 3; ++k) {
            const Figures f = plain(k, values);
            ++counted[k][0][f.moves];
            ++counted[k][1][f.comparisons];
        }
    }
    return counted;
}

TEST(Distribution, TheFileHoldsHowManyArraysGaveEachValueInAscendingOrder) {
    const std::filesystem::path file = own_temp_path("distribution");
    // Every ordering of 5 and 6 values, 40 random arrays drawn here by the random kind's rule
    // (each value the upper half of a 32-bit draw times n), and the ascending array; then random
    // arrays of 20 values.
    const Result run =
        compare({"--inputs", "all,random,ascending", "--sizes", "5,6", "--random", "40", "--seed",
                 "77", "--distribution", file.string().c_str(), "--csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string expected = "input,size,method,counter,value,arrays\n";
    // The expected text grows by input first and by size within it, in the order given on the
    // command line, because the file is compared as one string.
    for (const int n : {5, 6}) {
        add_rows(expected, "all", n, every_ordering(n));
    }
    for (const int n : {5, 6}) {
        add_rows(expected, "random", n, random_arrays(n));
    }
    for (const int n : {5, 6}) {
        std::vector<int> values(static_cast<std::size_t>(n));
        std::iota(values.begin(), values.end(), 1);
        Counted counted;
        for (int k = 0; k < 3; ++k) {
            const Figures f = plain(k, values);
            // There is a single ascending array for each size, so each counter has one value with
            // the count 1.
            counted[k][0][f.moves] = 1;
            counted[k][1][f.comparisons] = 1;
        }
        add_rows(expected, "ascending", n, counted);
    }
    EXPECT_EQ(read_file(file), expected);

    // Writes to the same path as the run before. As the whole file is compared again, rows left
    // from that run would fail the test. This run also has no --csv, so the file must not depend
    // on the format of the printed table.
    const Result twenty = compare({"--inputs", "random", "--sizes", "20", "--random", "40",
                                   "--seed", "77", "--distribution", file.string().c_str()});
    ASSERT_EQ(twenty.status, 0) << twenty.err;
    expected = "input,size,method,counter,value,arrays\n";
    add_rows(expected, "random", 20, random_arrays(20));
    EXPECT_EQ(read_file(file), expected);
    std::filesystem::remove(file);
}

TEST(Methods, TheListKeepsEveryRunTableAndFileToThoseMethods) {
    const std::filesystem::path per_array = own_temp_path("methods-per-array");
    // The list names hoare before shell, yet the output must equal the full run with its heap rows
    // dropped, so the order of the rows does not follow the list. Leaving out a method must not
    // change the random arrays the others sort either.
    const Result run = compare({"--methods", "hoare,shell", "--csv", "--random", "3", "--sizes",
                                "10", "--per-array", per_array.string().c_str()});
    ASSERT_EQ(run.status, 0) << run.err;
    const Result all = compare({"--csv", "--random", "3", "--sizes", "10"});
    std::string kept;
    for (const std::string& row : lines_of(all.out)) {
        // The commas on both sides make this a match on a whole cell. The heading has no such cell
        // and is kept.
        if (row.find(",heap,") == std::string::npos) {
            kept += row + "\n";
        }
    }
    EXPECT_EQ(run.out, kept);
    for (const std::string& row : lines_of(read_file(per_array))) {
        EXPECT_EQ(row.find(",heap,"), std::string::npos) << row;
    }
    std::filesystem::remove(per_array);
    const std::filesystem::path plot = own_temp_path("methods-plot");
    // Takes the table and the plot once with a single size and once with several, since both have
    // to leave the other methods out in either case.
    for (const char* sizes : {"4", "4,6,8"}) {
        const Result table = compare(
            {"--methods", "heap", "--all", "--sizes", sizes, "--svg", plot.string().c_str()});
        ASSERT_EQ(table.status, 0) << table.err;
        EXPECT_EQ(table.out.find("shell"), std::string::npos) << table.out;
        EXPECT_EQ(table.out.find("hoare"), std::string::npos) << table.out;
        EXPECT_NE(table.out.find("heap"), std::string::npos) << table.out;
        // The plot's legend names the methods drawn, and only those.
        const std::string svg = read_file(plot);
        // The angle brackets restrict the match to a text that is exactly the method's name
        // between two tags, so the name inside an attribute or a longer label does not count.
        EXPECT_EQ(svg.find(">shell<"), std::string::npos) << sizes;
        EXPECT_EQ(svg.find(">hoare<"), std::string::npos) << sizes;
        EXPECT_NE(svg.find(">heap<"), std::string::npos) << sizes;
    }
    std::filesystem::remove(plot);
}

TEST(Spread, FixedRowsHaveNoSpreadAndTheTableShowsIt) {
    const Result run = compare({"--inputs", "descending", "--csv", "--spread"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> rows = lines_of(run.out);
    // The heading and one row for each of the three methods; the input has one size here, 200.
    ASSERT_EQ(rows.size(), 4u);
    for (const FixedFigures& f : FIXED_FIGURES) {
        if (std::string(f.input) != "descending") {
            continue;
        }
        const std::string m = std::to_string(f.moves);
        const std::string c = std::to_string(f.comparisons);
        // Row 0 is the heading, so f.method has to count from 1 here, unlike the index that plain
        // takes. With one array the mean, least, most and all five percentiles are the same number
        // and the deviation is 0.000.
        EXPECT_EQ(rows[static_cast<std::size_t>(f.method)],
                  std::string("descending,200,") + f.method_name + ",1," + m + ".000," + m + "," +
                      m + "," + c + ".000," + c + "," + c + ",0.000," + m + "," + m + "," + m +
                      "," + m + "," + m + ",0.000," + c + "," + c + "," + c + "," + c + "," + c);
    }
    const Result table = compare({"--all", "--sizes", "5", "--spread"});
    ASSERT_EQ(table.status, 0) << table.err;
    const Counted counted = every_ordering(5);
    // Index 2 is hoare and figure 1 is C, the row picked out of the table below. The commas become
    // blanks so that the cells compare with the joined words.
    std::string cells = spread_cells(counted[2][1]);
    std::replace(cells.begin(), cells.end(), ',', ' ');
    std::string shown;
    for (const std::string& line : lines_of(table.out)) {
        if (line.starts_with("all") && line.find(" hoare ") != std::string::npos &&
            line.find(" C ") != std::string::npos) {
            std::istringstream words(line);
            std::string word;
            std::vector<std::string> all_words;
            while (words >> word) {
                all_words.push_back(word);
            }
            // Other tables in the output can hold a line with the same words. A row of the spread
            // has exactly ten: input, size, method and counter, then the deviation and five
            // percentiles, so the figures start at word 4.
            if (all_words.size() == 10) {
                for (std::size_t w = 4; w < 10; ++w) {
                    shown += (w == 4 ? "" : " ") + all_words[w];
                }
            }
        }
    }
    EXPECT_EQ(shown, cells) << table.out;
    // The spread's table says what its deviation divides by and heads every column, the
    // percentiles named as the CSV names them.
    const std::vector<std::string> lines = lines_of(table.out);
    // The position of the heading among the lines. If it is missing, find returns the end and head
    // equals the number of lines, so the assertion below stops the test before head + 1 and head +
    // 2 are read.
    const auto head = static_cast<std::size_t>(
        std::find(lines.begin(), lines.end(),
                  "spread: the standard deviation over all the arrays (divided by their number), "
                  "and the") -
        lines.begin());
    ASSERT_LT(head + 2, lines.size()) << table.out;
    EXPECT_EQ(lines[head + 1], "percentiles by nearest rank");
    std::istringstream words(lines[head + 2]);
    std::vector<std::string> heads{std::istream_iterator<std::string>(words),
                                   std::istream_iterator<std::string>()};
    EXPECT_EQ(heads, (std::vector<std::string>{"input", "size", "method", "counter", "sd", "p01",
                                               "p25", "p50", "p75", "p99"}));
    // The table of an exact run alone names no random rows, and takes --fractions as the CSV does.
    EXPECT_EQ(lines.at(0), "M and C of each method");
    // The table of an exact run shows the fractions anyway, so the option has to be accepted and
    // change nothing in the output.
    const Result fractions = compare({"--all", "--sizes", "5", "--spread", "--fractions"});
    EXPECT_EQ(fractions.status, 0) << fractions.err;
    EXPECT_EQ(fractions.out, table.out);
}

// ---------------------------------------------------------------------------------------------

bool is_ordering(std::vector<int> values) {
    // Sorts its own copy, so the caller's values keep their order. A repeated or missing number
    // shifts the sorted list: 1,1,3 fails at k = 1, where 2 is due. An empty list passes, so the
    // length has to be checked separately where it matters.
    std::sort(values.begin(), values.end());
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (values[k] != static_cast<int>(k) + 1) {
            return false;
        }
    }
    return true;
}

TEST(Hardest, TheHoareArrayMakesEveryPartitionSplitOffOneValue) {
    const std::filesystem::path folder = own_temp_path("hardest-hoare");
    std::filesystem::create_directory(folder);
    const Result run =
        compare({"--inputs", "hardest", "--methods", "hoare", "--sizes", "2,3,7,13,200,1000",
                 "--csv", "--hardest", folder.string().c_str()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> rows = lines_of(run.out);
    ASSERT_EQ(rows.size(), 7u);
    std::size_t row = 1;
    // Up to 12 values every ordering is tried (and finds as many), past them the array is built.
    for (const int n : {2, 3, 7, 13, 200, 1000}) {
        // The construction's formula: a stretch of k >= 3 values makes k - 2 scan steps and one
        // exchange, the last stretch of two one step and one exchange.
        const long long c = 1 + static_cast<long long>(n - 1) * (n - 2) / 2;
        const long long m = n - 1;
        const std::string mc = std::to_string(m);
        const std::string cc = std::to_string(c);
        EXPECT_EQ(rows[row++], "hardest," + std::to_string(n) + ",hoare,1," + mc + ".000," + mc +
                                   "," + mc + "," + cc + ".000," + cc + "," + cc);
        std::string first;
        const std::string name = "hoare-" + std::to_string(n) + ".txt";
        // Returns the numbers of the file and puts its opening line, which states M and C, into
        // first.
        const std::vector<int> values = file_values(read_file(folder / name), first);
        ASSERT_EQ(values.size(), static_cast<std::size_t>(n));
        EXPECT_TRUE(is_ordering(values));
        EXPECT_NE(first.find("M = " + mc + " C = " + cc), std::string::npos) << first;
        // Sorting the file's values with the second implementation shows that the array itself
        // causes the stated counts, not just that the row and the file agree.
        const Figures replayed = plain(2, values);
        EXPECT_EQ(replayed.moves, m);
        EXPECT_EQ(replayed.comparisons, c);
    }
    // Replayed by sortlab-trace, which skips the first line for its letters.
    const std::string file = (folder / "hoare-200.txt").string();
    const Result replay = run_trace({"hoare", "--values", file.c_str(), "--text"});
    ASSERT_EQ(replay.status, 0) << replay.err;
    const std::vector<std::string> lines = lines_of(replay.out);
    ASSERT_FALSE(lines.empty());
    // The trace ends with its counters. lines_of has taken the line break off, so it is put back
    // before comparing.
    EXPECT_EQ(lines.back() + "\n", counters(199, 1 + 199LL * 198 / 2));
    std::filesystem::remove_all(folder);
}

TEST(Hardest, TheHoareConstructionIsTheTrueMostOfEveryOrdering) {
    for (int n = 2; n <= 8; ++n) {
        const Counted counted = every_ordering(n);
        std::vector<sortlab::SMALLINT> built(static_cast<std::size_t>(n));
        // Calls the construction directly. Through the program, sizes this small would be answered
        // by trying every ordering, and the construction would stay untested here.
        sortlab::METHODS[2].HARDEST(built.data(), static_cast<sortlab::SMALLINT>(n));
        const std::vector<int> values(built.begin(), built.end());
        // The last key of the map is the largest C that any ordering of n values reached, so the
        // built array must equal it and not merely come close.
        EXPECT_EQ(plain(2, values).comparisons, counted[2][1].rbegin()->first) << n;
    }
}

TEST(Hardest, TheSearchesFindTheBruteForceMostUpToEightValues) {
    const std::filesystem::path folder = own_temp_path("hardest-search");
    std::filesystem::create_directory(folder);
    const Result run =
        compare({"--inputs", "hardest", "--methods", "shell,heap", "--sizes", "2,5,8", "--csv",
                 "--hardest", folder.string().c_str(), "--jobs", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> rows = lines_of(run.out);
    ASSERT_EQ(rows.size(), 7u);
    std::size_t row = 1;
    for (const int n : {2, 5, 8}) {
        // The hardest by C, and among those the most M.
        long long most_c[2] = {-1, -1};
        long long most_m[2] = {-1, -1};
        std::vector<int> ordering(static_cast<std::size_t>(n));
        std::iota(ordering.begin(), ordering.end(), 1);
        do {
            for (int k = 0; k < 2; ++k) {
                const Figures f = plain(k, ordering);
                // M decides only between orderings with the same C. Of the pairs C 10 M 3, C 10 M
                // 5 and C 9 M 8, the second wins: the row shows the M of the hardest array, not
                // the largest M of all.
                if (f.comparisons > most_c[k] ||
                    (f.comparisons == most_c[k] && f.moves > most_m[k])) {
                    most_c[k] = f.comparisons;
                    most_m[k] = f.moves;
                }
            }
        } while (std::next_permutation(ordering.begin(), ordering.end()));
        for (int k = 0; k < 2; ++k) {
            const std::string mc = std::to_string(most_m[k]);
            const std::string cc = std::to_string(most_c[k]);
            EXPECT_EQ(rows[row++], "hardest," + std::to_string(n) + "," + method_names[k] + ",1," +
                                       mc + ".000," + mc + "," + mc + "," + cc + ".000," + cc +
                                       "," + cc);
            std::string first;
            const std::vector<int> values =
                file_values(read_file(folder / (std::string(method_names[k]) + "-" +
                                                std::to_string(n) + ".txt")),
                            first);
            EXPECT_TRUE(is_ordering(values));
            // Several orderings can share the same C and M, so the file is judged by its counts
            // and not against one particular ordering.
            const Figures replayed = plain(k, values);
            EXPECT_EQ(replayed.moves, most_m[k]);
            EXPECT_EQ(replayed.comparisons, most_c[k]);
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(Hardest, TheSearchIsTheSameForEveryNumberOfWorkersAndItsArrayReplays) {
    for (const sortlab::METHOD* method : {&sortlab::METHODS[0], &sortlab::METHODS[1]}) {
        sortlab::compare::HardestSearch search;
        search.method = method->NAME;
        search.sort = method->SORT;
        // Far more orderings than could all be tried, so the result comes from the local search
        // and no brute force can confirm it as the most. The test checks instead that the array is
        // an ordering, replays to the counts found and does not change with the workers.
        search.size = 24;
        search.seed = 99;
        search.budget = 4800;  // 300 tries a restart: the default budget is for the program
        sortlab::compare::Hardest first;
        // One worker goes first and sets the reference. The budget of 4800 at 300 tries makes 16
        // restarts, which 4 workers can share evenly and 7 cannot, so both ways of dividing them
        // are tried.
        for (const unsigned jobs : {1U, 4U, 7U}) {
            search.jobs = jobs;
            sortlab::compare::Hardest found;
            ASSERT_TRUE(sortlab::compare::find_hardest(search, found));
            std::vector<int> values(found.values.begin(), found.values.end());
            ASSERT_TRUE(is_ordering(values));
            // Turns the pointer back into the index that plain takes: 0 for shell, 1 for heap.
            const Figures replayed = plain(method == &sortlab::METHODS[0] ? 0 : 1, values);
            EXPECT_EQ(static_cast<unsigned long long>(replayed.moves), found.counts.moves);
            EXPECT_EQ(static_cast<unsigned long long>(replayed.comparisons),
                      found.counts.comparisons);
            if (jobs == 1) {
                first = found;
            }
            EXPECT_EQ(found.values, first.values) << jobs;
        }
    }
}

// A sort that sets the stop flag at its STOP_AT-th call, as a stop that comes while the search
// sorts; the search's sort is a plain function, so its state is the test's own.
std::atomic<int> search_stopped{0};
// Counts the sorts begun by all workers together, so it has to be atomic.
std::atomic<unsigned long long> search_sorts{0};
constexpr unsigned long long stop_at = 5;

// fetch_add returns the count before the call, so adding 1 gives this call its own number, and
// exactly one call is the fifth however many workers run. The flag is set before the sort, which
// then still runs to its end, as if the stop had come while it was under way.
void shell_that_stops() {
    if (search_sorts.fetch_add(1) + 1 == stop_at) {
        search_stopped.store(1);
    }
    sortlab::SHELL();
}

TEST(Hardest, TheLocalSearchStopsWithinTheSortUnderWay) {
    // One worker makes no sort after the one during which the stop came; with more, each other
    // worker ends the one it is making. Tries are counted in blocks of 256 for the progress
    // line: a search that looked at the flag only there would sort on to the block's end.
    for (const unsigned jobs : {1U, 3U}) {
        // Both globals outlive a run, so they are cleared for each number of workers; a flag left
        // at 1 would stop the second search before its fifth sort.
        search_stopped.store(0);
        search_sorts.store(0);
        sortlab::compare::HardestSearch search;
        search.sort = shell_that_stops;
        search.size = 50;
        search.seed = 7;
        search.jobs = jobs;
        search.stopped = &search_stopped;
        sortlab::compare::Hardest found;
        EXPECT_FALSE(sortlab::compare::find_hardest(search, found)) << jobs;
        // Nothing but the fifth sort sets the flag, so fewer than 5 would mean the search ended
        // for another reason.
        EXPECT_GE(search_sorts.load(), stop_at) << jobs;
        // With one worker the two bounds leave exactly 5 sorts. With three, the two other workers
        // may each have one more under way, which allows 7.
        EXPECT_LE(search_sorts.load(), stop_at + jobs - 1) << jobs;
    }
}

// ---------------------------------------------------------------------------------------------

TEST(ExactRuns, BadUseIsOneLineWithStatusTwoAndWritesNothing) {
    const std::filesystem::path file = own_temp_path("bad-exact");
    const std::filesystem::path folder = own_temp_path("bad-exact-folder");
    std::filesystem::create_directory(folder);
    // The rows hold plain character pointers, so these strings must be named and live as long as
    // the rows; the pointer from a temporary would dangle.
    const std::string folder_name = folder.string();
    const std::string file_name = file.string();
    // Clears anything left at that path, since the loop takes a file there as a sign that a
    // refused run wrote something.
    std::filesystem::remove(file);
    struct Row {
        std::vector<const char*> args;
        std::string says;
    };
    // Each row pairs arguments with the exact text of the refusal. Where the limits depend on how
    // the program was built, the text is put together from the same build's answers. In the first
    // row size 8 would be possible, but one size out of reach refuses the whole run.
    const Row rows[] = {
        {{"--all", "--sizes", "8,13"},
         "--inputs all: shell visits every ordering and reaches 12 values, not 13"},
        {{"--all", "--sizes", "401", "--methods", "hoare"}, hoare_reaches(401)},
        {{"--all", "--sizes", "17", "--methods", "hoare"}, hoare_distributes(17)},
        {{"--inputs", "random,all", "--sizes", "200", "--methods", "heap,hoare"},
         "--inputs all: heap " +
             std::string(sortlab::compare::counting_built()
                             ? "counts every ordering and reaches 17"
                             : "visits every ordering and reaches 12") +
             " values, not 200" + without_gmp()},
        {{"--methods", "quick"},
         "--methods takes " + second_methods::methods_option_choice() + ", not 'quick'"},
        {{"--inputs", "hardest", "--hardest", folder_name.c_str(), "--methods", "heap,quick"},
         "--methods takes " + second_methods::methods_option_choice() + ", not 'quick'"},
        {{"--methods", "heap,Heap"},
         "--methods takes " + second_methods::methods_option_choice() + ", not 'Heap'"},
        {{"--methods", "heap,heap"}, "--methods lists heap twice"},
        {{"--methods", "heap,"}, "--methods has an empty item in 'heap,'"},
        {{"--methods"}, "--methods needs a value"},
        {{"--inputs", "hardest", "--hardest"}, "--hardest needs a value"},
        {{"--inputs", "hardest", "--hardest="}, "--hardest needs a folder"},
        {{"--inputs", "hardest", "--hardest", "/nonexistent/folder"},
         "--hardest needs a folder: '/nonexistent/folder' is none"},
        {{"--hardest", "."},
         "--hardest writes the arrays of the input kind hardest, which --inputs does not list"},
        {{"--distribution="}, "--distribution needs a file name"},
    };
    for (const Row& row : rows) {
        std::vector<const char*> args = row.args;
        if (!row.says.starts_with("--distribution")) {
            // Adds an output file to each run so that there is something that must not be written.
            // It goes in front because some rows end in an option without its value, which would
            // otherwise take the next argument. The row about --distribution itself is left as it
            // is.
            args.insert(args.begin(), {"--distribution", file_name.c_str()});
        }
        const Result run = compare(args);
        EXPECT_EQ(run.status, 2) << row.says;
        EXPECT_EQ(run.out, "") << row.says;
        // Takes the first line with its line break. If there is no break, npos + 1 wraps to 0 and
        // first is empty, so the comparison below fails as it should.
        const std::string first = run.err.substr(0, run.err.find('\n') + 1);
        EXPECT_EQ(first, "sortlab-compare: " + row.says + "\n");
        EXPECT_TRUE(run.err.substr(first.size()).starts_with("usage: sortlab-compare"));
        EXPECT_FALSE(std::filesystem::exists(file)) << row.says;
    }
    // The distribution and another output under one name are one file: refused in one line.
    const std::string same = "sortlab-exact-same-file";
    const Result twice = compare({"--per-array", same.c_str(), "--distribution", same.c_str()});
    EXPECT_EQ(twice.status, 2);
    EXPECT_EQ(twice.out, "");
    // Compares the whole error text, so unlike the rows above this refusal must not be followed by
    // the usage.
    EXPECT_EQ(twice.err, "sortlab-compare: --per-array '" + same + "' and --distribution '" + same +
                             "' are the same file\n");
    EXPECT_FALSE(std::filesystem::exists(same));
    // One of the rows named this folder for the hardest arrays together with an unknown method, so
    // a file here would mean that arrays were written before the arguments had been checked.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    std::filesystem::remove_all(folder);
}

}  // namespace
