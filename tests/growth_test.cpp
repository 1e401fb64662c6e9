// sortlab-compare on other sizes and kinds of input: its CSV and its per-array rows against a
// model of the three methods and of the input rules written here from their definitions, the
// same bytes for any number of workers, the growth of the Shell method, the methods' 16-bit
// arithmetic at the largest size, and the files it writes whole or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "array/state.h"
#include "compare/entry.h"
#include "fill/inputs.h"
#include "second_methods.h"
#include "sort/sort.h"
#include "support.h"

using namespace testing_support;

namespace {

// A file name of this test's own in the temporary folder, nothing there yet; the file goes when
// the test ends.
struct Scratch {
    std::filesystem::path path;
    explicit Scratch(const std::string& name) {
        const auto* const test = testing::UnitTest::GetInstance()->current_test_info();
        path = testing_support::own_temp_path(std::string("growth-") + test->name() + "-" + name);
        clear();
    }
    ~Scratch() { clear(); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string name() const { return path.string(); }
    void clear() const {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        std::filesystem::remove(path.string() + ".tmp", ignored);
    }
};

// ---------------------------------------------------------------------------------------------
// The model: the second implementation of the methods, and the input rules written again here.

using Array = std::vector<int>;  // a[0] unused

struct Counts {
    long long moves = 0;
    long long comparisons = 0;
};

// M and C of the method at METHOD among the methods on the first N values of A.
Counts model_sort(std::size_t method, Array a, int n) {
    a.resize(static_cast<std::size_t>(n) + 1);
    const second_methods::Counts counts = second_methods::counts_of(method, a);
    return {counts.moves, counts.counted};
}

// The methods that sortlab-compare runs by default, those of sortlab's menu.
const std::vector<std::string> method_names = second_methods::menu_names();

// The kinds of input, and their model: testing_support's kind_names, drawn and model_input.

std::string mean_text(long long sum, long long count) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(sum) / static_cast<double>(count));
    return text;
}

// The CSV and the per-array rows that the model gives for these sizes, every kind, R and a seed.
void model_csv(const std::vector<int>& sizes, int r, std::uint32_t seed, std::string& csv,
               std::string& per_array) {
    csv = "input,size,method,arrays,M_mean,M_min,M_max,C_mean,C_min,C_max\n";
    per_array = "input,size,method,array,M,C\n";
    for (const int n : sizes) {
        for (const std::string kind : kind_names) {
            sortlab::MT19937 g(seed);
            const int arrays = drawn(kind) ? r : 1;
            long long sum[3][2] = {};
            long long least[3][2];
            long long most[3][2] = {};
            std::fill(&least[0][0], &least[0][0] + 6, std::numeric_limits<long long>::max());
            for (int k = 1; k <= arrays; ++k) {
                const Array a = model_input(kind, n, g);
                for (std::size_t method = 0; method < 3; ++method) {
                    const Counts c = model_sort(method, a, n);
                    const long long figures[2] = {c.moves, c.comparisons};
                    for (int f = 0; f < 2; ++f) {
                        sum[method][f] += figures[f];
                        least[method][f] = std::min(least[method][f], figures[f]);
                        most[method][f] = std::max(most[method][f], figures[f]);
                    }
                    per_array += kind + "," + std::to_string(n) + "," + method_names[method] + "," +
                                 std::to_string(k) + "," + std::to_string(c.moves) + "," +
                                 std::to_string(c.comparisons) + "\n";
                }
            }
            for (std::size_t method = 0; method < 3; ++method) {
                csv += kind + "," + std::to_string(n) + "," + method_names[method] + "," +
                       std::to_string(arrays);
                for (int f = 0; f < 2; ++f) {
                    csv += "," + mean_text(sum[method][f], arrays) + "," +
                           std::to_string(least[method][f]) + "," + std::to_string(most[method][f]);
                }
                csv += "\n";
            }
        }
    }
}

const char* const every_kind = "ascending,descending,zero,organ,random,permutation,nearly,few";

// ---------------------------------------------------------------------------------------------

TEST(Growth, TheModelGivesTheFiguresOfTheSortingTable) {
    // The model itself checked against the fixed figures before it judges the program.
    for (const FixedFigures& f : FIXED_FIGURES) {
        sortlab::MT19937 g(5489);
        const Counts c =
            model_sort(static_cast<std::size_t>(f.method - 1), model_input(f.input, 200, g), 200);
        EXPECT_EQ(c.moves, f.moves) << f.input << " " << f.method_name;
        EXPECT_EQ(c.comparisons, f.comparisons) << f.input << " " << f.method_name;
    }
}

TEST(Growth, CsvAndPerArrayRowsEqualTheModelForEverySizeKindAndSeed) {
    const std::vector<int> sizes = {2, 7, 50, 200, 1000};
    for (const std::uint32_t seed : {5489u, 0u, 4294967295u}) {
        std::string csv;
        std::string per_array;
        model_csv(sizes, 3, seed, csv, per_array);
        const std::string seed_text = std::to_string(seed);
        const Scratch rows("rows.csv");
        const Result run =
            compare({"--csv", "--sizes", "1000,2,50,7,200", "--inputs", every_kind, "--random", "3",
                     "--seed", seed_text.c_str(), "--per-array", rows.name().c_str()});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, csv) << "seed " << seed;
        EXPECT_EQ(read_file(rows.path), per_array) << "seed " << seed;
        EXPECT_FALSE(std::filesystem::exists(rows.name() + ".tmp"));
    }
}

TEST(Growth, AKindsArraysDoNotDependOnTheOtherKindsOrSizesAsked) {
    std::string csv;
    std::string per_array;
    model_csv({50}, 5, 77, csv, per_array);
    const auto lines = lines_of(csv);
    const Result alone =
        compare({"--csv", "--sizes", "50", "--inputs", "nearly", "--random", "5", "--seed", "77"});
    ASSERT_EQ(alone.status, 0) << alone.err;
    // The nearly rows are the 19th to the 21st of the model's table of every kind.
    EXPECT_EQ(alone.out, lines[0] + "\n" + lines[19] + "\n" + lines[20] + "\n" + lines[21] + "\n");
}

TEST(Growth, TheSameBytesForOneWorkerAndForNine) {
    const Scratch rows1_file("one.csv");
    const Scratch rows9_file("nine.csv");
    const Scratch svg1_file("one.svg");
    const Scratch svg9_file("nine.svg");
    const std::string rows1 = rows1_file.name();
    const std::string rows9 = rows9_file.name();
    const std::string svg1 = svg1_file.name();
    const std::string svg9 = svg9_file.name();
    for (const char* csv : {"--csv", "--jobs=1"}) {
        const std::vector<const char*> common = {
            csv, "--sizes", "10,100,300", "--inputs", every_kind, "--random", "57", "--seed", "9"};
        std::vector<const char*> one = common;
        one.insert(one.end(), {"--jobs", "1", "--per-array", rows1.c_str(), "--svg", svg1.c_str()});
        std::vector<const char*> nine = common;
        nine.insert(nine.end(),
                    {"--jobs", "9", "--per-array", rows9.c_str(), "--svg", svg9.c_str()});
        const Result a = compare(one);
        const Result b = compare(nine);
        ASSERT_EQ(a.status, 0) << a.err;
        ASSERT_EQ(b.status, 0) << b.err;
        EXPECT_EQ(a.out, b.out);
        EXPECT_EQ(read_file(rows1), read_file(rows9));
        EXPECT_EQ(read_file(svg1), read_file(svg9));
        EXPECT_GT(read_file(rows1).size(), 57u * 4 * 3 * 3 * 20);
    }
}

TEST(Growth, TheShellMethodGrowsAsTheSquareOnRandomArrays) {
    const Result run =
        compare({"--sizes", "100,200,400,800", "--inputs", "random", "--random", "20"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = lines_of(run.out);
    const auto head = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("growth:");
    });
    ASSERT_NE(head, lines.end()) << run.out;
    const auto shell = std::find_if(head, lines.end(), [](const std::string& line) {
        return line.starts_with("random      shell ") || line.starts_with("random     shell ");
    });
    ASSERT_NE(shell, lines.end()) << run.out;
    std::istringstream words(*shell);
    std::string input;
    std::string method;
    double m_exponent = 0;
    double c_exponent = 0;
    words >> input >> method >> m_exponent >> c_exponent;
    EXPECT_GE(m_exponent, 1.9) << *shell;
    EXPECT_LE(m_exponent, 2.1) << *shell;
    EXPECT_GE(c_exponent, 1.9) << *shell;
    EXPECT_LE(c_exponent, 2.1) << *shell;
    // Three ratios of M and three of C, each size twice the one before: about four each.
    std::vector<double> ratios;
    for (double ratio = 0; words >> ratio;) {
        ratios.push_back(ratio);
    }
    ASSERT_EQ(ratios.size(), 6u) << *shell;
    for (const double ratio : ratios) {
        EXPECT_GT(ratio, 3.6) << *shell;
        EXPECT_LT(ratio, 4.4) << *shell;
    }
}

TEST(Growth, ExponentsAndRatiosAreTheModelsMeansFitted) {
    // Sizes 16, 32, 100: two doublings and a step that is not one.
    const std::vector<int> sizes = {16, 32, 100};
    const Result run = compare({"--sizes", "16,32,100", "--inputs", "descending,organ"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = lines_of(run.out);
    const auto head = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("growth:");
    });
    ASSERT_NE(head, lines.end()) << run.out;
    for (const std::string kind : {"descending", "organ"}) {
        for (std::size_t method = 0; method < 3; ++method) {
            std::vector<double> figure[2];
            for (const int n : sizes) {
                sortlab::MT19937 g(5489);
                const Counts c = model_sort(method, model_input(kind, n, g), n);
                figure[0].push_back(static_cast<double>(c.moves));
                figure[1].push_back(static_cast<double>(c.comparisons));
            }
            std::string expected = kind;
            expected.resize(11, ' ');
            expected += method_names[method];
            expected.resize(17, ' ');
            char field[32];
            for (const auto& values : figure) {
                double sx = 0;
                double sy = 0;
                double sxx = 0;
                double sxy = 0;
                for (std::size_t k = 0; k < sizes.size(); ++k) {
                    const double x = std::log(sizes[k]);
                    const double y = std::log(values[k]);
                    sx += x;
                    sy += y;
                    sxx += x * x;
                    sxy += x * y;
                }
                const double count = static_cast<double>(sizes.size());
                const double slope = (count * sxy - sx * sy) / (count * sxx - sx * sx);
                std::snprintf(field, sizeof field, "%8.2f", slope);
                expected += field;
            }
            // Two ratios each: 16 to 32 doubles, 32 to 100 does not.
            for (const auto& values : figure) {
                std::snprintf(field, sizeof field, "  %7.2f%7s", values[1] / values[0], "-");
                expected += field;
            }
            EXPECT_NE(std::find(head, lines.end(), expected), lines.end()) << expected << "\n"
                                                                           << run.out;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The methods' 16-bit arithmetic at the largest size.

// The bounds that the methods' SMALLINT arithmetic reaches at n values, from their rules: the
// Shell method's I + D at most n + n / 2, the heap's (INDEX + 1) * 2 at most n + 1, Hoare's
// L + R at most 2n - 1, and every value, position and count at most n.
static_assert(sortlab::MOST + sortlab::MOST / 2 <= std::numeric_limits<sortlab::SMALLINT>::max());
static_assert(2 * sortlab::MOST - 1 <= std::numeric_limits<sortlab::SMALLINT>::max());
static_assert((sortlab::MOST / 2 + 1) * 2 <= std::numeric_limits<sortlab::SMALLINT>::max());

int listened_size = 0;
long long listened_outside = 0;

// Every position a step names lies in 1..n (0 where it names none), a pass's gap within n / 2,
// every value within the values the inputs hold (0..n).
void listen(void* /*to*/, const sortlab::EVENT& what, sortlab::SMALLINT p, sortlab::SMALLINT q,
            sortlab::SMALLINT value) {
    const int n = listened_size;
    const auto position = [n](int at) { return at >= 0 && at <= n; };
    bool fine = value >= 0 && value <= n && position(p) && position(q);
    if (what.AT == sortlab::PLACES::FIRSTPAIR) {
        fine = fine && p >= 1 && p <= n / 2;
    }
    listened_outside += fine ? 0 : 1;
}

TEST(Growth, AtTheLargestSizeNoIndexOrValueLeavesItsRange) {
    // Run under the address and undefined-behaviour sanitizers in CI: a signed overflow or an
    // access outside A is reported there; here every step is checked against its bounds.
    const int n = sortlab::MOST;
    fresh_run();
    sortlab::LENGTH = static_cast<sortlab::SMALLINT>(n);
    listened_size = n;
    for (const std::string kind : kind_names) {
        sortlab::MT19937 g(2026);
        const Array start = model_input(kind, n, g);
        Array sorted = start;
        std::sort(sorted.begin() + 1, sorted.end());
        for (std::size_t method = 0; method < std::size(sortlab::METHODS); ++method) {
            for (int i = 1; i <= n; ++i) {
                sortlab::A[i] = static_cast<sortlab::SMALLINT>(start[static_cast<std::size_t>(i)]);
            }
            sortlab::M = sortlab::C = 0.0;
            listened_outside = 0;
            sortlab::TRACE = {listen, nullptr};
            sortlab::METHODS[method].SORT();
            sortlab::TRACE = {};
            const char* const name = second_methods::methods[method].name;
            EXPECT_EQ(listened_outside, 0) << kind << " " << name;
            const Counts c = model_sort(method, start, n);
            EXPECT_EQ(sortlab::M, static_cast<double>(c.moves)) << kind << " " << name;
            EXPECT_EQ(sortlab::C, static_cast<double>(c.comparisons)) << kind << " " << name;
            EXPECT_TRUE(std::equal(sorted.begin() + 1, sorted.end(), sortlab::A + 1))
                << kind << " " << name;
        }
    }
    sortlab::LENGTH = sortlab::N;
}

// The depth of the program's own recursion, read off the partitions it tells: each call tells its
// stretch first, and a call's stretch lies inside its caller's, so the stretches not yet left
// are the calls on the stack.
struct Depth {
    std::vector<std::pair<int, int>> open;
    int deepest = 0;
};
void partitions(void* to, const sortlab::EVENT& what, sortlab::SMALLINT p, sortlab::SMALLINT q,
                sortlab::SMALLINT /*value*/) {
    if (what.WORD != "partition") {
        return;
    }
    Depth& depth = *static_cast<Depth*>(to);
    while (!depth.open.empty() && (p < depth.open.back().first || q > depth.open.back().second)) {
        depth.open.pop_back();
    }
    depth.open.emplace_back(p, q);
    depth.deepest = std::max(depth.deepest, static_cast<int>(depth.open.size()));
}

TEST(Growth, TheHoareSortRecursesAboutHalfTheSizeDeepAtMostAtTheLargestSize) {
    // What the workers' stacks must hold: the deepest recursion of the program's HOAR over every
    // kind at 10000 values, which the second implementation's agrees with.
    const sortlab::METHOD& hoare = sortlab::METHODS[2];
    ASSERT_EQ(hoare.NAME, "hoare");
    int deepest = 0;
    fresh_run();
    sortlab::LENGTH = sortlab::MOST;
    for (const std::string kind : kind_names) {
        sortlab::MT19937 g(5489);
        const Array a = model_input(kind, sortlab::MOST, g);
        std::copy(a.begin() + 1, a.end(), sortlab::A + 1);
        Depth depth;
        sortlab::TRACE = {partitions, &depth};
        hoare.SORT();
        sortlab::TRACE = {};
        const second_methods::Record second = second_methods::run(second_methods::methods[2], a);
        EXPECT_EQ(depth.deepest, second.deepest) << kind;
        deepest = std::max(deepest, depth.deepest);
    }
    sortlab::LENGTH = sortlab::N;
    // The organ pipe peaks in the middle, the pivot's place: each call sheds about two values.
    EXPECT_LE(deepest, sortlab::MOST / 2 + 10);
    EXPECT_GE(deepest, sortlab::MOST / 4);
}

// ---------------------------------------------------------------------------------------------
// Files.

TEST(Growth, APathThatCannotBeWrittenIsOneLineAndStatusOneBeforeAnySorting) {
    const auto missing = testing_support::own_temp_path("no-such-folder") / "x";
    const auto folder = std::filesystem::temp_directory_path();
    struct Row {
        const char* option;
        std::string path;
        const char* reason;
    };
    const Row rows[] = {
        {"--svg", missing.string(), "No such file or directory"},
        {"--per-array", missing.string(), "No such file or directory"},
        {"--svg", folder.string(), "Is a directory"},
    };
    for (const Row& row : rows) {
        // Ten million arrays at the largest size would run for days: the answer must come first.
        const Result run =
            compare({"--sizes", "10000", "--random", "10000000", row.option, row.path.c_str()});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        // A backslash of a Windows path is shown escaped, as in every echoed argument.
        std::string shown;
        for (const char ch : row.path) {
            shown += ch == '\\' ? std::string("\\\\") : std::string(1, ch);
        }
        EXPECT_EQ(run.err, "sortlab-compare: cannot write '" + shown + "': " +
                               std::strerror(row.reason[0] == 'I' ? EISDIR : ENOENT) + "\n");
    }
}

TEST(Growth, AFileIsReplacedWholeAndNoTemporaryStays) {
    const Scratch rows("replaced.csv");
    {
        std::ofstream old(rows.path, std::ios::binary);
        old << "old contents\n";
    }
    const Result run =
        compare({"--sizes", "5", "--inputs", "zero", "--per-array", rows.name().c_str()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string expected = "input,size,method,array,M,C\n";
    for (std::size_t method = 0; method < 3; ++method) {
        const Counts c = model_sort(method, Array(6, 0), 5);
        expected += std::string("zero,5,") + method_names[method] + ",1," +
                    std::to_string(c.moves) + "," + std::to_string(c.comparisons) + "\n";
    }
    EXPECT_EQ(read_file(rows.path), expected);
    EXPECT_FALSE(std::filesystem::exists(rows.name() + ".tmp"));
}

}  // namespace
