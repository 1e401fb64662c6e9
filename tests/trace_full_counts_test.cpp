// sortlab-trace --full-counts against the second implementation of each method, which records
// every comparison of two values it makes, as the question whether the first is less than the
// second, and counts M, C and every store into the array: its comparison events, their values and
// outcomes, and its K and W, in the CSV, the text trace and from the methods' plain forms at any
// size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "array/state.h"
#include "fill/inputs.h"
#include "second_methods.h"
#include "sort/sort.h"
#include "support.h"
#include "trace/entry.h"

using namespace testing_support;
using sortlab::SMALLINT;

namespace {

using second_methods::Asked;

// What the second implementation made of an array: its comparisons in order, and its counts.
struct Record {
    std::vector<Asked> asked;
    long long stores = 0;
    long long moves = 0;
    long long comparisons = 0;
};

// Values at positions 1..n, position 0 unused, as the program keeps them.
using Array = second_methods::Values;

// The second implementation of the method of that name; a method without one fails the test.
Record modelled(const std::string& method, const Array& start) {
    const second_methods::Method* const second = second_methods::method_named(method);
    EXPECT_NE(second, nullptr) << "no second implementation of " << method;
    if (second == nullptr) {
        return {};
    }
    const second_methods::Record record = second_methods::run(*second, start, true);
    return {record.asked, record.counts.stores, record.counts.moves, record.counts.counted};
}

Array array_of(const Values& values) {
    Array a(1, 0);
    a.insert(a.end(), values.begin(), values.end());
    return a;
}

// ---------------------------------------------------------------------------------------------
// The plain forms at any size: each comparison told, its positions and values as the array holds
// them when it is told, as the second implementation makes them.

std::vector<Asked>* told = nullptr;

// The value at AT as the array holds it now, or HELD where AT is 0.
int told_value(int at, int held) {
    if (at <= 0) {
        return held;
    }
    EXPECT_LE(at, sortlab::LENGTH);
    return at <= sortlab::LENGTH ? sortlab::A[at] : 0;
}

void hear(void* /*to*/, const sortlab::EVENT& what, SMALLINT p, SMALLINT q, SMALLINT value) {
    if (what.COMPARED > 0) {
        told->push_back({p, q, told_value(p, value), told_value(q, value)});
    }
}

TEST(FullTrace, ThePlainFormsTellEveryComparisonAsTheSecondImplementationMakesIt) {
    sortlab::MT19937 generator(6061);
    for (const sortlab::INPUTKIND& kind : sortlab::INPUTKINDS) {
        for (const std::size_t size : {2, 3, 5, 13, 64, 200, 777}) {
            const int arrays = !kind.DRAWN ? 1 : size <= 64 ? 8 : 2;
            for (int k = 0; k < arrays; ++k) {
                std::vector<SMALLINT> drawn(size);
                kind.MAKE(drawn, generator);
                Array start(1, 0);
                start.insert(start.end(), drawn.begin(), drawn.end());
                for (const sortlab::METHOD& method : sortlab::METHODS) {
                    const Record expected = modelled(std::string(method.NAME), start);
                    std::vector<Asked> heard;
                    told = &heard;
                    sortlab::LENGTH = static_cast<SMALLINT>(size);
                    std::copy(drawn.begin(), drawn.end(), &sortlab::A[1]);
                    sortlab::M = sortlab::C = sortlab::KK = sortlab::WW = 0.0;
                    sortlab::TRACE = {hear, nullptr};
                    method.PLAIN();
                    sortlab::TRACE = {};
                    told = nullptr;
                    const std::string what = std::string(method.NAME) + " on " +
                                             std::string(kind.NAME) + " of " + std::to_string(size);
                    ASSERT_EQ(heard.size(), expected.asked.size()) << what;
                    ASSERT_TRUE(heard == expected.asked) << what;
                    ASSERT_EQ(sortlab::KK, static_cast<double>(expected.asked.size())) << what;
                    ASSERT_EQ(sortlab::WW, static_cast<double>(expected.stores)) << what;
                    ASSERT_EQ(sortlab::M, static_cast<double>(expected.moves)) << what;
                    ASSERT_EQ(sortlab::C, static_cast<double>(expected.comparisons)) << what;
                }
            }
        }
    }
    sortlab::LENGTH = sortlab::N;
}

// ---------------------------------------------------------------------------------------------
// sortlab-trace itself, in-process.

std::string values_text(const Values& values) {
    std::string text;
    for (const SMALLINT v : values) {
        text += std::to_string(v) + "\n";
    }
    return text;
}

// One array to trace: how sortlab-trace is told it, and its values, made here.
struct Traced {
    std::string name;
    std::vector<std::string> args;  // after the method; "--values -" reads INPUT
    Values values;
};

// Values from LOW to HIGH, drawn here.
Values drawn_values(std::uint32_t seed, int low, int high) {
    sortlab::MT19937 generator(seed);
    Values values{};
    for (auto& v : values) {
        v = static_cast<SMALLINT>(between(generator, low, high));
    }
    return values;
}

std::vector<Traced> arrays_traced() {
    Values organ{};
    for (int k = 0; k < 200; ++k) {
        organ[static_cast<std::size_t>(k)] = static_cast<SMALLINT>(k < 100 ? k + 1 : 200 - k);
    }
    return {
        {"ascending", {"--input", "ascending"}, ascending()},
        {"descending", {"--input", "descending"}, descending()},
        {"zero", {"--input", "zero"}, Values{}},
        {"organ", {"--input", "organ"}, organ},
        {"random 1 of 5489", {}, random_array(5489, 1)},
        {"random 4 of 77", {"--seed", "77", "--array", "4"}, random_array(77, 4)},
        {"three values", {"--values", "-"}, drawn_values(1, 0, 2)},
        {"small range", {"--values", "-"}, drawn_values(2, -5, 5)},
        {"whole range", {"--values", "-"}, drawn_values(3, -32768, 32767)},
    };
}

Result traced_as(const std::string& method, const Traced& array, const std::string& form,
                 bool full) {
    std::vector<const char*> args = {method.c_str()};
    std::transform(array.args.begin(), array.args.end(), std::back_inserter(args),
                   [](const std::string& arg) { return arg.c_str(); });
    args.push_back(form.c_str());
    if (full) {
        args.push_back("--full-counts");
    }
    const bool from_input = !array.args.empty() && array.args[0] == "--values";
    return run_trace(args, from_input ? values_text(array.values) : "");
}

std::string cell(int value) {
    return value > 0 ? std::to_string(value) : "";
}

// Checks the CSV of --full-counts against the record of the second implementation and against
// the CSV without the option, row by row: the same counted events in the same order with K and W
// after them, and a comparison's row where the second implementation compares. Returns the K
// and W of its last row.
std::pair<long, long> check_full_csv(const std::string& full, const std::string& ordinary,
                                     const Record& record, const Values& start,
                                     const std::string& what) {
    const auto rows = lines_of(full);
    const auto ordinary_rows = lines_of(ordinary);
    EXPECT_EQ(rows.at(0), "step,event,i,j,writes,M,C,K,W,first,second,less") << what;
    Values replayed = start;
    std::size_t asked = 0;
    std::size_t counted = 1;  // the next row of the ordinary CSV
    long compared = 0;
    long stores = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto f = fields_of(rows[r]);
        EXPECT_EQ(f.size(), 12u) << what << ": " << rows[r];
        if (f.size() != 12) {
            return {-1, -1};
        }
        EXPECT_EQ(f[0], std::to_string(r)) << what;
        const long k = std::stol(f[7]);
        const long w = std::stol(f[8]);
        long writes = 0;
        std::istringstream pairs(f[4]);
        for (std::string pair; pairs >> pair; ++writes) {
            const auto equals = pair.find('=');
            replayed.at(static_cast<std::size_t>(std::stoi(pair.substr(0, equals)) - 1)) =
                static_cast<SMALLINT>(std::stoi(pair.substr(equals + 1)));
        }
        EXPECT_EQ(w - stores, writes) << what << ": " << rows[r];
        stores = w;
        if (f[1] != "compare") {
            // Fields 1 to 6 (event, i, j, writes, M and C) are the ordinary row's.
            const auto o = fields_of(ordinary_rows.at(counted++));
            EXPECT_TRUE(std::equal(f.begin() + 1, f.begin() + 7, o.begin() + 1))
                << what << ": " << rows[r] << " against " << ordinary_rows.at(counted - 1);
            EXPECT_EQ(k, compared) << what << ": " << rows[r];
            EXPECT_EQ(f[9] + f[10] + f[11], "") << what << ": " << rows[r];
            continue;
        }
        EXPECT_EQ(k, compared + 1) << what << ": " << rows[r];
        compared = k;
        EXPECT_EQ(f[4], "") << what << ": " << rows[r];
        if (asked >= record.asked.size()) {
            ADD_FAILURE() << what << ": more comparisons than the second implementation makes";
            return {-1, -1};
        }
        const Asked& a = record.asked[asked++];
        EXPECT_EQ(f[2] + "," + f[3] + "," + f[9] + "," + f[10], cell(a.i) + "," + cell(a.j) + "," +
                                                                    std::to_string(a.first) + "," +
                                                                    std::to_string(a.second))
            << what << ": " << rows[r];
        EXPECT_EQ(f[11], a.first < a.second ? "1" : "0") << what << ": " << rows[r];
        // The values are the array's as its writes so far leave it.
        if (a.i > 0) {
            EXPECT_EQ(replayed.at(static_cast<std::size_t>(a.i - 1)), a.first) << what;
        }
        if (a.j > 0) {
            EXPECT_EQ(replayed.at(static_cast<std::size_t>(a.j - 1)), a.second) << what;
        }
    }
    EXPECT_EQ(asked, record.asked.size()) << what;
    EXPECT_EQ(counted, ordinary_rows.size()) << what << ": every ordinary event is there";
    Values sorted = start;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(replayed, sorted) << what;
    return {compared, stores};
}

TEST(FullTrace, TheCsvHasEveryComparisonAndKAndWOfTheSecondImplementation) {
    for (const Traced& array : arrays_traced()) {
        for (const sortlab::METHOD& method : sortlab::METHODS) {
            const std::string name(method.NAME);
            const std::string what = name + " on " + array.name;
            const Record record = modelled(name, array_of(array.values));
            const Result full = traced_as(name, array, "--csv", true);
            ASSERT_EQ(full.status, 0) << what << full.err;
            EXPECT_EQ(full.err, "") << what;
            const Result ordinary = traced_as(name, array, "--csv", false);
            ASSERT_EQ(ordinary.status, 0) << what << ordinary.err;
            const auto [k, w] = check_full_csv(full.out, ordinary.out, record, array.values, what);
            EXPECT_EQ(k, static_cast<long>(record.asked.size())) << what;
            EXPECT_EQ(w, record.stores) << what;
        }
    }
}

// The text trace: each line of the ordinary trace with K and W after C, a line for each
// comparison with its values and outcome, and the counter line with K and W.
TEST(FullTrace, TheTextTraceHasEveryComparisonAndTheCounterLineKAndW) {
    for (const Traced& array : arrays_traced()) {
        for (const sortlab::METHOD& method : sortlab::METHODS) {
            const std::string name(method.NAME);
            const std::string what = name + " on " + array.name;
            const Record record = modelled(name, array_of(array.values));
            const Result full = traced_as(name, array, "--text", true);
            ASSERT_EQ(full.status, 0) << what << full.err;
            const Result ordinary = traced_as(name, array, "--text", false);
            ASSERT_EQ(ordinary.status, 0) << what << ordinary.err;
            const auto lines = lines_of(full.out);
            const auto ordinary_lines = lines_of(ordinary.out);
            ASSERT_EQ(lines.size(), ordinary_lines.size() + record.asked.size()) << what;
            EXPECT_EQ(lines[0],
                      "  step event       i    j      M      C      K      W  writes / note");
            std::size_t asked = 0;
            std::size_t counted = 1;
            long compared = 0;
            long stores = 0;
            long moves = 0;
            long comparisons = 0;
            for (std::size_t l = 1; l + 1 < lines.size(); ++l) {
                const std::string number = field(static_cast<long long>(l), 6);
                if (lines[l].substr(7, 7) != "compare") {
                    // The ordinary line, numbered anew, with K and W after C.
                    const std::string& o = ordinary_lines.at(counted++);
                    moves = std::stol(o.substr(25, 7));
                    comparisons = std::stol(o.substr(32, 7));
                    const std::string rest = o.substr(39);
                    stores += static_cast<long>(std::count(rest.begin(), rest.end(), '='));
                    EXPECT_EQ(lines[l], number + o.substr(6, 33) + field(compared, 7) +
                                            field(stores, 7) + rest)
                        << what;
                    continue;
                }
                ASSERT_LT(asked, record.asked.size()) << what << ": " << lines[l];
                const Asked& a = record.asked[asked++];
                ++compared;
                const auto position = [](int at, int width) {
                    return at > 0 ? field(at, width)
                                  : std::string(static_cast<std::size_t>(width), ' ');
                };
                EXPECT_EQ(lines[l], number + " compare  " + position(a.i, 4) + position(a.j, 5) +
                                        field(moves, 7) + field(comparisons, 7) +
                                        field(compared, 7) + field(stores, 7) + "  " +
                                        std::to_string(a.first) + " < " + std::to_string(a.second) +
                                        (a.first < a.second ? ": yes" : ": no"))
                    << what;
            }
            EXPECT_EQ(asked, record.asked.size()) << what;
            EXPECT_EQ(lines.back(),
                      "M = " + field(record.moves, 6) + " C = " + field(record.comparisons, 6) +
                          " K = " + field(static_cast<long long>(record.asked.size()), 6) +
                          " W = " + field(record.stores, 6))
                << what;
            EXPECT_EQ(ordinary_lines.back() + "\n", counters(record.moves, record.comparisons))
                << what;
        }
    }
}

// Without the option the trace has no comparison and no K or W: the very events and columns it
// has always had.
TEST(FullTrace, WithoutTheOptionNoComparisonAppears) {
    for (const Traced& array : arrays_traced()) {
        for (const sortlab::METHOD& method : sortlab::METHODS) {
            const std::string name(method.NAME);
            const std::string what = name + " on " + array.name;
            const Result csv = traced_as(name, array, "--csv", false);
            ASSERT_EQ(csv.status, 0) << what << csv.err;
            const auto rows = lines_of(csv.out);
            EXPECT_EQ(rows.at(0), "step,event,i,j,writes,M,C") << what;
            const Result text = traced_as(name, array, "--text", false);
            ASSERT_EQ(text.status, 0) << what << text.err;
            EXPECT_EQ(lines_of(text.out).at(0),
                      "  step event       i    j      M      C  writes / note");
            EXPECT_EQ(text.out.find("compare"), std::string::npos) << what;
            EXPECT_EQ(text.out.find("K ="), std::string::npos) << what;
            for (std::size_t r = 1; r < rows.size(); ++r) {
                const auto f = fields_of(rows[r]);
                EXPECT_EQ(f.size(), 7u) << what << ": " << rows[r];
                EXPECT_NE(f.at(1), "compare") << what;
            }
        }
    }
}

}  // namespace
