// sortlab-compare in-process: the fixed rows against the figures of the sorting table, the random
// rows against statistics computed here from independently drawn arrays, and bad command lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "compare/entry.h"
#include "fill/inputs.h"
#include "second_methods.h"
#include "sort/sort.h"
#include "support.h"

using namespace testing_support;

namespace {

// Builds the row that the tests compare with the program's text as a whole, so the format here
// must match the program's to the character: the size is fixed at 200, the means have three
// decimals and the least and most are whole. A sum of 100 over 9 arrays, for instance, gives a
// mean of 11.111.
std::string csv_row(const std::string& input, const std::string& method, long long arrays,
                    double m_mean, long long m_min, long long m_max, double c_mean, long long c_min,
                    long long c_max) {
    // snprintf cuts a row at 255 characters and never writes past the buffer, so a name too long
    // for it would show as a failed comparison.
    char row[256];
    std::snprintf(row, sizeof row, "%s,200,%s,%lld,%.3f,%lld,%lld,%.3f,%lld,%lld", input.c_str(),
                  method.c_str(), arrays, m_mean, m_min, m_max, c_mean, c_min, c_max);
    return row;
}

// Runs the program twice with the same arguments but for --csv. The CSV rows are compared by
// position and the table's by search, since the table has headings and padding between its
// figures. The random rows are not compared here, so one random array is enough.
TEST(Compare, FixedRowsAreTheFiguresOfTheSortingTableInBothFormats) {
    const Result csv = compare({"--csv", "--random", "1"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.err, "");
    const auto rows = lines_of(csv.out);
    // A header, then four default inputs (ascending, descending, zero, random) by three default
    // methods: 1 + 4 * 3 = 13. It is an ASSERT because the rows are indexed below.
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[0], "input,size,method,arrays,M_mean,M_min,M_max,C_mean,C_min,C_max");
    // FIXED_FIGURES must stand in the order in which the program writes its rows, as entry k is
    // held against row k + 1, after the header. A fixed input is one array, so its mean, least and
    // most are the same figure.
    for (std::size_t k = 0; k < std::size(FIXED_FIGURES); ++k) {
        const FixedFigures& f = FIXED_FIGURES[k];
        EXPECT_EQ(rows[k + 1], csv_row(f.input, f.method_name, 1, f.moves, f.moves, f.moves,
                                       f.comparisons, f.comparisons, f.comparisons));
    }

    const Result table = compare({"--random", "1"});
    ASSERT_EQ(table.status, 0);
    EXPECT_EQ(table.err, "");
    const auto lines = lines_of(table.out);
    // Held for every line, headings included, so that the table fits a terminal of 80 columns
    // without wrapping.
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 80u) << line;
    }
    // One array is told in the singular. No --seed was given, so the line must name the default,
    // 5489. at(0) throws if there was no output, where [] would be undefined behaviour.
    EXPECT_NE(lines.at(0).find("1 array,"), std::string::npos) << lines[0];
    EXPECT_NE(lines.at(0).find("seed 5489"), std::string::npos) << lines[0];
    for (const FixedFigures& f : FIXED_FIGURES) {
        // input, method, then M, its least and most, and C, its least and most.
        const std::string expected = std::string(f.input) + " " + f.method_name + " " +
                                     std::to_string(f.moves) + " " + std::to_string(f.moves) + " " +
                                     std::to_string(f.moves) + " " + std::to_string(f.comparisons) +
                                     " " + std::to_string(f.comparisons) + " " +
                                     std::to_string(f.comparisons);
        // Each line is split at its blanks and joined again with single ones, so the padding of
        // the columns does not matter: "zero   heap  5" becomes "zero heap 5". The joined line
        // must then equal the expected one whole, so a row with a further figure or a missing one
        // is not found.
        const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            std::istringstream words(line);
            std::string word;
            std::string joined;
            while (words >> word) {
                joined += (joined.empty() ? "" : " ") + word;
            }
            return joined == expected;
        });
        EXPECT_NE(found, lines.end()) << expected << "\n" << table.out;
    }
}

// Works out sum, least and most of M and C for each method from arrays drawn and sorted here, then
// expects the program's three random rows to say the same. Both sides must draw the same values in
// the same order from the same seed, so a change to the draw rule has to be made on both.
TEST(Compare, RandomRowsAreTheStatisticsOfTheSameArraysSortedOneByOne) {
    // The default seed and the two ends of the range that --seed takes, 0 and 2^32 - 1.
    for (const unsigned seed : {5489u, 0u, 4294967295u}) {
        const int arrays = 9;
        // Each array drawn here by the draw rule, each method on a copy of it.
        sortlab::MT19937 generator(seed);
        // The first index is the method, the second the counter: 0 for M, 1 for C.
        long long sum[3][2] = {};
        long long least[3][2];
        long long most[3][2] = {};
        // The least figures start at 2^40, far above what sorting 200 values costs, so that the
        // first array replaces them; left at zero they would stay zero. The 6 is the 3 * 2
        // elements of the table and must follow its dimensions. Zero is a fit start for the sums
        // and the most, as no count is negative.
        std::fill(&least[0][0], &least[0][0] + 6, 1LL << 40);
        // The generator stands outside this loop, so each array goes on from where the last one
        // stopped. Seeding it anew for each would draw the same array nine times.
        for (int r = 0; r < arrays; ++r) {
            Values start{};
            for (auto& value : start) {
                value = static_cast<sortlab::SMALLINT>(below(generator, 200));
            }
            // The second implementation counts positions from 1, so position 0 holds a filler and
            // the 200 drawn values follow it.
            second_methods::Values a(1, 0);
            a.insert(a.end(), start.begin(), start.end());
            for (std::size_t k = 0; k < 3; ++k) {
                const second_methods::Record second =
                    second_methods::run(second_methods::methods[k], a);
                // The filler at position 0 is left out of the check. Figures from a method that
                // did not sort would be no reference, so the test stops here.
                ASSERT_TRUE(std::is_sorted(second.sorted.begin() + 1, second.sorted.end()));
                const long long figures[2] = {second.counts.moves, second.counts.counted};
                for (int f = 0; f < 2; ++f) {
                    sum[k][f] += figures[f];
                    least[k][f] = std::min(least[k][f], figures[f]);
                    most[k][f] = std::max(most[k][f], figures[f]);
                }
            }
        }
        const std::string seed_text = std::to_string(seed);
        const Result csv = compare({"--csv", "--random", "9", "--seed", seed_text.c_str()});
        ASSERT_EQ(csv.status, 0) << csv.err;
        const auto rows = lines_of(csv.out);
        ASSERT_EQ(rows.size(), 13u);
        for (std::size_t k = 0; k < 3; ++k) {
            // Row 0 is the header and rows 1 to 9 are the three fixed inputs by three methods, so
            // the random rows are 10, 11 and 12. The first three entries of
            // second_methods::methods must be the default methods in the program's order. The sums
            // are made double before the division, as a whole-number division would lose the
            // decimals: 100 / 9 would give 11.000 in place of 11.111.
            EXPECT_EQ(rows[10 + k],
                      csv_row("random", second_methods::methods[k].name, arrays,
                              static_cast<double>(sum[k][0]) / arrays, least[k][0], most[k][0],
                              static_cast<double>(sum[k][1]) / arrays, least[k][1], most[k][1]))
                << "seed " << seed;
        }
    }
}

// Each row of the table is one command line and its message. The whole of standard error is
// compared, so a second message, a missing usage or a changed line break fails too. A new option
// or a changed range must be entered in the usage or the rows below.
TEST(Compare, BadCommandLinesSayWhatIsWrongAndWriteNothingToStandardOutput) {
    // Every option in the usage, the lines ending before column 80 and going on under the first.
    const std::string usage =
        "usage: sortlab-compare [--sizes LIST] [--inputs LIST] [--values FILE]\n"
        "                       [--random R] [--seed S] [--jobs J] [--csv]\n"
        "                       [--per-array FILE] [--svg FILE] [--report FILE]\n"
        "                       [--methods LIST] [--all] [--fractions] [--spread]\n"
        "                       [--distribution FILE] [--hardest DIR] [--full-counts]\n"
        "                       [--hardest-by COUNTER] [--budget TRIES] [--help]\n"
        "                       [--version] [--describe]\n";
    // The kinds of the table of input kinds, then the two the program computes.
    std::string kinds;
    // Taken from the program's own table, so that a kind added there is expected in the messages
    // without a change here.
    for (const sortlab::INPUTKIND& kind : sortlab::INPUTKINDS) {
        kinds += std::string(kind.NAME) + ", ";
    }
    kinds += "all or hardest";
    // The arguments leave out the program's name; the message leaves out the "sortlab-compare: "
    // before it and the usage after it, which are the same for every row and are added at the
    // comparison.
    struct Row {
        std::vector<const char*> args;
        std::string says;
    };
    const Row rows[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"--fast=1"}, "unknown option '--fast=1'"},
        {{"-r", "5"}, "unknown option '-r'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--random"}, "--random needs a value"},
        {{"--seed"}, "--seed needs a value"},
        {{"--s"}, "ambiguous option '--s'"},
        {{"--se"}, "--seed needs a value"},
        {{"--random=", "3"}, "--random takes a whole number from 1 to 10000000, not ''"},
        {{"--random", "abc"}, "--random takes a whole number from 1 to 10000000, not 'abc'"},
        {{"--random", "0"}, "--random takes a whole number from 1 to 10000000, not '0'"},
        {{"--random", "10000001"},
         "--random takes a whole number from 1 to 10000000, not '10000001'"},
        {{"--random", "-5"}, "--random takes a whole number from 1 to 10000000, not '-5'"},
        {{"--random", "+5"}, "--random takes a whole number from 1 to 10000000, not '+5'"},
        {{"--random", ""}, "--random takes a whole number from 1 to 10000000, not ''"},
        {{"--random=1e3"}, "--random takes a whole number from 1 to 10000000, not '1e3'"},
        {{"--seed", "4294967296"},
         "--seed takes a whole number from 0 to 4294967295, not '4294967296'"},
        {{"--seed", "99999999999999999999999"},
         "--seed takes a whole number from 0 to 4294967295, not '99999999999999999999999'"},
        {{"--csv=yes"}, "--csv takes no value"},
        {{"--cs=yes"}, "--csv takes no value"},
        {{"extra"}, "unexpected argument 'extra'"},
        {{"--csv", "--random", "3", "left"}, "unexpected argument 'left'"},
        {{"-"}, "unexpected argument '-'"},
        {{"--", "--csv"}, "unexpected argument '--csv'"},
        // Control characters echoed as escapes, so that the message stays one line on a terminal.
        {{"--random", "1\x1b[2J"},
         "--random takes a whole number from 1 to 10000000, not '1\\e[2J'"},
        {{"--seed=7\n8"}, "--seed takes a whole number from 0 to 4294967295, not '7\\n8'"},
        {{"a\tb\\c\x01\x7f"}, "unexpected argument 'a\\tb\\\\c\\x01\\x7f'"},
        {{"--\x1b"}, "unknown option '--\\e'"},
        // Sizes, inputs and workers.
        {{"--sizes", "1"}, "--sizes takes sizes from 2 to 10000, not '1'"},
        {{"--sizes", "0"}, "--sizes takes sizes from 2 to 10000, not '0'"},
        {{"--sizes", "10001"}, "--sizes takes sizes from 2 to 10000, not '10001'"},
        {{"--sizes", "100,2x,300"}, "--sizes takes sizes from 2 to 10000, not '2x'"},
        {{"--sizes", "100, 200"}, "--sizes takes sizes from 2 to 10000, not ' 200'"},
        {{"--sizes", "-5"}, "--sizes takes sizes from 2 to 10000, not '-5'"},
        {{"--sizes", "100,,200"}, "--sizes has an empty item in '100,,200'"},
        {{"--sizes", "100,"}, "--sizes has an empty item in '100,'"},
        {{"--sizes", ",100"}, "--sizes has an empty item in ',100'"},
        {{"--sizes="}, "--sizes has an empty item in ''"},
        {{"--sizes", "200,100,200"}, "--sizes lists 200 twice"},
        {{"--sizes"}, "--sizes needs a value"},
        {{"--inputs", "sorted"}, "--inputs takes " + kinds + ", not 'sorted'"},
        {{"--inputs", "random,Random"}, "--inputs takes " + kinds + ", not 'Random'"},
        {{"--inputs", "random,,few"}, "--inputs has an empty item in 'random,,few'"},
        {{"--inputs", "few,"}, "--inputs has an empty item in 'few,'"},
        {{"--inputs="}, "--inputs has an empty item in ''"},
        {{"--inputs", "few,zero,few"}, "--inputs lists few twice"},
        {{"--inputs", "organ\x1b"}, "--inputs takes " + kinds + ", not 'organ\\e'"},
        {{"--jobs", "0"}, "--jobs takes a whole number from 1 to 256, not '0'"},
        {{"--jobs", "257"}, "--jobs takes a whole number from 1 to 256, not '257'"},
        {{"--jobs", "all"}, "--jobs takes a whole number from 1 to 256, not 'all'"},
        {{"--per-array="}, "--per-array needs a file name"},
        {{"--svg", ""}, "--svg needs a file name"},
        {{"--report="}, "--report needs a file name"},
        {{"--report"}, "--report needs a value"},
        // --r is --random no longer: --report begins so too.
        {{"--r=40"}, "ambiguous option '--r=40'"},
        {{"--full-counts=1"}, "--full-counts takes no value"},
        {{"--inputs", "hardest", "--hardest-by", "K"}, "--hardest-by takes C or M, not 'K'"},
        {{"--inputs", "hardest", "--hardest-by=c"}, "--hardest-by takes C or M, not 'c'"},
        {{"--inputs", "hardest", "--budget", "15"},
         "--budget takes a whole number from 16 to 100000000000, not '15'"},
        {{"--hardest-by", "M"},
         "--hardest-by and --budget are for the input kind hardest, which --inputs does not list"},
        {{"--budget", "1000"},
         "--hardest-by and --budget are for the input kind hardest, which --inputs does not list"},
        {{"--svg"}, "--svg needs a value"},
        // A one-dash argument is named whole as given, whatever its first byte; a byte of no
        // character of UTF-8 and a C1 control are escaped.
        {{"1", "-\xc3\xa9"}, "unknown option '-\xc3\xa9'"},
        {{"-\xc3\xa9"}, "unknown option '-\xc3\xa9'"},
        {{"--svg", "-x", "-\x80"}, "unknown option '-\\x80'"},
        {{"--seed",
          "\xc2\x9b"
          "2J"},
         "--seed takes a whole number from 0 to 4294967295, not "
         "'\\xc2\\x9b2J'"},
        {{"\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80"},
         "unexpected argument '\\xc0\\xaf\\xed\\xa0\\x80\\xf4\\x90\\x80\\x80'"},
        // The fault that comes first on the command line is the one told, even before an
        // unknown option, a value out of range, --help or --version further on.
        {{"--sizes", "x", "--bogus"}, "--sizes takes sizes from 2 to 10000, not 'x'"},
        {{"--sizes", "x", "--help"}, "--sizes takes sizes from 2 to 10000, not 'x'"},
        {{"--inputs", "nope", "--random", "0"}, "--inputs takes " + kinds + ", not 'nope'"},
        {{"--svg=", "--version"}, "--svg needs a file name"},
        {{"--random", "0", "--sizes", "x"},
         "--random takes a whole number from 1 to 10000000, not '0'"},
        // --random and --seed are only for the drawn kinds.
        {{"--inputs", "ascending,zero", "--seed", "3"},
         "--random and --seed are for the drawn kinds, which --inputs does not list"},
        {{"--random=5", "--inputs", "organ"},
         "--random and --seed are for the drawn kinds, which --inputs does not list"},
    };
    // The checks are EXPECTs, so one wrong message does not hide those after it; the message
    // expected tells which row failed.
    for (const Row& row : rows) {
        const Result run = compare(row.args);
        EXPECT_EQ(run.status, 2) << row.says;
        EXPECT_EQ(run.out, "") << row.says;
        EXPECT_EQ(run.err, std::string("sortlab-compare: ") + row.says + "\n" + usage);
    }
}

TEST(Compare, OptionsAsGnuToolsTakeThem) {
    // Unambiguous abbreviations, --opt=value and --opt value, options after "--" ends them.
    const Result full = compare({"--random", "40", "--csv"});
    // This run is the reference for the other spellings, so the test stops if it fails.
    ASSERT_EQ(full.status, 0) << full.err;
    // --ra is the shortest form of --random, since --r also begins --report, while --c can only be
    // --csv. The last line gives the default seed outright and must change nothing.
    for (const std::vector<const char*>& args :
         std::vector<std::vector<const char*>>{{"--ran", "40", "--cs"},
                                               {"--ra=40", "--c"},
                                               {"--csv", "--random=40", "--"},
                                               {"--csv", "--seed", "5489", "--random", "40"}}) {
        const Result run = compare(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, full.out) << args[0];
    }
    // Nothing follows the "--", so this is a run with every default: the table, not the CSV, over
    // 1000 random arrays.
    const Result plain = compare({"--"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_TRUE(
        plain.out.starts_with("M and C of each method; random rows: 1000 arrays, seed 5489"));
}

TEST(Compare, ALongArgumentIsShownWholeInItsMessage) {
    // 3000 digits are far more than a message buffer of a usual fixed size would hold, so a
    // message cut short would lose the closing quote searched for below. The value is also out of
    // range for a seed, which brings the message about.
    const std::string long_value(3000, '7');
    const std::string option = "--seed=" + long_value;
    const Result run = compare({option.c_str()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("not '" + long_value + "'\n"), std::string::npos);
}

// The help's lists are those of the tables of input kinds and of methods, whatever the wrapping.
TEST(Compare, HelpListsEveryInputKindAndMethodOfTheTables) {
    const Result help = compare({"--help"});
    ASSERT_EQ(help.status, 0);
    std::string words;  // the help with every run of blanks and line ends as one blank
    // The first branch copies a character; the second adds one blank for a whole run and none at
    // the start, so "few,\n    zero" becomes "few, zero" and the searches below do not depend on
    // where the help wraps.
    for (const char c : help.out) {
        if (c != ' ' && c != '\n') {
            words += c;
        } else if (!words.empty() && words.back() != ' ') {
            words += ' ';
        }
    }
    std::string kinds = "from: ";
    for (const sortlab::INPUTKIND& kind : sortlab::INPUTKINDS) {
        kinds += std::string(kind.NAME) + ", ";
    }
    // The help explains the two computed kinds where the error message only names them, so this
    // ending differs from the one in the test of bad command lines.
    kinds +=
        "all (every ordering of 1..n, visited up to n = 12, counted past it) or hardest (each "
        "method's hardest array of 1..n)";
    EXPECT_NE(words.find(kinds), std::string::npos) << words;
    // The methods of the second implementation, and by default those of sortlab's menu.
    const std::vector<std::string> menu = second_methods::menu_names();
    // The names come from the second implementation and not from the program's table, so a method
    // missing from either side fails here.
    EXPECT_NE(
        words.find("from: " + second_methods::methods_option_choice() + " (all of them; default " +
                   menu[0] + "," + menu[1] + "," + menu[2] + ", those of sortlab's menu)"),
        std::string::npos)
        << words;
    EXPECT_NE(words.find("(default ascending,descending,zero,random; with --values none)"),
              std::string::npos)
        << words;
    // Searched in the help as written, not in the blanked copy, because the line breaks are part
    // of what is expected; nothing may follow these lines.
    EXPECT_TRUE(
        help.out.ends_with("\n--random and --seed need a drawn kind among the inputs, or "
                           "--seed hardest,\nwhose searches it starts.\n"))
        << help.out;
}

TEST(Compare, HelpGoesToStandardOutputAndBothFormsOfAValueAreTaken) {
    const Result help = compare({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with("usage: sortlab-compare [--sizes LIST] [--inputs LIST]"));
    for (const std::string& line : lines_of(help.out)) {
        EXPECT_LE(line.size(), 80u) << line;
    }
    // The two blanks before the option pick out its entry in the list: in the usage it stands
    // after a bracket.
    EXPECT_NE(help.out.find("  --version "), std::string::npos) << help.out;
    for (const char* option : {"--version", "--vers"}) {
        // --csv before it does not turn the version into a run, and the abbreviation works as the
        // full name does.
        const Result version = compare({"--csv", option});
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.err, "");
        const auto lines = lines_of(version.out);
        ASSERT_GE(lines.size(), 2u) << version.out;
        // SORTLAB_VERSION has to be a string literal, as it is joined to the text before it at
        // compile time.
        EXPECT_EQ(lines[0], "sortlab-compare (sortlab) " SORTLAB_VERSION);
        EXPECT_TRUE(lines[1].starts_with("Copyright (C) ")) << lines[1];
    }
    // Valid UTF-8 outside C1 is shown as it is.
    const Result kind = compare({"--inputs", "z\xc2\xa0\xe2\x82\xac\xf0\x9f\x98\x80"});
    // The characters take two, three and four bytes. The first, U+00A0, is the one just after the
    // C1 controls, which end at U+009F, so it tests the edge of what is escaped.
    EXPECT_NE(kind.err.find("not 'z\xc2\xa0\xe2\x82\xac\xf0\x9f\x98\x80'\n"), std::string::npos)
        << kind.err;

    const Result joined = compare({"--csv", "--random=4", "--seed=77"});
    const Result apart = compare({"--csv", "--random", "4", "--seed", "77"});
    EXPECT_EQ(joined.status, 0);
    EXPECT_EQ(joined.out, apart.out);
    // Equal outputs alone would also come from two runs that both ignored the options; the 4 in
    // the arrays column shows that the value was taken.
    EXPECT_NE(joined.out.find("random,200,heap,4,"), std::string::npos);
}

// Calls the program's entry itself, on a console set beforehand to fail its output as a full disk
// would. The arguments here include the program's name, so the count is 3.
TEST(Compare, AFailedWriteIsReportedWithStatusOne) {
    Console console;
    console.fail_output(ENOSPC);
    const char* args[] = {"sortlab-compare", "--random", "2"};
    EXPECT_EQ(sortlab::compare::compare_program(3, args, Console::ways()), 1);
    // The reason is asked of strerror, as its wording differs between platforms.
    EXPECT_EQ(console.errors(), std::string("sortlab-compare: cannot write to standard output: ") +
                                    std::strerror(ENOSPC) + "\n");
}

}  // namespace
