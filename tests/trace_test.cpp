// sortlab-trace in-process: its totals against the methods' own, its writes replayed on the start
// against std::sort, every write of a method seen by a shadow copy, the player's screens read
// back through a small terminal model, and bad command lines and --values inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/driver.h"
#include "fill/inputs.h"
#include "screen_model.h"
#include "second_methods.h"
#include "sort/sort.h"
#include "support.h"
#include "trace/entry.h"
#include "trace/options.h"

using namespace testing_support;
using sortlab::SMALLINT;
using testing_support::Screen;

namespace {

struct Traced {
    int status;
    std::string out;
    std::string err;
    int writes;
};

// POSIXLY_CORRECT set, or not there, for the options' readers of the C library.
void set_posixly_correct(bool set) {
#ifdef _WIN32
    _putenv_s("POSIXLY_CORRECT", set ? "1" : "");
#else
    if (set) {
        setenv("POSIXLY_CORRECT", "1", 1);
    } else {
        unsetenv("POSIXLY_CORRECT");
    }
#endif
}

// Runs sortlab-trace in-process; POSIX: with POSIXLY_CORRECT set, as a strict shell may have it.
Traced trace(std::vector<const char*> args, const std::string& input = "", bool posix = false) {
    args.insert(args.begin(), "sortlab-trace");
    Console console(input);
    if (posix) {
        set_posixly_correct(true);
    }
    const int status =
        sortlab::trace::run(static_cast<int>(args.size()), args.data(), Console::ways());
    if (posix) {
        set_posixly_correct(false);
    }
    return {status, console.output(), console.errors(), console.writes()};
}

// The names of the kinds of input as a message lists them: "a, b or c".
std::string kinds_choice() {
    std::string names;
    for (std::size_t k = 0; k < sortlab::INPUTKINDS.size(); ++k) {
        names += (k == 0                                ? ""
                  : k + 1 == sortlab::INPUTKINDS.size() ? " or "
                                                        : ", ") +
                 std::string(sortlab::INPUTKINDS[k].NAME);
    }
    return names;
}

// M and C of the method run directly, with nobody listening.
std::pair<long long, long long> direct_figures(const char* method, const Values& start) {
    set_array(start);
    sortlab::M = sortlab::C = 0.0;
    for (const sortlab::METHOD& m : sortlab::METHODS) {
        if (m.NAME == method) {
            m.SORT();
        }
    }
    return {static_cast<long long>(sortlab::M), static_cast<long long>(sortlab::C)};
}

std::string values_text(const Values& values) {
    std::string text;
    for (const SMALLINT v : values) {
        text += std::to_string(v) + "\n";
    }
    return text;
}

// Checks a whole CSV trace: the header, steps numbered from 1, M and C rising by at most one a
// row and only on the rows of counting events, and the writes replayed on START giving the sorted
// array. Returns the last M and C.
std::pair<long long, long long> check_csv(const std::string& out, const Values& start,
                                          const std::string& what) {
    // What each event word may add to M and C, from the counting rules of the three methods.
    const std::map<std::string, std::pair<int, int>> counts = {
        {"pass", {0, 0}},  {"step", {0, 1}},  {"exchange", {1, 1}},  {"build", {0, 0}},
        {"sift", {0, 0}},  {"child", {0, 1}}, {"fits", {0, 1}},      {"move", {1, 0}},
        {"place", {0, 0}}, {"root", {0, 0}},  {"partition", {0, 0}}, {"left", {0, 1}},
        {"right", {0, 1}}, {"swap", {1, 0}},
    };
    const auto rows = lines_of(out);
    EXPECT_GE(rows.size(), 2u) << what;
    if (rows.size() < 2) {
        return {-1, -1};
    }
    EXPECT_EQ(rows[0], "step,event,i,j,writes,M,C") << what;
    Values replayed = start;
    long long moves = 0;
    long long comparisons = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto f = fields_of(rows[r]);
        EXPECT_EQ(f.size(), 7u) << what << ": " << rows[r];
        if (f.size() != 7) {
            break;
        }
        EXPECT_EQ(f[0], std::to_string(r)) << what;
        const auto kind = counts.find(f[1]);
        EXPECT_NE(kind, counts.end()) << what << ": " << rows[r];
        if (kind == counts.end()) {
            break;
        }
        const long long m = std::stoll(f[5]);
        const long long c = std::stoll(f[6]);
        EXPECT_EQ(m - moves, kind->second.first) << what << ": " << rows[r];
        EXPECT_EQ(c - comparisons, kind->second.second) << what << ": " << rows[r];
        moves = m;
        comparisons = c;
        std::istringstream writes(f[4]);
        for (std::string pair; writes >> pair;) {
            const auto equals = pair.find('=');
            const int at = std::stoi(pair.substr(0, equals));
            EXPECT_TRUE(at >= 1 && at <= 200) << what << ": " << rows[r];
            replayed[static_cast<std::size_t>(at - 1)] =
                static_cast<SMALLINT>(std::stoi(pair.substr(equals + 1)));
        }
    }
    Values sorted = start;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(replayed, sorted) << what;
    return {moves, comparisons};
}

TEST(Trace, TotalsAreTheSortingTablesOnTheFixedInputsInBothForms) {
    for (const FixedFigures& f : FIXED_FIGURES) {
        const std::string what = std::string(f.method_name) + " on " + f.input;
        const Traced csv = trace({f.method_name, "--input", f.input, "--csv"});
        ASSERT_EQ(csv.status, 0) << what << csv.err;
        EXPECT_EQ(csv.err, "");
        const auto [moves, comparisons] = check_csv(csv.out, fixed_values(f.input), what);
        EXPECT_EQ(moves, f.moves) << what;
        EXPECT_EQ(comparisons, f.comparisons) << what;

        const Traced text = trace({f.method_name, "--input", f.input, "--text"});
        ASSERT_EQ(text.status, 0) << what << text.err;
        const auto lines = lines_of(text.out);
        ASSERT_GE(lines.size(), 2u);
        // One line per event under the header, then the counter line of sortlab's report.
        EXPECT_EQ(lines.size(), lines_of(csv.out).size() + 1) << what;
        EXPECT_EQ(lines.back() + "\n", counters(f.moves, f.comparisons)) << what;
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), 80u) << line;
            EXPECT_TRUE(line.empty() || line.back() != ' ') << what << ": '" << line << "'";
        }
    }
}

TEST(Trace, RandomArraysAreSortlabComparesAndTheirTotalsTheMethodsOwn) {
    struct Case {
        const char* seed;
        const char* k;
    };
    for (const Case& c :
         {Case{"5489", "1"}, Case{"0", "3"}, Case{"4294967295", "2"}, Case{"77", "10"}}) {
        const Values start =
            random_array(static_cast<std::uint32_t>(std::stoul(c.seed)), std::stoi(c.k));
        // The sorting menu's methods, whose events check_csv counts by their words; every
        // method's totals and writes are checked against its second implementation in
        // methods_test.cpp.
        for (const std::string& name : second_methods::menu_names()) {
            const char* const method = name.c_str();
            const std::string what = std::string(method) + " seed " + c.seed + " array " + c.k;
            const auto expected = direct_figures(method, start);
            const Traced csv = trace({method, "--seed", c.seed, "--array", c.k, "--csv"});
            ASSERT_EQ(csv.status, 0) << what << csv.err;
            EXPECT_EQ(check_csv(csv.out, start, what), expected) << what;
            // The same array given as values: the same trace, row for row.
            const Traced given = trace({method, "--values", "-", "--csv"}, values_text(start));
            ASSERT_EQ(given.status, 0) << what << given.err;
            EXPECT_EQ(given.out, csv.out) << what;
        }
    }
}

// Every kind of input: the K-th array of a seed is sortlab-compare's K-th array of that kind at
// the size 200 and that seed, as both programs' figures of every method show.
TEST(Trace, EveryKindIsSortlabComparesArrayOfTheSameSeedAndNumber) {
    const std::filesystem::path rows = own_temp_path("trace-kinds.csv");
    const std::string path = rows.string();
    for (const sortlab::INPUTKIND& kind : sortlab::INPUTKINDS) {
        const std::string name(kind.NAME);
        const std::string k = kind.DRAWN ? "3" : "1";
        std::vector<const char*> compare_args = {"--sizes",    "200",         "--inputs",
                                                 name.c_str(), "--per-array", path.c_str(),
                                                 "--methods",  "all"};
        if (kind.DRAWN) {
            compare_args.insert(compare_args.end(), {"--random", "3", "--seed", "9"});
        }
        const Result compared = compare(compare_args);
        ASSERT_EQ(compared.status, 0) << compared.err;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        std::string text;
        for (int ch; (ch = std::fgetc(file)) != EOF;) {
            text += static_cast<char>(ch);
        }
        std::fclose(file);
        for (const sortlab::METHOD& method : sortlab::METHODS) {
            const std::string row_start = name + ",200," + std::string(method.NAME) + "," + k + ",";
            std::string expected;
            for (const std::string& row : lines_of(text)) {
                if (row.starts_with(row_start)) {
                    const auto f = fields_of(row);
                    expected = f.at(4) + " " + f.at(5);
                }
            }
            std::vector<const char*> args = {method.NAME.data(), "--input", name.c_str(), "--csv"};
            if (kind.DRAWN) {
                args.insert(args.end(), {"--seed", "9", "--array", k.c_str()});
            }
            const Traced traced = trace(args);
            ASSERT_EQ(traced.status, 0) << name << traced.err;
            const auto last = fields_of(lines_of(traced.out).back());
            EXPECT_EQ(last.at(5) + " " + last.at(6), expected) << name << " " << method.NAME;
        }
    }
    std::filesystem::remove(rows);
}

// A shadow copy of the array that learns only what the events tell, compared with the array
// after every event. DROPPED names an event whose writes it pretends not to hear, as if the
// method had left them untold: the shadow must then part from the array.
struct Shadow {
    static inline Values copy{};
    static inline int mismatches = 0;
    static inline int events = 0;
    static inline std::string_view dropped;
    static inline bool dropping = false;

    // What an event that writes does, by the rows' convention: two writes are an exchange of P
    // and Q; one is the value of Q copied into P where the event names a Q, else its VALUE, a
    // value held aside, stored at P.
    enum class Write { none, exchange, copy, value };
    static Write write_of(const sortlab::EVENT& what, SMALLINT q) {
        if (what.WRITES == 2) {
            return Write::exchange;
        }
        if (what.WRITES == 1) {
            return q > 0 ? Write::copy : Write::value;
        }
        return Write::none;
    }

    static void listen(void* /*to*/, const sortlab::EVENT& what, SMALLINT p, SMALLINT q,
                       SMALLINT value) {
        ++events;
        const auto at = [](SMALLINT position) -> SMALLINT& {
            return copy[static_cast<std::size_t>(position - 1)];
        };
        if (!(dropping && what.WORD == dropped)) {
            switch (write_of(what, q)) {
                case Write::exchange:
                    std::swap(at(p), at(q));
                    break;
                case Write::copy:
                    at(p) = at(q);
                    break;
                case Write::value:
                    at(p) = value;
                    break;
                case Write::none:
                    break;
            }
        }
        if (copy != array_now()) {
            ++mismatches;
            copy = array_now();  // each untold write is counted once
        }
    }

    static int run(const sortlab::METHOD& method, const Values& start, bool drop = false,
                   std::string_view which = {}) {
        copy = start;
        mismatches = events = 0;
        dropping = drop;
        dropped = which;
        set_array(start);
        sortlab::M = sortlab::C = 0.0;
        sortlab::TRACE = {listen, nullptr};
        method.SORT();
        sortlab::TRACE = {};
        return mismatches;
    }
};

TEST(Trace, EveryWriteOfEveryMethodIsToldAndAWriteLeftUntoldIsCaught) {
    const Values inputs[] = {ascending(), descending(), Values{}, random_array(5489, 1),
                             random_array(3, 7)};
    for (const sortlab::METHOD& method : sortlab::METHODS) {
        for (const Values& start : inputs) {
            EXPECT_EQ(Shadow::run(method, start), 0) << method.NAME;
            EXPECT_GT(Shadow::events, 0) << method.NAME;
        }
    }
    // Each kind of write, left unheard, shows: a method that did not tell it would fail above.
    struct Untold {
        const char* method;
        const char* word;
    };
    for (const Untold& u :
         {Untold{"shell", "exchange"}, Untold{"heap", "move"}, Untold{"heap", "place"},
          Untold{"heap", "root"}, Untold{"hoare", "swap"}}) {
        for (const sortlab::METHOD& method : sortlab::METHODS) {
            if (method.NAME == u.method) {
                EXPECT_GT(Shadow::run(method, random_array(5489, 1), true, u.word), 0)
                    << u.method << " " << u.word;
            }
        }
    }
}

TEST(Trace, WithNobodyListeningTheMethodsCountAsWhenTraced) {
    for (const sortlab::METHOD& method : sortlab::METHODS) {
        const Values start = random_array(11, 2);
        const auto plain = direct_figures(std::string(method.NAME).c_str(), start);
        const Values plain_result = array_now();
        Shadow::run(method, start);
        EXPECT_EQ((std::pair<long long, long long>(static_cast<long long>(sortlab::M),
                                                   static_cast<long long>(sortlab::C))),
                  plain)
            << method.NAME;
        EXPECT_EQ(array_now(), plain_result);
    }
}

TEST(Trace, TheTextTraceShowsEachEventWithItsPositionsWritesAndTotals) {
    // The ascending array with A[1] and A[101] exchanged: the first pass puts them back.
    Values start = ascending();
    std::swap(start[0], start[100]);
    const Traced text = trace({"shell", "--values", "-", "--text"}, values_text(start));
    ASSERT_EQ(text.status, 0) << text.err;
    const auto lines = lines_of(text.out);
    // One pass puts them back, and the neighbour check then ends the sort.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "  step event       i    j      M      C  writes / note");
    EXPECT_EQ(lines[1], "     1 pass        1  101      0      0  gap 100");
    EXPECT_EQ(lines[2], "     2 exchange    1  101      1      1  A[1]=1 A[101]=101");
    EXPECT_EQ(lines[3], "     3 step        1  101      1      2");
    EXPECT_EQ(lines[4] + "\n", counters(1, 2));
    const Traced csv = trace({"shell", "--values", "-", "--csv"}, values_text(start));
    const auto rows = lines_of(csv.out);
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[1], "1,pass,1,101,,0,0");
    EXPECT_EQ(rows[2], "2,exchange,1,101,1=1 101=101,1,1");
    EXPECT_EQ(rows[3], "3,step,1,101,,1,2");
}

// ---------------------------------------------------------------------------------------------
// The player, its keys scripted, its screen read back through a model of an ANSI terminal.

std::string listing_line(const Values& values, int line) {
    return listing(values).substr(static_cast<std::size_t>(line) * 41, 40);
}

// The screen after KEYS, with the screen as it stood before the last key's output, found as the
// text after the last-but-one write: the guard keeps the whole output, so the whole output is the
// screen after every key, and the screen before 'q' is the one to look at.
Screen play(const std::vector<const char*>& args, const std::string& keys, Traced* run = nullptr) {
    std::vector<const char*> all = args;
    all.push_back("--play");
    const Traced r = trace(all, keys);
    if (run != nullptr) {
        *run = r;
    }
    return Screen(r.out);
}

TEST(Player, KeysStepOnAndBackAndTheScreenShowsTheCurrentPositionsAndWrites) {
    Values start = ascending();
    std::swap(start[0], start[100]);
    const std::string values = values_text(start);
    // The player reads its keys from standard input, so the values come from a file here.
    const std::string path = own_temp_path("trace-values.txt").string();
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(values.c_str(), file);
    std::fclose(file);
    const std::vector<const char*> from_file = {"shell", "--values", path.c_str()};

    // At the start: the values as given, no cell marked, nothing counted.
    Traced run;
    Screen s = play(from_file, "q", &run);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(s.line(2), listing_line(start, 0));
    EXPECT_EQ(s.line(12), listing_line(start, 10));
    EXPECT_EQ(s.line(22), "M =      0 C =      0");
    EXPECT_NE(s.line(23).find("Step 0 of "), std::string::npos) << s.line(23);
    EXPECT_FALSE(s.digit(1).reverse);
    EXPECT_TRUE(s.cursor_shown);  // given back at the end
    EXPECT_FALSE(s.outside);

    // Two steps on (Enter, then the right arrow): the exchange of A[1] and A[101], both written.
    s = play(from_file, "\n\x1b[Cb ");
    Values after = start;
    std::swap(after[0], after[100]);
    EXPECT_EQ(s.line(2), listing_line(after, 0));
    EXPECT_EQ(s.line(22), "M =      1 C =      1");
    EXPECT_NE(s.line(23).find("Step 2 of "), std::string::npos) << s.line(23);
    EXPECT_NE(s.line(23).find("exchanged, now A[1] = 1, A[101] = 101; M + 1, C + 1"),
              std::string::npos)
        << s.line(23);
    EXPECT_TRUE(s.digit(1).reverse && s.digit(1).bold);
    EXPECT_TRUE(s.digit(101).reverse && s.digit(101).bold);
    EXPECT_FALSE(s.digit(2).reverse || s.digit(2).bold);

    // And back (left arrow, then b): the pass, whose first pair is marked but not written.
    s = play(from_file, "  \x1b[D");
    EXPECT_EQ(s.line(2), listing_line(start, 0));
    EXPECT_EQ(s.line(22), "M =      0 C =      0");
    EXPECT_NE(s.line(23).find("Step 1 of "), std::string::npos) << s.line(23);
    EXPECT_NE(s.line(23).find("gap 100"), std::string::npos) << s.line(23);
    EXPECT_TRUE(s.digit(1).reverse);
    EXPECT_FALSE(s.digit(1).bold);
    s = play(from_file, "  bb");
    EXPECT_NE(s.line(23).find("Step 0 of "), std::string::npos) << s.line(23);
    EXPECT_FALSE(s.digit(1).reverse || s.digit(101).reverse);
    std::remove(path.c_str());
}

TEST(Player, MovesPassesTheEndAndGoingToAStep) {
    const std::vector<const char*> hoare = {"hoare", "--input", "ascending"};
    // Its events, one a row of the CSV.
    const std::string total =
        std::to_string(lines_of(trace({"hoare", "--input", "ascending", "--csv"}).out).size() - 1);
    const std::string of_total = " of " + total;
    // e: the end, sorted, with the method's totals.
    Screen s = play(hoare, "e");
    EXPECT_EQ(s.line(22), "M =    127 C =   1153");
    for (int line = 0; line < 20; ++line) {
        EXPECT_EQ(s.line(2 + line), listing_line(ascending(), line));
    }
    EXPECT_NE(s.line(23).find("Step " + total + of_total), std::string::npos) << s.line(23);
    // m: the first event that writes: the partition, the left scan past A[1]..A[99], the right
    // scan past A[200]..A[101], then the exchange of A[100] with itself.
    s = play(hoare, "m");
    EXPECT_NE(s.line(23).find("Step 201" + of_total), std::string::npos) << s.line(23);
    EXPECT_EQ(s.line(22), "M =      1 C =    199");
    EXPECT_TRUE(s.digit(100).reverse && s.digit(100).bold);
    // p twice: the first partition, then the next one, of the left part 1..99.
    s = play(hoare, "pp");
    EXPECT_NE(s.line(23).find("partition A[1]..A[99] around the pivot 50"), std::string::npos)
        << s.line(23);
    EXPECT_TRUE(s.digit(1).reverse && s.digit(99).reverse);
    // g 3 Enter: step 3, whatever came before; a g left with another key changes nothing.
    s = play(hoare, "eg3\r");
    EXPECT_NE(s.line(23).find("Step 3" + of_total), std::string::npos) << s.line(23);
    EXPECT_EQ(s.line(22), "M =      0 C =      2");
    s = play(hoare, "  g12x");
    EXPECT_NE(s.line(23).find("Step 2" + of_total), std::string::npos) << s.line(23);
    // Past either end is the end.
    s = play(hoare, "g999999\n ");
    EXPECT_NE(s.line(23).find("Step " + total + of_total), std::string::npos) << s.line(23);
    s = play(hoare, "bbb");
    EXPECT_NE(s.line(23).find("Step 0" + of_total), std::string::npos) << s.line(23);
}

TEST(Player, OneWritePerKeyWithinTheScreenAndOnlyWhatChanges) {
    Traced run;
    const std::string keys = "    bbmmpe g5\nq";
    const Screen s = play({"heap", "--input", "descending"}, keys, &run);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(s.outside);
    // The first screen, then at most one write per key (q's writes the screen's end).
    EXPECT_LE(run.writes, static_cast<int>(keys.size()) + 1);
    // A step redraws far less than a whole screen.
    const Traced one = trace({"heap", "--input", "descending", "--play"}, " q");
    const Traced none = trace({"heap", "--input", "descending", "--play"}, "q");
    EXPECT_LT(one.out.size() - none.out.size(), 400u);
    // Wide values widen the fields, still ten to a line within 80 columns.
    Values wide{};
    for (std::size_t k = 0; k < wide.size(); ++k) {
        wide[k] = static_cast<SMALLINT>(k % 2 == 0 ? -32768 : 32767);
    }
    const std::string path = own_temp_path("trace-wide.txt").string();
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(values_text(wide).c_str(), file);
    std::fclose(file);
    const Screen w = play({"hoare", "--values", path.c_str()}, "eq");
    EXPECT_FALSE(w.outside);
    EXPECT_EQ(w.line(2), " -32768 -32768 -32768 -32768 -32768 -32768 -32768 -32768 -32768 -32768");
    std::remove(path.c_str());
}

// With the full counts the comparisons are steps too, and the counter line shows K and W. The
// Hoare sort of the ascending array: the partition, then for each of A[1]..A[99] the comparison
// with the pivot 100 and the left scan's step past it, then the comparison that stops it.
TEST(Player, WithTheFullCountsComparisonsAreStepsAndTheCounterLineHasKAndW) {
    const std::vector<const char*> hoare = {"hoare", "--input", "ascending", "--full-counts"};
    Screen s = play(hoare, "  ");
    EXPECT_EQ(s.line(22), "M =      0 C =      0 K =      1 W =      0");
    EXPECT_NE(s.line(23).find("Step 2 of "), std::string::npos) << s.line(23);
    EXPECT_NE(s.line(23).find("compared A[1] = 1 < 100: yes, the left scan goes on; K + 1"),
              std::string::npos)
        << s.line(23);
    EXPECT_TRUE(s.digit(1).reverse && !s.digit(1).bold);
    s = play(hoare, "g200\n");
    EXPECT_EQ(s.line(22), "M =      0 C =     99 K =    100 W =      0");
    EXPECT_NE(s.line(23).find("compared A[100] = 100 < 100: no, the left scan stops; K + 1"),
              std::string::npos)
        << s.line(23);
    // m: the first write, the exchange of A[100] with itself after the right scan's comparisons
    // of A[200]..A[100] with the pivot, all but the last passed.
    s = play(hoare, "m");
    EXPECT_EQ(s.line(22), "M =      1 C =    199 K =    201 W =      2");
    // The end: the totals of the ordinary trace, with K and W.
    s = play(hoare, "e");
    EXPECT_TRUE(s.line(22).starts_with("M =    127 C =   1153 K = ")) << s.line(22);
    const Traced ordinary = trace({"hoare", "--input", "ascending", "--play"}, "eq");
    EXPECT_EQ(Screen(ordinary.out).line(22), "M =    127 C =   1153");
}

TEST(Player, TheEndOfTheKeysEndsIt) {
    Traced run;
    const Screen s = play({"heap"}, "  ", &run);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(s.line(23).find("Step 2 of "), std::string::npos) << s.line(23);
    EXPECT_TRUE(s.cursor_shown);
}

// ---------------------------------------------------------------------------------------------
// Values from a file or standard input.

TEST(Values, AScreenOfSortlabCanBeGivenAsItStands) {
    const Values start = random_array(5489, 1);
    // The fill screen, then the main menu that follows it, rules and all.
    const std::string screen =
        CLS + FILL_HEADER + listing(start) + summary_of(start) + "\n" + CLS + MAIN_MENU;
    const Traced from_screen = trace({"hoare", "--values", "-", "--csv"}, screen);
    ASSERT_EQ(from_screen.status, 0) << from_screen.err;
    const Traced drawn = trace({"hoare", "--csv"});
    EXPECT_EQ(from_screen.out, drawn.out);
    // Commas, blanks, tabs, CRLF line ends and signs; a line with letters goes whole.
    std::string mixed = "M =    127 C =   1153 12 13\r\n";
    for (int k = 0; k < 200; ++k) {
        if (k % 3 == 0 && k >= 100) {
            mixed += '+';
        }
        mixed += std::to_string(k - 100);
        mixed += k % 2 == 0 ? ", " : "\t";
        if (k % 7 == 6) {
            mixed += "\r\n";
        }
    }
    const Traced read = trace({"shell", "--values", "-", "--text"}, mixed);
    EXPECT_EQ(read.status, 0) << read.err;
    // A long line of numbers with a letter at its end is skipped as a whole too.
    std::string long_line;
    for (int k = 0; k < 300; ++k) {
        long_line += "7 ";
    }
    const Traced skipped =
        trace({"hoare", "--values", "-", "--csv"}, long_line + "x\n" + values_text(start));
    EXPECT_EQ(skipped.status, 0) << skipped.err;
    EXPECT_EQ(skipped.out, drawn.out);
    // A UTF-8 byte-order mark, as some editors write, is no part of the first line.
    const Traced marked =
        trace({"hoare", "--values", "-", "--csv"}, "\xef\xbb\xbf" + values_text(start));
    EXPECT_EQ(marked.status, 0) << marked.err;
    EXPECT_EQ(marked.out, drawn.out);
}

TEST(Values, BadInputsNameTheLineAndColumn) {
    const std::string usage = sortlab::cli::usage(sortlab::trace::command()) + "\n";
    std::string ten_thousand;
    for (int k = 0; k < 10000; ++k) {
        ten_thousand += "1 ";
    }
    // Long groups, held apart: g++ 12 warns of an overlap that cannot be in a literal joined to a
    // temporary.
    const std::string ones(39, '1');
    const std::string zeros(40, '0');
    const std::string hashes(50, '#');
    const std::string shown_hashes = hashes.substr(0, 20) + "..." + hashes.substr(0, 19);
    const std::string utf16 =
        "the text is UTF-16; convert it to UTF-8 first, such as with iconv -f UTF-16 -t UTF-8";
    struct Row {
        std::string input;
        std::string says;
    };
    const Row rows[] = {
        {"", "line 1, column 1: the input ends after 0 numbers; 2 to 10000 are needed"},
        {"5\n", "line 2, column 1: the input ends after 1 number; 2 to 10000 are needed"},
        {"x\n5", "line 2, column 2: the input ends after 1 number; 2 to 10000 are needed"},
        {ten_thousand + "\n7 8\n", "line 2, column 1: more than 10000 numbers"},
        {ten_thousand + "1 1 1 1 9", "line 1, column 20001: more than 10000 numbers"},
        {"1 2\n  40000 3", "line 2, column 3: 40000 is out of range (-32768 to 32767)"},
        {"-32769", "line 1, column 1: -32769 is out of range (-32768 to 32767)"},
        {"1,99999999999999999999",
         "line 1, column 3: 99999999999999999999 is out of range "
         "(-32768 to 32767)"},
        // Quoted whole up to 40 characters, past them its first and last 20.
        {"1 0000000000000000000000000099999",
         "line 1, column 3: 0000000000000000000000000099999 is out of range (-32768 to 32767)"},
        {"-" + ones + " 2", "line 1, column 1: -" + ones + " is out of range (-32768 to 32767)"},
        {"7 -" + zeros + "98765432109876543210",
         "line 1, column 3: -0000000000000000000...98765432109876543210 is out of range "
         "(-32768 to 32767)"},
        {"1 2 " + hashes + "\\",
         "line 1, column 5: '" + shown_hashes + "\\\\' is not a whole number"},
        // UTF-16 by its byte-order mark, either way round, or by the zero byte of an ASCII digit.
        {std::string("\xff\xfe"
                     "1\0 \0"
                     "2\0",
                     8),
         utf16},
        {std::string("\xfe\xff"
                     "\0"
                     "1\0 \0"
                     "2",
                     8),
         utf16},
        {std::string("1\0 \0"
                     "2\0",
                     6),
         utf16},
        {std::string("\0"
                     "1\0 \0"
                     "2",
                     6),
         utf16},
        {"1 2.5 3", "line 1, column 3: '2.5' is not a whole number"},
        {"1\n2 3-4", "line 2, column 3: '3-4' is not a whole number"},
        {"1 - 2", "line 1, column 3: '-' is not a whole number"},
        {"- , -\n1 -", "line 2, column 3: '-' is not a whole number"},
        {"1 #2", "line 1, column 3: '#2' is not a whole number"},
        // A bad group on a line with letters goes with the line; the count is what is left.
        {"x 40000 #\n1", "line 2, column 2: the input ends after 1 number; 2 to 10000 are needed"},
    };
    for (const Row& row : rows) {
        const Traced run = trace({"heap", "--values", "-"}, row.input);
        EXPECT_EQ(run.status, 2) << row.says;
        EXPECT_EQ(run.out, "") << row.says;
        EXPECT_EQ(run.err, "sortlab-trace: --values standard input: " + row.says + "\n" + usage);
    }
    // A file's name quoted as sortlab-compare quotes its files', so that an empty name, a blank
    // or a byte that no terminal shows is seen for what it is.
    const struct {
        const char* name;
        const char* says;
    } unopened[] = {
        {"/nonexistent/values", "--values '/nonexistent/values': cannot open: "},
        {"", "--values '': cannot open: "},
        {"/nonexistent/two words", "--values '/nonexistent/two words': cannot open: "},
        {"/nonexistent/\x1b[2J", "--values '/nonexistent/\\e[2J': cannot open: "},
    };
    for (const auto& row : unopened) {
        // The reason is the system's own, which another system may give otherwise for a name
        // it cannot hold.
        errno = 0;
        ASSERT_EQ(std::fopen(row.name, "rb"), nullptr) << row.name;
        const std::string reason = std::strerror(errno);
        const Traced missing = trace({"heap", "--values", row.name});
        EXPECT_EQ(missing.status, 2) << row.name;
        EXPECT_EQ(missing.out, "") << row.name;
        EXPECT_EQ(missing.err, std::string("sortlab-trace: ") + row.says + reason + "\n" + usage);
    }
    // And a file that opens but holds no values.
    const std::string path = own_temp_path("few values.txt").string();
    std::FILE* few = std::fopen(path.c_str(), "wb");
    ASSERT_NE(few, nullptr);
    std::fputs("5\n", few);
    std::fclose(few);
    const Traced short_file = trace({"heap", "--values", path.c_str()});
    std::remove(path.c_str());
    EXPECT_EQ(short_file.status, 2);
    // A backslash, as Windows' folders have, is shown doubled.
    std::string shown;
    for (const char ch : path) {
        shown += ch == '\\' ? std::string(2, '\\') : std::string(1, ch);
    }
    EXPECT_EQ(short_file.err, "sortlab-trace: --values '" + shown +
                                  "': line 2, column 1: the input ends after 1 number; 2 to 10000 "
                                  "are needed\n" +
                                  usage);
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
    const std::string usage = sortlab::cli::usage(sortlab::trace::command()) + "\n";
    struct Row {
        std::vector<const char*> args;
        std::string says;
    };
    const Row rows[] = {
        {{}, "no METHOD: " + second_methods::choice_of(second_methods::names())},
        {{"quick"},
         "unknown method 'quick': " + second_methods::choice_of(second_methods::names())},
        {{"h"}, "ambiguous method 'h': " + second_methods::choice_of(second_methods::names())},
        {{""}, "unknown method '': " + second_methods::choice_of(second_methods::names())},
        {{"heap", "hoare"}, "unexpected argument 'hoare'"},
        {{"heap", "--input", "sorted"}, "unknown input 'sorted': " + kinds_choice()},
        {{"heap", "--input"}, "--input needs a value"},
        {{"heap", "--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295, not '-1'"},
        {{"heap", "--array", "0"}, "--array takes a whole number from 1 to 10000000, not '0'"},
        {{"heap", "--array=10000001"},
         "--array takes a whole number from 1 to 10000000, not '10000001'"},
        {{"heap", "--csv", "--text"}, "only one of --csv, --text and --play"},
        {{"heap", "--csv=1"}, "--csv takes no value"},
        {{"heap", "--full-counts=yes"}, "--full-counts takes no value"},
        {{"heap", "--fast"}, "unknown option '--fast'"},
        {{"heap", "-x"}, "unknown option '-x'"},
        {{"heap", "--input", "zero", "--values", "f"},
         "--input and --values cannot be used together"},
        {{"heap", "--values", "-", "--play"},
         "--play reads its keys from standard input, which --values - takes"},
        {{"he\x1b"},
         "unknown method 'he\\e': " + second_methods::choice_of(second_methods::names())},
        // A one-dash argument is named whole as given, whatever its first byte; a byte of no
        // character of UTF-8 and a C1 control are escaped.
        {{"ho", "-\xc3\xa9"}, "unknown option '-\xc3\xa9'"},
        {{"-\x80"}, "unknown option '-\\x80'"},
        {{"-\xff", "heap"}, "unknown option '-\\xff'"},
        {{"heap", "--values", "-x", "-yz"}, "unknown option '-yz'"},
        {{"heap",
          "-\xc2\x9b"
          "1m"},
         "unknown option '-\\xc2\\x9b1m'"},
        {{"q\xc2\x9b"
          "2J\xe9"},
         "unknown method 'q\\xc2\\x9b2J\\xe9': " +
             second_methods::choice_of(second_methods::names())},
        {{"heap", "--inpu\xc2\x85"}, "unknown option '--inpu\\xc2\\x85'"},
        // Options that the rest of the command line leaves without a use.
        {{"hoare", "--input", "ascending", "--seed", "7"},
         "--seed chooses a random array, which --input ascending does not use"},
        {{"hoare", "--input", "zero", "--array", "3"},
         "--array chooses a random array, which --input zero does not use"},
        {{"--array=2", "shell", "--input", "desc"},
         "--array chooses a random array, which --input descending does not use"},
        {{"heap", "--values", "f", "--seed", "1"},
         "--seed chooses a random array, which --values does not use"},
        {{"heap", "--array", "9", "--values", "-"},
         "--array chooses a random array, which --values does not use"},
        {{"heap", "--input", "organ", "--seed", "2"},
         "--seed chooses a random array, which --input organ does not use"},
    };
    for (const Row& row : rows) {
        const Traced run = trace(row.args);
        EXPECT_EQ(run.status, 2) << row.says;
        EXPECT_EQ(run.out, "") << row.says;
        EXPECT_EQ(run.err, std::string("sortlab-trace: ") + row.says + "\n" + usage);
    }
}

TEST(Options, PrefixesAbbreviationsAndTheEndOfOptions) {
    const Traced full = trace({"hoare", "--input", "ascending", "--csv"});
    ASSERT_EQ(full.status, 0) << full.err;
    for (const std::vector<const char*>& args :
         {std::vector<const char*>{"ho", "--in=asc", "--cs"},
          std::vector<const char*>{"--csv", "--input", "a", "--", "hoare"},
          std::vector<const char*>{"--inp", "ascending", "hoar", "--c"}}) {
        const Traced run = trace(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, full.out);
    }
    // The method is a sub-command: its options follow it, with POSIXLY_CORRECT set or not.
    const Traced posix = trace({"--input", "ascending", "hoare", "--csv"}, "", true);
    EXPECT_EQ(posix.status, 0) << posix.err;
    EXPECT_EQ(posix.out, full.out);
    const Traced stray = trace({"hoare", "--csv", "extra", "--input", "ascending"}, "", true);
    EXPECT_EQ(stray.status, 2);
    EXPECT_TRUE(stray.err.starts_with("sortlab-trace: unexpected argument 'extra'\n")) << stray.err;
    const Traced help = trace({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.substr(0, 22), "usage: sortlab-trace M");
    for (const std::string& line : lines_of(help.out)) {
        EXPECT_LE(line.size(), 80u) << line;
    }
    EXPECT_NE(help.out.find("  --version "), std::string::npos) << help.out;
}

TEST(Options, VersionNamesTheProgramThePackageAndTheVersion) {
    for (const std::vector<const char*>& args :
         {std::vector<const char*>{"--version"}, std::vector<const char*>{"heap", "--vers"},
          std::vector<const char*>{"--version", "--bad"}}) {
        const Traced run = trace(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const auto lines = lines_of(run.out);
        ASSERT_GE(lines.size(), 2u) << run.out;
        EXPECT_EQ(lines[0], "sortlab-trace (sortlab) " SORTLAB_VERSION);
        EXPECT_TRUE(lines[1].starts_with("Copyright (C) ")) << lines[1];
    }
}

}  // namespace
