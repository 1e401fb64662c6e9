// Every method of the table wherever a method works, against its second implementation: every
// ordering of small arrays, every kind of input, the hardest arrays, the text trace and its
// writes, the full counts, the plot and the width of the method column.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "fill/inputs.h"
#include "second_methods.h"
#include "sort/sort.h"
#include "support.h"

using namespace testing_support;

namespace {

// The tally of one counter over a run's arrays, and its cells in the CSV: the mean rounded half
// up to three decimals, the least and the most.
struct Tally {
    // Adding in integers keeps the sum exact until cells() does its one rounding.
    long long sum = 0;
    // Each extreme starts at the far end of the type's range, so the first value taken replaces
    // both.
    long long least = std::numeric_limits<long long>::max();
    long long most = std::numeric_limits<long long>::min();
    long long arrays = 0;

    void take(long long value) {
        sum += value;
        least = std::min(least, value);
        most = std::max(most, value);
        ++arrays;
    }
    // Appended piece by piece: g++ 12 for MinGW warns falsely of an overlap in "," + string.
    std::string cells() const {
        // Half of the divisor is added before the integer division, which rounds a non-negative
        // sum half up. A sum of 2 over 3 arrays gives (2000 + 1) / 3 = 667, written as 0.667. At
        // least one array must have been taken, or this divides by zero.
        const long long thousandths = (sum * 1000 + arrays / 2) / arrays;
        std::string text = ",";
        text += std::to_string(thousandths / 1000);
        text += '.';
        // Adding 1000 and dropping the first digit keeps the leading zeros: a remainder of 7
        // becomes 1007 and then "007".
        text += std::to_string(1000 + thousandths % 1000).substr(1);
        text += ',';
        text += std::to_string(least);
        text += ',';
        text += std::to_string(most);
        return text;
    }
};

// The four counters of every method over a run's arrays.
struct Tallies {
    // Indexed like second_methods::methods, so that the k passed to counts_of also picks the name
    // in rows().
    std::vector<std::array<Tally, 4>> of =
        std::vector<std::array<Tally, 4>>(std::size(second_methods::methods));

    // START holds its values from index 1, with slot 0 in front of them. Each method is counted on
    // the same starting array.
    void take(const second_methods::Values& start) {
        for (std::size_t k = 0; k < of.size(); ++k) {
            const second_methods::Counts c = second_methods::counts_of(k, start);
            // This order is that of the column groups M, C, K and W in full_head; rows() writes
            // the tallies just as they lie here.
            const long long figures[4] = {c.moves, c.counted, c.comparisons, c.stores};
            for (std::size_t f = 0; f < 4; ++f) {
                of[k][f].take(figures[f]);
            }
        }
    }
    // The CSV's rows of INPUT at SIZE, one a method.
    std::string rows(const std::string& input, int size) const {
        std::string text;
        for (std::size_t k = 0; k < of.size(); ++k) {
            // Any of the four tallies could give the number of arrays, since take() feeds them all
            // together.
            text += input + "," + std::to_string(size) + "," + second_methods::methods[k].name +
                    "," + std::to_string(of[k][0].arrays);
            for (const Tally& tally : of[k]) {
                text += tally.cells();
            }
            text += "\n";
        }
        return text;
    }
};

// Each group of mean, min and max matches the three cells that Tally::cells() appends, in the same
// order.
const std::string full_head =
    "input,size,method,arrays,M_mean,M_min,M_max,C_mean,C_min,C_max,K_mean,K_min,K_max,W_mean,"
    "W_min,W_max\n";

// The output is compared as one string, so the order of the rows counts as well as their figures:
// by size, then by method, even though the program is given three jobs.
TEST(Methods, EveryOrderingOfSmallArraysGivesTheSecondImplementationsFigures) {
    const Result run = compare({"--inputs", "all", "--methods", "all", "--sizes", "2,3,4,5,6,7",
                                "--csv", "--full-counts", "--jobs", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string expected = full_head;
    for (int n = 2; n <= 7; ++n) {
        second_methods::Values start(static_cast<std::size_t>(n) + 1, 0);
        // The ascending order is the first that next_permutation knows, so starting there reaches
        // all n! orderings before it returns false: 6 for n = 3, 5040 for n = 7. Slot 0 stays out
        // of the permuting.
        std::iota(start.begin() + 1, start.end(), 1);
        Tallies tallies;
        // The test comes after the body so that the ascending array itself is tallied too.
        do {
            tallies.take(start);
        } while (std::next_permutation(start.begin() + 1, start.end()));
        expected += tallies.rows("all", n);
    }
    EXPECT_EQ(run.out, expected);
}

TEST(Methods, EveryKindOfInputGivesTheSecondImplementationsFigures) {
    std::string kinds;
    for (const sortlab::INPUTKIND& kind : sortlab::INPUTKINDS) {
        // A comma goes before each name but the first, which makes the single list that --inputs
        // takes.
        kinds += kinds.empty() ? "" : ",";
        kinds += kind.NAME;
    }
    const Result run = compare({"--csv", "--full-counts", "--methods", "all", "--sizes", "2,7,50",
                                "--inputs", kinds.c_str(), "--random", "4", "--seed", "11"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string expected = full_head;
    // Size outside and kind inside is the order in which the program's rows are expected.
    for (const int n : {2, 7, 50}) {
        for (const sortlab::INPUTKIND& kind : sortlab::INPUTKINDS) {
            // Each kind's arrays at each size from its own generator, seeded afresh.
            sortlab::MT19937 generator(11);
            Tallies tallies;
            // A drawn kind gives as many arrays as --random asks for, 4, all from the one
            // generator, so each continues where the last stopped. Any other kind gives a single
            // array.
            for (int k = 0; k < (kind.DRAWN ? 4 : 1); ++k) {
                std::vector<sortlab::SMALLINT> drawn(static_cast<std::size_t>(n));
                kind.MAKE(drawn, generator);
                // The second implementation counts from 1, so a slot 0 is put in front of the
                // values.
                second_methods::Values start(1, 0);
                start.insert(start.end(), drawn.begin(), drawn.end());
                tallies.take(start);
            }
            expected += tallies.rows(std::string(kind.NAME), n);
        }
    }
    EXPECT_EQ(run.out, expected);
}

TEST(Methods, EachHardestArrayIsTheHardestOrderingOfTheSecondImplementation) {
    const std::filesystem::path folder = own_temp_path("methods-hardest");
    std::filesystem::create_directory(folder);
    const std::string dir = folder.string();
    const Result run = compare({"--inputs", "hardest", "--methods", "all", "--sizes", "2,3,5,7",
                                "--csv", "--hardest", dir.c_str()});
    ASSERT_EQ(run.status, 0) << run.err;
    // Rows are looked up one by one below, so this test does not depend on their order.
    const std::vector<std::string> rows = lines_of(run.out);
    for (const int n : {2, 3, 5, 7}) {
        for (std::size_t k = 0; k < std::size(second_methods::methods); ++k) {
            const std::string name = second_methods::methods[k].name;
            // The most C over every ordering, and of those the most M.
            second_methods::Values start(static_cast<std::size_t>(n) + 1, 0);
            std::iota(start.begin() + 1, start.end(), 1);
            second_methods::Counts most;
            do {
                const second_methods::Counts c = second_methods::counts_of(k, start);
                // Only the figures are kept, not the ordering that gave them: several orderings
                // may tie on both, and the program may choose any of these.
                if (c.counted > most.counted ||
                    (c.counted == most.counted && c.moves > most.moves)) {
                    most = c;
                }
            } while (std::next_permutation(start.begin() + 1, start.end()));
            const std::string m = std::to_string(most.moves);
            const std::string c = std::to_string(most.counted);
            // With one array the mean, least and most are the same number. For M = 9 and C = 6 at
            // size 3 the row ends in ",1,9.000,9,9,6.000,6,6". K and W are absent because
            // --full-counts is not given.
            const std::string row = "hardest," + std::to_string(n) + "," + name + ",1," + m +
                                    ".000," + m + "," + m + "," + c + ".000," + c + "," + c;
            EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row << run.out;
            // The file's array gives those figures too, and is an ordering of 1..n.
            std::string first;
            const std::vector<int> values =
                file_values(read_file(folder / (name + "-" + std::to_string(n) + ".txt")), first);
            second_methods::Values from(1, 0);
            from.insert(from.end(), values.begin(), values.end());
            const second_methods::Counts got = second_methods::counts_of(k, from);
            EXPECT_EQ(got.counted, most.counted) << name << " " << n;
            EXPECT_EQ(got.moves, most.moves) << name << " " << n;
            // Sorting a copy and comparing it with 1..n catches a value that is missing, repeated
            // or out of range, which equal counters alone would not show.
            std::vector<int> sorted = values;
            std::sort(sorted.begin(), sorted.end());
            std::vector<int> ordering(static_cast<std::size_t>(n));
            std::iota(ordering.begin(), ordering.end(), 1);
            EXPECT_EQ(sorted, ordering) << name << " " << n;
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(Methods, EachTraceEndsWithTheSecondImplementationsCountersAndItsWritesSortTheArray) {
    const Values start = random_array(2026, 3);
    // The same values go to the program as text, one a line, and to the second implementation as
    // an array with slot 0 in front.
    std::string typed;
    for (const sortlab::SMALLINT value : start) {
        typed += std::to_string(value) + "\n";
    }
    second_methods::Values values(1, 0);
    values.insert(values.end(), start.begin(), start.end());
    for (const second_methods::Method& method : second_methods::methods) {
        const second_methods::Record second = second_methods::run(method, values);
        const second_methods::Counts& c = second.counts;
        const Result text = run_trace({method.name, "--values", "-", "--text"}, typed);
        ASSERT_EQ(text.status, 0) << method.name << text.err;
        EXPECT_EQ(lines_of(text.out).back() + "\n", counters(c.moves, c.counted)) << method.name;
        const Result full =
            run_trace({method.name, "--values", "-", "--text", "--full-counts"}, typed);
        ASSERT_EQ(full.status, 0) << method.name << full.err;
        EXPECT_EQ(lines_of(full.out).back(),
                  "M = " + field(c.moves, 6) + " C = " + field(c.counted, 6) +
                      " K = " + field(c.comparisons, 6) + " W = " + field(c.stores, 6))
            << method.name;
        // The CSV's writes, replayed on the start, give the sorted array; W counts them.
        const Result csv = run_trace({method.name, "--values", "-", "--csv"}, typed);
        ASSERT_EQ(csv.status, 0) << method.name << csv.err;
        // The copy keeps slot 0, so the index in a write can be used as it stands.
        second_methods::Values replayed = values;
        long long writes = 0;
        const std::vector<std::string> rows = lines_of(csv.out);
        // Row 0 is the header.
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const std::string cell = fields_of(rows[r]).at(4);
            // A cell holds writes as index=value with blanks between. In "3=7 4=9" the first blank
            // is at 3, giving "3=7" and a next start of 4; no blank follows, so the second write
            // runs to the end and the loop stops. An empty cell adds no writes.
            for (std::size_t from = 0; from < cell.size();) {
                // When no blank is left, find gives npos, which min turns into the end of the
                // cell.
                const std::size_t space = std::min(cell.find(' ', from), cell.size());
                const std::string write = cell.substr(from, space - from);
                const std::size_t equals = write.find('=');
                replayed[static_cast<std::size_t>(std::stoi(write.substr(0, equals)))] =
                    std::stoi(write.substr(equals + 1));
                ++writes;
                from = space + 1;
            }
        }
        // The whole arrays are compared, slot 0 included.
        EXPECT_EQ(replayed, second.sorted) << method.name;
        EXPECT_EQ(writes, c.stores) << method.name;
    }
}

TEST(Methods, ThePlotDrawsEveryMethodInItsColourAndTheTableWidensItsMethodColumn) {
    const std::filesystem::path svg = own_temp_path("methods.svg");
    const std::string path = svg.string();
    const Result run = compare({"--methods", "all", "--sizes", "10,40", "--inputs", "random,few",
                                "--random", "3", "--svg", path.c_str()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string drawn = read_file(svg);
    std::filesystem::remove(svg);
    std::size_t longest = 0;
    for (const sortlab::METHOD& method : sortlab::METHODS) {
        const std::string id = "<path id=\"M-" + std::string(method.NAME) + "-random\"";
        const std::size_t at = drawn.find(id);
        // A fatal check, since the position found is where the next search starts.
        ASSERT_NE(at, std::string::npos) << method.NAME;
        EXPECT_NE(drawn.find("stroke=\"" + std::string(method.COLOUR) + "\"", at),
                  std::string::npos)
            << method.NAME;
        longest = std::max(longest, method.NAME.size());
    }
    // Every row's method column as wide as the longest name and one blank, so that the rows of
    // a table, whose figures are right-aligned, are all as long.
    const std::vector<std::string> lines = lines_of(run.out);
    std::vector<std::size_t> lengths;
    for (const std::string& line : lines) {
        if (line.starts_with("growth:")) {
            break;
        }
        for (const std::string& name : second_methods::names()) {
            // "random" and its padding take 11 characters, hence the offset in substr below. The
            // blank after the name keeps a method from matching a row whose longer name merely
            // begins with it.
            if (line.starts_with("random     " + name + " ")) {
                std::string column = name;
                // Padding to the longest name plus one blank gives the exact text expected: with a
                // longest name of 9, a name of 5 gets 5 blanks.
                column.resize(longest + 1, ' ');
                EXPECT_EQ(line.substr(11, longest + 1), column) << line;
                lengths.push_back(line.size());
            }
        }
    }
    EXPECT_EQ(lengths.size(), 2 * std::size(second_methods::methods));  // a table a size
    // Every length must equal the first, across both tables and not just within each.
    EXPECT_EQ(std::count(lengths.begin(), lengths.end(), lengths.front()),
              static_cast<long>(lengths.size()));
}

}  // namespace
