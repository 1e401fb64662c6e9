// sortlab-trace at any size: every kind of input at 2 and 8 values, values files of any length
// and arrays of 10000 values, each method's writes step by step and its totals against the tests'
// second implementation, on the very arrays that the model of the kinds makes (sortlab-compare's,
// as the growth tests show of it); the player's first and last screens at those sizes; and --size
// where the command line leaves it no use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "screen_model.h"
#include "second_methods.h"
#include "support.h"

using namespace testing_support;

namespace {

using Writes = std::vector<std::vector<std::pair<int, int>>>;

// What a CSV trace told: the writes of each event that writes, each position once (an element
// exchanged with itself is one write), and the last M and C.
struct Told {
    Writes writes;
    second_methods::Counts counts;
};

Told told_of(const std::string& csv) {
    Told told;
    const std::vector<std::string> rows = lines_of(csv);
    EXPECT_FALSE(rows.empty());
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string> f = fields_of(rows[r]);
        if (f.size() != 7) {
            ADD_FAILURE() << rows[r];
            break;
        }
        std::vector<std::pair<int, int>> step;
        std::istringstream pairs(f[4]);
        for (std::string pair; pairs >> pair;) {
            const std::size_t equals = pair.find('=');
            const int at = std::stoi(pair.substr(0, equals));
            if (step.empty() || step.front().first != at) {
                step.emplace_back(at, std::stoi(pair.substr(equals + 1)));
            }
        }
        if (!step.empty()) {
            told.writes.push_back(step);
        }
        told.counts.moves = std::stoll(f[5]);
        told.counts.counted = std::stoll(f[6]);
    }
    return told;
}

// The trace of ARGS against the second implementation of METHOD on START: the same writes, step
// by step, and the same M and C; the writes compared.
std::size_t expect_as_second(const std::string& method, const std::vector<int>& start,
                             std::vector<const char*> args, const std::string& what,
                             const std::string& input = "") {
    args.insert(args.begin(), method.c_str());
    args.push_back("--csv");
    const Result traced = run_trace(args, input);
    EXPECT_EQ(traced.status, 0) << what << ": " << traced.err;
    const Told told = told_of(traced.out);
    const second_methods::Record second =
        second_methods::run(*second_methods::method_named(method), start, false, true);
    EXPECT_EQ(told.counts.moves, second.counts.moves) << what;
    EXPECT_EQ(told.counts.counted, second.counts.counted) << what;
    EXPECT_EQ(told.writes.size(), second.log.writes.size()) << what;
    for (std::size_t k = 0; k < std::min(told.writes.size(), second.log.writes.size()); ++k) {
        if (told.writes[k] != second.log.writes[k]) {
            ADD_FAILURE() << what << ": write " << k + 1 << " differs";
            break;
        }
    }
    return told.writes.size();
}

std::string text_of(const std::vector<int>& start) {
    std::string text;
    for (std::size_t k = 1; k < start.size(); ++k) {
        text += std::to_string(start[k]) + (k % 10 == 0 ? "\n" : " ");
    }
    return text;
}

TEST(TraceAtAnySize, EveryKindAtTwoAndEightValuesIsSortedAsTheSecondImplementationSortsIt) {
    constexpr std::uint32_t seed = 2026;
    std::size_t writes = 0;
    for (const int n : {2, 8}) {
        for (const std::string kind : kind_names) {
            sortlab::MT19937 g(seed);
            for (int k = 1; k <= (drawn(kind) ? 3 : 1); ++k) {
                const std::vector<int> start = model_input(kind, n, g);
                const std::string size = std::to_string(n);
                const std::string array = std::to_string(k);
                std::vector<const char*> args = {"--input", kind.c_str(), "--size", size.c_str()};
                if (drawn(kind)) {
                    args.insert(args.end(), {"--seed", "2026", "--array", array.c_str()});
                }
                const std::vector<std::string> methods = second_methods::names();
                writes = std::accumulate(
                    methods.begin(), methods.end(), writes,
                    [&](std::size_t sum, const std::string& method) {
                        return sum +
                               expect_as_second(method, start, args,
                                                method + " " + kind + " " + array + " at " + size);
                    });
            }
        }
    }
    EXPECT_GT(writes, 1000u);  // the arrays' steps, not empty traces, are what agree
}

TEST(TraceAtAnySize, ValuesOfAnyLengthFromTwoToTenThousandAreSortedAtTheirLength) {
    sortlab::MT19937 g(11);
    for (const int n : {2, 3, 8, 201, 10000}) {
        std::vector<int> start(static_cast<std::size_t>(n) + 1, 0);
        for (int k = 1; k <= n; ++k) {
            start[static_cast<std::size_t>(k)] = between(g, -32768, 32767);
        }
        // The heap sort and the Hoare sort at every length; the others, whose traces grow with the
        // square of the length, up to a few hundred.
        for (const std::string& method : second_methods::names()) {
            if (n <= 201 || method == "heap" || method == "hoare") {
                expect_as_second(method, start, {"--values", "-"},
                                 method + " of " + std::to_string(n) + " values", text_of(start));
            }
        }
    }
}

// Ten thousand values, on the arrays whose traces stay short enough to read back whole: random for
// the heap and Hoare sorts, nearly sorted for the others.
TEST(TraceAtAnySize, TenThousandValuesOfTheKindsAreSortedAsTheSecondImplementationSortsThem) {
    struct Case {
        const char* method;
        const char* kind;
    };
    const Case cases[] = {{"shell", "nearly"},    {"heap", "random"},      {"hoare", "random"},
                          {"hoare", "few"},       {"insertion", "nearly"}, {"bubble", "nearly"},
                          {"bubble", "ascending"}};
    for (const Case& c : cases) {
        sortlab::MT19937 g(5489);
        const std::vector<int> start = model_input(c.kind, sortlab::MOST, g);
        expect_as_second(c.method, start, {"--input", c.kind, "--size", "10000"},
                         std::string(c.method) + " " + c.kind + " at 10000");
    }
}

// The numbers of a screen's rows from FIRST to LAST.
std::vector<int> numbers_on(const Screen& s, int first, int last) {
    std::vector<int> numbers;
    for (int r = first; r <= last; ++r) {
        std::istringstream row(s.line(r));
        for (int value = 0; row >> value;) {
            numbers.push_back(value);
        }
    }
    return numbers;
}

// The last screen of the player, read from everything it wrote up to the end of its screen.
Screen last_screen(const std::string& out) {
    return Screen(out.substr(0, out.rfind("\x1b[m\x1b[25;1H")));
}

// The player's first screen and its screen at the end, at 2, 8 and 10000 values: the listing
// holds the array at the start and sorted at the end, all of it where it fits and otherwise the
// lines that the counter line names, and the counter line the second implementation's M and C.
TEST(TraceAtAnySize, ThePlayerShowsTheStartAndTheSortedArrayAtEverySize) {
    struct Case {
        const char* method;
        const char* kind;
        int n;
    };
    const Case cases[] = {
        {"shell", "random", 2},         {"heap", "random", 2},          {"hoare", "descending", 2},
        {"insertion", "random", 8},     {"selection", "few", 8},        {"bubble", "organ", 8},
        {"shell", "nearly", 10000},     {"heap", "random", 10000},      {"hoare", "random", 10000},
        {"insertion", "nearly", 10000}, {"selection", "random", 10000}, {"bubble", "nearly", 10000},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.method) + " " + c.kind + " " + std::to_string(c.n);
        sortlab::MT19937 g(5489);
        const std::vector<int> start = model_input(c.kind, c.n, g);
        const second_methods::Record second =
            second_methods::run(*second_methods::method_named(c.method), start);
        const std::string size = std::to_string(c.n);
        const std::vector<const char*> args = {c.method, "--input",    c.kind,
                                               "--size", size.c_str(), "--play"};
        const Result first = run_trace(args, "q");
        const Result end = run_trace(args, "eq");
        ASSERT_EQ(end.status, 0) << what << ": " << end.err;
        for (const bool at_end : {false, true}) {
            const Screen s = last_screen(at_end ? end.out : first.out);
            EXPECT_FALSE(s.outside) << what;
            const std::vector<int>& array = at_end ? second.sorted : start;
            int counter = 2;
            while (counter < 25 && s.line(counter).rfind("M = ", 0) != 0) {
                ++counter;
            }
            ASSERT_LT(counter, 25) << what;
            const std::string line = s.line(counter);
            char counts_text[64];
            std::snprintf(counts_text, sizeof counts_text, "M = %6lld C = %6lld",
                          at_end ? second.counts.moves : 0LL, at_end ? second.counts.counted : 0LL);
            const std::string counts = counts_text;
            EXPECT_EQ(line.substr(0, counts.size()), counts) << what;
            // The positions shown: the whole array, or the one or two ranges the line names.
            std::vector<int> expected;
            std::istringstream ranges(line.substr(counts.size()));
            std::string range;
            bool windowed = false;
            while (ranges >> range) {
                std::size_t from = 0;
                std::size_t to = 0;
                ASSERT_EQ(std::sscanf(range.c_str(), "A[%zu]..A[%zu]", &from, &to), 2) << line;
                expected.insert(expected.end(), array.begin() + static_cast<long>(from),
                                array.begin() + static_cast<long>(to) + 1);
                windowed = true;
            }
            if (!windowed) {
                expected.assign(array.begin() + 1, array.end());
            }
            EXPECT_EQ(windowed, c.n > 200) << what;
            EXPECT_EQ(numbers_on(s, 2, counter - 1), expected) << what;
        }
    }
}

TEST(TraceAtAnySize, SizeHasNoUseWithValuesAndTakesTwoToTenThousand) {
    struct Case {
        std::vector<const char*> args;
        const char* says;
    };
    const Case cases[] = {
        {{"heap", "--size", "1"}, "--size takes a whole number from 2 to 10000, not '1'"},
        {{"heap", "--size", "10001"}, "--size takes a whole number from 2 to 10000, not '10001'"},
        {{"heap", "--size", "8", "--values", "-"},
         "--size and --values cannot be used together: the values are as many as the file holds"},
    };
    for (const Case& c : cases) {
        const Result r = run_trace(c.args);
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), std::string("sortlab-trace: ") + c.says);
    }
    // The title names a size other than sortlab's.
    const Result titled = run_trace({"heap", "--input", "zero", "--size", "8", "--play"});
    EXPECT_NE(titled.out.find("sortlab-trace: heap sort of the zero array of 8 values"),
              std::string::npos);
    const Result drawn_title = run_trace({"heap", "--size", "8", "--play"});
    EXPECT_NE(drawn_title.out.find("sortlab-trace: heap sort of the random array 1 of the seed "
                                   "5489, 8 values"),
              std::string::npos);
}

}  // namespace
