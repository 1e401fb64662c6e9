// sortlab-compare --full-counts on the computed kinds, every ordering (all) and the hardest arrays,
// against a brute force over the orderings with the second implementation of the methods: K and W
// beside M and C in the rows, the exact fractions, the spread, the distribution and the hardest
// arrays' files; and bad use.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "second_methods.h"
#include "support.h"

using namespace testing_support;

namespace {

// The methods of sortlab's menu, which the runs here take by default.
const std::vector<std::string> method_names = second_methods::menu_names();
// In the order of the second index of Counted, so that a name and its counts share one index.
const char* const counter_names[] = {"M", "C", "K", "W"};

// counted[method][counter][value] = arrays, the counters M, C, K, W.
using Counted = std::array<std::array<std::map<long long, long long>, 4>, 3>;

// Adds one array to the counts of all three methods, so every counter of every method ends up with
// the same total of arrays.
void count(const std::vector<int>& values, Counted& counted) {
    // A leading 0 fills index 0, so the array's own values start at index 1.
    second_methods::Values a{0};
    a.insert(a.end(), values.begin(), values.end());
    for (std::size_t k = 0; k < 3; ++k) {
        const second_methods::Counts counts = second_methods::counts_of(k, a);
        // The four lines fix what each index means: M is moves, C is counted, K is comparisons and
        // W is stores. A value met for the first time starts at 0 in the map.
        ++counted[k][0][counts.moves];
        ++counted[k][1][counts.counted];
        ++counted[k][2][counts.comparisons];
        ++counted[k][3][counts.stores];
    }
}

// Counts all n! orderings of 1 to n, for example 720 for n = 6 and 40320 for n = 8, so the time
// grows steeply with n.
Counted every_ordering(int n) {
    Counted counted;
    std::vector<int> ordering(static_cast<std::size_t>(n));
    // Ascending order is the first permutation; from any other start next_permutation would leave
    // out those before it. The loop tests at its end so that this first one is counted too.
    std::iota(ordering.begin(), ordering.end(), 1);
    do {
        count(ordering, counted);
    } while (std::next_permutation(ordering.begin(), ordering.end()));
    return counted;
}

// ARRAYS arrays of N values by the random kind's rule, each value the upper half of a 32-bit
// draw times n, from a generator seeded with SEED.
Counted random_arrays(int n, int arrays, std::uint32_t seed) {
    // One generator serves all the arrays of a size, and a call for another size starts again from
    // the seed. The expected rows depend on both.
    sortlab::MT19937 generator(seed);
    Counted counted;
    for (int r = 0; r < arrays; ++r) {
        std::vector<int> values(static_cast<std::size_t>(n));
        // The generator is captured by reference so that its draws run on from array to array; a
        // copy would give the same values each time. Unlike an ordering, such an array may hold a
        // value twice.
        std::generate(values.begin(), values.end(),
                      [&generator, n] { return below(generator, n); });
        count(values, counted);
    }
    return counted;
}

// Every value of a counter, as many times as arrays gave it, in ascending order.
std::vector<long long> spelled_out(const std::map<long long, long long>& values) {
    std::vector<long long> all;
    for (const auto& [value, arrays] : values) {
        all.insert(all.end(), static_cast<std::size_t>(arrays), value);
    }
    return all;
}

// mean,least,most of one counter: the mean with three decimals rounded half up on the quotient.
std::string tally_cells(const std::map<long long, long long>& values) {
    const std::vector<long long> all = spelled_out(values);
    const auto arrays = static_cast<long long>(all.size());
    const long long sum = std::accumulate(all.begin(), all.end(), 0LL);
    // Whole numbers throughout, so no binary fraction can tip the rounding. A sum of 5 over 3
    // arrays gives 10003 / 6 = 1667, shown as 1.667; a sum of 1 over 16 gives 2016 / 32 = 63,
    // shown as 0.063, its exact half rounded up. This needs at least one array and a sum that is
    // not negative.
    const long long thousandths = (2000 * sum + arrays) / (2 * arrays);
    char mean[48];
    // The %03 keeps the zeros of the decimals: 63 thousandths must read 0.063, not 0.63.
    std::snprintf(mean, sizeof mean, "%lld.%03lld", thousandths / 1000, thousandths % 1000);
    std::string cells = mean;
    cells += ',';
    cells += std::to_string(all.front());
    cells += ',';
    cells += std::to_string(all.back());
    return cells;
}

// sd,p01,p25,p50,p75,p99: the deviation over the arrays, dividing by their number, and the
// percentiles by nearest rank, the least rank R with R / N >= p / 100.
std::string spread_cells(const std::map<long long, long long>& values) {
    const std::vector<long long> all = spelled_out(values);
    const auto arrays = static_cast<long double>(all.size());
    const long double mean = std::accumulate(all.begin(), all.end(), 0.0L,
                                             [](long double sum, long long v) {
                                                 return sum + static_cast<long double>(v);
                                             }) /
                             arrays;
    // The squares are taken about the mean found above, in a second pass. A single array has no
    // deviation and gives 0.000.
    const long double squares =
        std::accumulate(all.begin(), all.end(), 0.0L, [mean](long double sum, long long v) {
            const long double deviation = static_cast<long double>(v) - mean;
            return sum + deviation * deviation;
        });
    char sd[48];
    std::snprintf(sd, sizeof sd, "%.3f", static_cast<double>(std::sqrt(squares / arrays)));
    std::string cells = sd;
    for (const std::size_t p : {1U, 25U, 50U, 75U, 99U}) {
        std::size_t rank = 1;
        // The rank is found by comparing whole numbers, without dividing. With 120 arrays, p = 1
        // gives rank 2, since 100 < 120, p = 25 gives 30 and p = 99 gives 119. One array leaves
        // the rank at 1, and as p is below 100 the rank cannot pass the number of arrays.
        while (rank * 100 < p * all.size()) {
            ++rank;
        }
        cells += ',';
        // Ranks count from 1, positions from 0.
        cells += std::to_string(all[rank - 1]);
    }
    return cells;
}

// The CSV row of one input, size and method, with the spread's and the fractions' columns.
std::string csv_row(const std::string& input, int n, std::size_t k, const Counted& counted) {
    // The counts of M serve for the number of arrays, as each array adds one to every counter.
    const auto arrays = static_cast<long long>(spelled_out(counted[k][0]).size());
    std::string row = input;
    row += ',';
    row += std::to_string(n);
    row += ',';
    row += method_names[k];
    row += ',';
    row += std::to_string(arrays);
    // Three passes over the counters, in the order of the head: first all the means with least and
    // most, then all the spreads, then all the fractions. Joining them into one pass would put the
    // cells under the wrong names.
    for (const auto& values : counted[k]) {
        row += ',';
        row += tally_cells(values);
    }
    for (const auto& values : counted[k]) {
        row += ',';
        row += spread_cells(values);
    }
    for (const auto& values : counted[k]) {
        const std::vector<long long> all = spelled_out(values);
        row += ',';
        row += fraction(std::accumulate(all.begin(), all.end(), 0LL), arrays);
    }
    return row;
}

// Four cells name the row, then come 4 x 3, 4 x 6 and 4 x 1 for the counters, 44 in all. It must
// change together with csv_row, since the tests compare whole files.
const char* const full_head =
    "input,size,method,arrays,M_mean,M_min,M_max,C_mean,C_min,C_max,K_mean,K_min,K_max,"
    "W_mean,W_min,W_max,"
    "M_sd,M_p01,M_p25,M_p50,M_p75,M_p99,C_sd,C_p01,C_p25,C_p50,C_p75,C_p99,"
    "K_sd,K_p01,K_p25,K_p50,K_p75,K_p99,W_sd,W_p01,W_p25,W_p50,W_p75,W_p99,"
    "M_fraction,C_fraction,K_fraction,W_fraction";

// The words of a line joined by single blanks.
std::string words_of(const std::string& line) {
    std::istringstream words(line);
    std::string joined;
    for (std::string word; words >> word;) {
        joined += joined.empty() ? "" : " ";
        joined += word;
    }
    return joined;
}

// ---------------------------------------------------------------------------------------------

TEST(EveryOrderingFullCounts, RowsAreTheBruteForceCountsWithFractionsAndSpread) {
    // Three workers share the work, yet the rows must come out by size and then by method, as the
    // loop below builds them.
    const Result run = compare({"--all", "--sizes", "2,3,4,5,6,7,8", "--full-counts", "--csv",
                                "--fractions", "--spread", "--jobs", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::string expected = std::string(full_head) + "\n";
    for (int n = 2; n <= 8; ++n) {
        const Counted counted = every_ordering(n);
        for (std::size_t k = 0; k < 3; ++k) {
            expected += csv_row("all", n, k, counted) + "\n";
        }
    }
    // The whole output is compared at once, so an extra, missing or misplaced row fails as surely
    // as a wrong figure.
    EXPECT_EQ(run.out, expected);
}

TEST(EveryOrderingFullCounts, TheTableGivesKAndWAndTheirExactMeans) {
    const Result run = compare({"--all", "--sizes", "6", "--full-counts"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Counted counted = every_ordering(6);
    const std::vector<std::string> lines = lines_of(run.out);
    // The joined lines serve the comparisons; the lines as printed are kept beside them, since the
    // check of the width at the end needs their real length.
    std::vector<std::string> joined(lines.size());
    std::transform(lines.begin(), lines.end(), joined.begin(), words_of);
    const auto at = [&joined](const std::string& line) {
        return std::find(joined.begin(), joined.end(), line);
    };
    for (std::size_t k = 0; k < 3; ++k) {
        // The row: each counter's mean, least and most.
        std::string row = std::string("all ") + method_names[k];
        std::string means[4];
        for (std::size_t figure = 0; figure < 4; ++figure) {
            std::string cells = tally_cells(counted[k][figure]);
            std::replace(cells.begin(), cells.end(), ',', ' ');
            row += " " + cells;
            const std::vector<long long> all = spelled_out(counted[k][figure]);
            // 720 is 6!, the number of orderings of the size asked for, and must change with it.
            means[figure] = fraction(std::accumulate(all.begin(), all.end(), 0LL), 720);
        }
        // The whole line has to match, so the row also proves that the four counters stand in the
        // order M, C, K, W with nothing between them.
        EXPECT_NE(at(row), joined.end()) << row << "\n" << run.out;
        // The exact means under the table: M and C on the method's line, K and W on the next.
        const std::string first =
            std::string(method_names[k]) + " M = " + means[0] + " C = " + means[1];
        const auto line = at(first);
        // Both checks stop the test before the next line is read through an iterator that may be
        // the end.
        ASSERT_NE(line, joined.end()) << first << "\n" << run.out;
        ASSERT_NE(line + 1, joined.end());
        EXPECT_EQ(*(line + 1), "K = " + means[2] + " W = " + means[3]) << run.out;
    }
    // The lines of the exact means stay within 80 columns.
    const auto means = std::find_if(joined.begin(), joined.end(), [](const std::string& line) {
        return line.starts_with("exact means");
    });
    // Makes sure that the heading is there; otherwise the loop below could pass without having met
    // the lines it is meant for.
    ASSERT_NE(means, joined.end()) << run.out;
    for (const std::string& line : lines) {
        // The table's own rows start at the margin with the input's name, so this limit does not
        // touch them.
        if (line.starts_with("exact means") || line.starts_with("  ")) {
            EXPECT_LE(line.size(), 80U) << line;
        }
    }
}

TEST(EveryOrderingFullCounts, TheSpreadTableHasRowsForKAndW) {
    // The other tests of the spread read the CSV; here it is the printed table, with a row for
    // each counter instead of a group of columns.
    const Result run = compare({"--all", "--sizes", "5", "--full-counts", "--spread"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Counted counted = every_ordering(5);
    std::vector<std::string> expected;
    for (std::size_t k = 0; k < 3; ++k) {
        for (std::size_t figure = 0; figure < 4; ++figure) {
            std::string cells = spread_cells(counted[k][figure]);
            std::replace(cells.begin(), cells.end(), ',', ' ');
            expected.push_back(std::string("all 5 ") + method_names[k] + " " +
                               counter_names[figure] + " " + cells);
        }
    }
    std::vector<std::string> shown;
    for (const std::string& line : lines_of(run.out)) {
        // The rows of the main table go on with the method after the input, those of the spread
        // with the size, so "all 5 " picks out the latter.
        if (line.starts_with("all ") && words_of(line).starts_with("all 5 ")) {
            shown.push_back(words_of(line));
        }
    }
    // Twelve rows, three methods by four counters, compared in their order.
    EXPECT_EQ(shown, expected) << run.out;
}

// The distribution file and the CSV of every ordering and of random arrays, both whole.
TEST(EveryOrderingFullCounts, TheDistributionHasKAndWAfterMAndC) {
    const std::filesystem::path file = own_temp_path("full-distribution");
    // The text is kept in a variable because c_str() points into it; taken from a temporary, the
    // pointer would dangle before the run.
    const std::string name = file.string();
    const Result run = compare({"--inputs", "all,random", "--sizes", "4,5", "--random", "40",
                                "--seed", "77", "--full-counts", "--distribution", name.c_str(),
                                "--csv", "--spread", "--fractions", "--jobs", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Read before the file is removed, and removed before the comparisons, so a mismatch leaves
    // nothing behind.
    const std::string written = read_file(file);
    std::filesystem::remove(file);
    std::string expected_file = "input,size,method,counter,value,arrays\n";
    std::string expected_csv = std::string(full_head) + "\n";
    // The first index is the input, the second the size less 4. Each random entry starts from seed
    // 77 afresh, so the run must draw every size's arrays from the start of the sequence and not
    // go on from the size before.
    const Counted rows[2][2] = {{every_ordering(4), every_ordering(5)},
                                {random_arrays(4, 40, 77), random_arrays(5, 40, 77)}};
    const char* const inputs[] = {"all", "random"};
    // The distribution goes by input and then size, the other way round from the CSV below, so the
    // two need loops of their own.
    for (std::size_t input = 0; input < 2; ++input) {
        for (std::size_t size = 0; size < 2; ++size) {
            const int n = 4 + static_cast<int>(size);
            for (std::size_t k = 0; k < 3; ++k) {
                for (std::size_t figure = 0; figure < 4; ++figure) {
                    // The map yields the values in ascending order and holds just those that some
                    // array gave, so the file must have no rows with 0 arrays.
                    for (const auto& [value, arrays] : rows[input][size][k][figure]) {
                        expected_file += std::string(inputs[input]) + "," + std::to_string(n) +
                                         "," + method_names[k] + "," + counter_names[figure] + "," +
                                         std::to_string(value) + "," + std::to_string(arrays) +
                                         "\n";
                    }
                }
            }
        }
    }
    // The CSV goes size by size, then input.
    for (std::size_t size = 0; size < 2; ++size) {
        for (std::size_t input = 0; input < 2; ++input) {
            for (std::size_t k = 0; k < 3; ++k) {
                expected_csv +=
                    csv_row(inputs[input], 4 + static_cast<int>(size), k, rows[input][size]) + "\n";
            }
        }
    }
    EXPECT_EQ(written, expected_file);
    EXPECT_EQ(run.out, expected_csv);
}

TEST(EveryOrderingFullCounts, EveryNumberOfWorkersGivesTheSameBytes) {
    const std::filesystem::path file = own_temp_path("full-distribution-jobs");
    const std::string name = file.string();
    // Holds the CSV, the distribution and the table of the first run, the one with a single
    // worker, as the measure for the run with three.
    std::string first[3];
    for (const char* jobs : {"1", "3"}) {
        const Result csv = compare({"--all", "--sizes", "7,8", "--full-counts", "--csv", "--spread",
                                    "--fractions", "--jobs", jobs, "--distribution", name.c_str()});
        ASSERT_EQ(csv.status, 0) << csv.err;
        const Result table =
            compare({"--all", "--sizes", "8", "--full-counts", "--spread", "--jobs", jobs});
        ASSERT_EQ(table.status, 0) << table.err;
        // The file read here is that of the CSV run just made, as the run for the table is given
        // no --distribution.
        const std::string got[3] = {csv.out, read_file(file), table.out};
        for (std::size_t k = 0; k < 3; ++k) {
            // On the first pass the text is stored and then compared with itself; the comparison
            // starts to tell something with the second number of workers.
            if (first[k].empty()) {
                first[k] = got[k];
            }
            EXPECT_EQ(got[k], first[k]) << "--jobs " << jobs;
        }
    }
    std::filesystem::remove(file);
}

// ---------------------------------------------------------------------------------------------

TEST(HardestFullCounts, EachArraysKAndWAreThoseOfTheArrayWritten) {
    const std::filesystem::path folder = own_temp_path("hardest-full");
    // The folder has to be there before the run: --hardest refuses a path that is no folder.
    std::filesystem::create_directory(folder);
    const std::string name = folder.string();
    const Result run =
        compare({"--inputs", "hardest", "--sizes", "3,8", "--full-counts", "--csv", "--spread",
                 "--fractions", "--hardest", name.c_str(), "--jobs", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Size 200 is asked of hoare alone and in a run of its own, so its output gets a head and an
    // expected text apart from the first run's.
    const Result hoare =
        compare({"--inputs", "hardest", "--sizes", "200", "--methods", "hoare", "--full-counts",
                 "--csv", "--spread", "--fractions", "--hardest", name.c_str()});
    ASSERT_EQ(hoare.status, 0) << hoare.err;
    std::string expected = std::string(full_head) + "\n";
    std::string expected_hoare = expected;
    for (const int n : {3, 8, 200}) {
        for (std::size_t k = 0; k < 3; ++k) {
            // Index 2 is hoare in the list of methods; no other method has a file or a row for
            // 200.
            if (n == 200 && k != 2) {
                continue;
            }
            std::string first;
            // The expected counts start from the file the program wrote, not from an array known
            // beforehand, so the file and the row are held to each other.
            const std::vector<int> values =
                file_values(read_file(folder / (std::string(method_names[k]) + "-" +
                                                std::to_string(n) + ".txt")),
                            first);
            std::vector<int> sorted = values;
            std::sort(sorted.begin(), sorted.end());
            std::vector<int> ordering(static_cast<std::size_t>(n));
            std::iota(ordering.begin(), ordering.end(), 1);
            // Equal to 1 to n once sorted means that no value is missing, repeated or out of
            // range.
            EXPECT_EQ(sorted, ordering) << method_names[k] << " " << n;
            // Fresh for each file, so the row speaks of one array: the mean, least and most agree
            // and the deviation is 0.000. All three methods are counted on it, but just the one
            // the file belongs to is used.
            Counted counted;
            count(values, counted);
            (n == 200 ? expected_hoare : expected) += csv_row("hardest", n, k, counted) + "\n";
            // The first line names the four counters of the array.
            const std::string says = "M = " + std::to_string(counted[k][0].begin()->first) +
                                     " C = " + std::to_string(counted[k][1].begin()->first) +
                                     " K = " + std::to_string(counted[k][2].begin()->first) +
                                     " W = " + std::to_string(counted[k][3].begin()->first);
            // The text on both sides of the figures is part of the search, so W cannot match by
            // its first digits alone.
            EXPECT_NE(first.find("): " + says + "; no array of "), std::string::npos) << first;
        }
    }
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(hoare.out, expected_hoare);
    // Replayed by sortlab-trace, which skips the first line for its letters.
    const std::string file = (folder / "hoare-200.txt").string();
    const Result replay = run_trace({"hoare", "--values", file.c_str(), "--text"});
    ASSERT_EQ(replay.status, 0) << replay.err;
    const std::vector<std::string> lines = lines_of(replay.out);
    ASSERT_FALSE(lines.empty());
    // For 200 values this is 199 and 1 + 199 x 198 / 2 = 19702. The newline that splitting into
    // lines took away is put back for the comparison.
    EXPECT_EQ(lines.back() + "\n", counters(199, 1 + 199LL * 198 / 2));
    // Left to the end because the replay above still reads a file in the folder.
    std::filesystem::remove_all(folder);
}

// ---------------------------------------------------------------------------------------------

TEST(ExactFullCounts, BadUseIsOneLineWithStatusTwoAndWritesNothing) {
    const std::filesystem::path file = own_temp_path("bad-full-exact");
    const std::string file_name = file.string();
    // Clears away what an interrupted run may have left, so that a file found after a run was
    // written by it.
    std::filesystem::remove(file);
    struct Row {
        std::vector<const char*> args;
        std::string says;
    };
    // In the first row 8 is within shell's reach and 13 is not: one size too large refuses the
    // whole run, with no rows for the other.
    const Row rows[] = {
        {{"--all", "--sizes", "8,13"},
         "--inputs all: shell visits every ordering and reaches 12 values, not 13"},
        {{"--all", "--sizes", "401", "--methods", "hoare"}, hoare_reaches(401)},
        {{"--all", "--sizes", "17", "--methods", "hoare"}, hoare_distributes(17)},
        {{"--inputs", "hardest", "--hardest", "/nonexistent/folder"},
         "--hardest needs a folder: '/nonexistent/folder' is none"},
        {{"--hardest", "."},
         "--hardest writes the arrays of the input kind hardest, which --inputs does not list"},
        {{"--all", "--methods", "heap,quick"},
         "--methods takes " + second_methods::methods_option_choice() + ", not 'quick'"},
    };
    for (const Row& row : rows) {
        // Every row also asks for a distribution file, which lets the last check show that the
        // fault was found before anything was opened for writing.
        std::vector<const char*> args{"--full-counts", "--distribution", file_name.c_str()};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const Result run = compare(args);
        EXPECT_EQ(run.status, 2) << row.says;
        EXPECT_EQ(run.out, "") << row.says;
        // Up to and including the first newline. With no newline, npos + 1 wraps to 0 and the text
        // is empty, so the comparison fails instead of reading astray.
        const std::string first = run.err.substr(0, run.err.find('\n') + 1);
        EXPECT_EQ(first, "sortlab-compare: " + row.says + "\n");
        // The usage must follow directly after the one line of the fault.
        EXPECT_TRUE(run.err.substr(first.size()).starts_with("usage: sortlab-compare"));
        EXPECT_FALSE(std::filesystem::exists(file)) << row.says;
    }
}

}  // namespace
