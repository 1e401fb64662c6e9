// Every ordering counted instead of visited: the same bytes both ways where both reach, past them
// the counted means against sampled means of the tests' second implementation of the methods, and
// the counted distributions over all n! orderings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "compare/counting.h"
#include "second_methods.h"
#include "support.h"

using namespace testing_support;

namespace {

// A whole number of any length in decimal, as a double: its first 17 digits, times the power of
// ten of the rest.
double decimal_value(const std::string& digits) {
    const std::size_t kept = std::min<std::size_t>(17, digits.size());
    return std::stod(digits.substr(0, kept)) *
           std::pow(10.0, static_cast<double>(digits.size() - kept));
}

// A fraction "p/q" or "p" as a number, p and q of any length.
double value_of(const std::string& fraction) {
    const std::size_t slash = fraction.find('/');
    if (slash == std::string::npos) {
        return decimal_value(fraction);
    }
    const std::string numerator = fraction.substr(0, slash);
    const std::string denominator = fraction.substr(slash + 1);
    // The two scaled alike, so that neither overflows a double.
    const std::size_t shift = std::max(numerator.size(), denominator.size()) - 17;
    const auto scaled = [shift](const std::string& digits) {
        return digits.size() <= shift ? 0.0
                                      : decimal_value(digits.substr(0, digits.size() - shift));
    };
    return numerator.size() > 17 || denominator.size() > 17
               ? scaled(numerator) / scaled(denominator)
               : std::stod(numerator) / std::stod(denominator);
}

TEST(Counting, TheMethodsWithDistributionsCountedGiveTheBytesOfEveryOrderingVisited) {
    if (!sortlab::compare::counting_built()) {
        GTEST_SKIP() << "built without GMP: nothing is counted";
    }
    const std::filesystem::path visited_file = own_temp_path("visited-distribution");
    const std::filesystem::path counted_file = own_temp_path("counted-distribution");
    const std::string visited_name = visited_file.string();
    const std::string counted_name = counted_file.string();
    const std::vector<std::vector<const char*>> runs = {
        {"--all", "--sizes", "2,3,4,5,6,7,8,9", "--methods", "hoare,insertion,selection,bubble",
         "--csv", "--spread", "--fractions", "--full-counts"},
        {"--all", "--sizes", "3,6,9", "--methods", "all", "--spread"},
        {"--inputs", "all,zero", "--sizes", "8", "--full-counts", "--spread"},
    };
    for (const std::vector<const char*>& args : runs) {
        std::vector<const char*> visiting = args;
        visiting.insert(visiting.end(), {"--distribution", visited_name.c_str()});
        std::vector<const char*> counting = args;
        counting.insert(counting.end(), {"--distribution", counted_name.c_str()});
        const Result visited = compare(visiting);
        const Result counted = compare(counting, true);
        ASSERT_EQ(visited.status, 0) << visited.err;
        ASSERT_EQ(counted.status, 0) << counted.err;
        // The counted table says how each counted row was counted, in a line of its own.
        std::string said;
        for (const std::string& line : lines_of(counted.out)) {
            if (line != "          counted, not visited: by the partitions' patterns" &&
                line != "          counted, not visited: by the inversion table" &&
                line != "          counted, not visited: by the cycles") {
                said += line + "\n";
            }
        }
        EXPECT_EQ(said, visited.out);
        EXPECT_EQ(read_file(counted_file), read_file(visited_file));
    }
    std::filesystem::remove(visited_file);
    std::filesystem::remove(counted_file);
}

TEST(Counting, TheHeapSortCountedGivesTheMeansOfEveryOrderingVisited) {
    if (!sortlab::compare::counting_built()) {
        GTEST_SKIP() << "built without GMP: nothing is counted";
    }
    const std::vector<const char*> args{"--all",  "--sizes", "2,3,4,5,6,7,8,9", "--methods",
                                        "heap",   "--csv",   "--fractions",     "--full-counts",
                                        "--jobs", "3"};
    const std::vector<std::string> visited = lines_of(compare(args).out);
    const std::vector<std::string> counted = lines_of(compare(args, true).out);
    ASSERT_EQ(counted.size(), visited.size());
    EXPECT_EQ(counted[0], visited[0]);
    for (std::size_t row = 1; row < visited.size(); ++row) {
        const std::vector<std::string> seen = fields_of(visited[row]);
        const std::vector<std::string> made = fields_of(counted[row]);
        ASSERT_EQ(made.size(), seen.size());
        // input,size,method,arrays, then mean,min,max of M, C, K and W, then the fractions: the
        // heap's counting gives no least or most, whose cells stay empty.
        for (std::size_t cell = 0; cell < seen.size(); ++cell) {
            const bool extreme = cell >= 4 && cell < 16 && (cell - 4) % 3 != 0;
            EXPECT_EQ(made[cell], extreme ? "" : seen[cell]) << visited[row] << " cell " << cell;
        }
    }
}

// The mean of each counter over random orderings of 1..n sorted by the second implementation,
// and its standard error.
struct Sampled {
    double mean[4] = {};
    double error[4] = {};
};

Sampled sampled(int method, int n, int arrays, std::uint32_t seed) {
    std::mt19937 draws(seed);
    double sums[4] = {};
    double squares[4] = {};
    second_methods::Values values(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k < arrays; ++k) {
        std::iota(values.begin() + 1, values.end(), 1);
        // Fisher and Yates, each draw the upper bits of a 64-bit product: the same on every
        // standard library.
        for (int i = n; i >= 2; --i) {
            const auto j = 1 + static_cast<int>(
                                   (std::uint64_t{draws()} * static_cast<std::uint64_t>(i)) >> 32);
            std::swap(values[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(j)]);
        }
        const second_methods::Counts counts =
            second_methods::counts_of(static_cast<std::size_t>(method), values);
        const double each[4] = {
            static_cast<double>(counts.moves), static_cast<double>(counts.counted),
            static_cast<double>(counts.comparisons), static_cast<double>(counts.stores)};
        for (int f = 0; f < 4; ++f) {
            sums[f] += each[f];
            squares[f] += each[f] * each[f];
        }
    }
    Sampled found;
    for (int f = 0; f < 4; ++f) {
        found.mean[f] = sums[f] / arrays;
        const double variance = squares[f] / arrays - found.mean[f] * found.mean[f];
        found.error[f] = std::sqrt(variance / arrays);
    }
    return found;
}

TEST(Counting, PastTwelveTheCountedMeansAgreeWithSampledOnesWithinTheirError) {
    if (!sortlab::compare::counting_built()) {
        GTEST_SKIP() << "built without GMP: nothing is counted";
    }
    struct Case {
        const char* method;
        int index;  // in the second implementation's table
        const char* size;
    };
    // The Hoare sort at the lab's own size, counted by the pairs of its scans; under an emulator,
    // where that takes minutes, at fewer values.
#ifdef SORTLAB_EMULATOR
    const char* const hoare_size = "60";
#else
    const char* const hoare_size = "200";
#endif
    for (const Case& each :
         {Case{"heap", 1, "13"}, Case{"hoare", 2, "13"}, Case{"hoare", 2, "15"},
          Case{"hoare", 2, "22"}, Case{"hoare", 2, hoare_size}, Case{"insertion", 3, "30"},
          Case{"selection", 4, "30"}, Case{"bubble", 5, "30"}, Case{"bubble", 5, "200"}}) {
        const Result run = compare({"--all", "--sizes", each.size, "--methods", each.method,
                                    "--csv", "--fractions", "--full-counts"});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = lines_of(run.out);
        ASSERT_EQ(lines.size(), 2U);
        const std::vector<std::string> cells = fields_of(lines[1]);
        ASSERT_EQ(cells.size(), 20U);
        const int n = std::stoi(each.size);
        const Sampled found = sampled(each.index, n, n >= 100 ? 4000 : 20000, 2026);
        for (int f = 0; f < 4; ++f) {
            const double counted = value_of(cells[16 + static_cast<std::size_t>(f)]);
            // The three decimals shown are the fraction's, rounded half up.
            char shown[40];
            std::snprintf(shown, sizeof shown, "%.3f", counted);
            EXPECT_EQ(cells[4 + 3 * static_cast<std::size_t>(f)], shown);
            EXPECT_LE(std::abs(counted - found.mean[f]), 4 * found.error[f] + 1e-9)
                << each.method << " at " << n << ", counter " << f << ": counted " << counted
                << ", sampled " << found.mean[f] << " +- " << found.error[f];
        }
    }
}

TEST(Counting, TheCountedDistributionsCoverEveryOrderingOnce) {
    if (!sortlab::compare::counting_built()) {
        GTEST_SKIP() << "built without GMP: nothing is counted";
    }
    const std::filesystem::path file = own_temp_path("counted-16");
    const std::string name = file.string();
    const Result run = compare({"--all", "--sizes", "16", "--methods", "hoare", "--csv",
                                "--fractions", "--full-counts", "--distribution", name.c_str()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> row = fields_of(lines_of(run.out)[1]);
    const unsigned long long orderings = 20922789888000ULL;  // 16!
    EXPECT_EQ(row[3], std::to_string(orderings));
    // For each counter the orderings of its values add up to 16!, and their values to the sum
    // whose mean the fraction is, with the least and most values the row's.
    std::map<std::string, std::pair<unsigned long long, long double>> counters;
    std::map<std::string, std::pair<unsigned long long, unsigned long long>> ends;
    const std::vector<std::string> lines = lines_of(read_file(file));
    ASSERT_EQ(lines[0], "input,size,method,counter,value,arrays");
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::vector<std::string> cells = fields_of(lines[k]);
        const unsigned long long value = std::stoull(cells[4]);
        const unsigned long long arrays = std::stoull(cells[5]);
        auto& [count, sum] = counters[cells[3]];
        count += arrays;
        sum += static_cast<long double>(value) * static_cast<long double>(arrays);
        auto& [least, most] = ends.try_emplace(cells[3], value, value).first->second;
        least = std::min(least, value);
        most = std::max(most, value);
    }
    const char* const names[] = {"M", "C", "K", "W"};
    for (std::size_t f = 0; f < 4; ++f) {
        EXPECT_EQ(counters[names[f]].first, orderings) << names[f];
        const double mean = static_cast<double>(counters[names[f]].second / orderings);
        EXPECT_NEAR(mean, value_of(row[16 + f]), 1e-9) << names[f];
        EXPECT_EQ(row[5 + 3 * f], std::to_string(ends[names[f]].first)) << names[f];
        EXPECT_EQ(row[6 + 3 * f], std::to_string(ends[names[f]].second)) << names[f];
    }
    // The Hoare sort's C never passes the bound its hardest arrays reach, 1 + (n - 1)(n - 2)/2.
    EXPECT_EQ(ends["C"].second, 1U + 15U * 14U / 2U);
    std::filesystem::remove(file);
}

}  // namespace
