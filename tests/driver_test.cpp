// The command-line driver on a small command of its own: the parsing, the usage wrapped and its
// groups, the help's columns, and bad use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/driver.h"
#include "support.h"

using namespace testing_support;
using sortlab::cli::Command;
using sortlab::cli::Parsed;

namespace {

// The order of the options is part of the tests: they name an option by its position, so count is
// 0, count-down 1, name 2, fast 3 and slow 4. A new row anywhere but at the end shifts the numbers
// they expect. The name count is also the start of count-down, which gives the tests both a whole
// name that must win and a shortened one that is ambiguous.
Command sample() {
    Command command;
    command.program = "sample";
    command.operands = "THING";
    command.operands_help = "what to do it to";
    command.about = {"Does a thing to THING."};
    command.remarks =
        "A remark below the options, long enough that it runs past the end of one "
        "line and is wrapped from the margin.";
    // An empty second field makes an option that takes no value. The 1 and 99 of count are the
    // bounds its fault message quotes, and the closing 1 shared by fast and slow joins them into
    // one group of the usage.
    command.options = {
        {"count", "N", "how many times, 1 to 99 (default 1)", 1, 99},
        {"count-down", "", "down instead of up"},
        {"name", "TEXT",
         "a name to give it; long help that runs past the end of one line so that "
         "it must wrap onto the next one at a word"},
        {"fast", "", "quickly", 0, 0, 1},
        {"slow", "", "slowly", 0, 0, 1},
    };
    return command;
}

// Takes the words by value so that the program's name can be put before them, where argv[0]
// stands. The vector is gone on return, but the words given by the tests are literals and outlive
// it.
Parsed parsed(std::vector<const char*> args) {
    args.insert(args.begin(), "sample");
    return sortlab::cli::parse(sample(), static_cast<int>(args.size()), args.data());
}

// Text after the last newline is kept as a line of its own, empty if there is none: "a\nb\n" gives
// "a", "b" and "". The help's test counts back from that empty last entry.
std::vector<std::string> lines_in(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
        lines.push_back(text.substr(from, end - from));
    }
    lines.push_back(text.substr(from));
    return lines;
}

TEST(Driver, ReadsOptionsAndOperandsInAnyOrderAsGnuToolsDo) {
    struct Row {
        std::vector<const char*> args;
        std::vector<std::size_t> options;  // the rows given, in order
        std::vector<std::string> values;
        std::vector<std::string> operands;
    };
    const Row rows[] = {
        {{"x", "--count", "5"}, {0}, {"5"}, {"x"}},
        {{"--count=7", "x", "--fast"}, {0, 3}, {"7", ""}, {"x"}},
        {{"--na", "a b", "x", "y"}, {2}, {"a b"}, {"x", "y"}},      // an unambiguous start
        {{"--", "--fast"}, {}, {}, {"--fast"}},                     // -- ends the options
        {{"--count-down", "--count", "3"}, {1, 0}, {"", "3"}, {}},  // a whole name, though the
                                                                    // start of another
    };
    for (const Row& row : rows) {
        // Twice, as a program run twice in one process: getopt_long starts afresh each time.
        for (int time = 0; time < 2; ++time) {
            const Parsed result = parsed(row.args);
            // Stops at a parse that failed, whose options and operands would say nothing.
            ASSERT_EQ(result.outcome, Parsed::Outcome::run) << result.fault;
            std::vector<std::size_t> options;
            std::vector<std::string> values;
            for (const auto& given : result.given) {
                options.push_back(given.option);
                // An option without a value must come out as an empty text, as the rows with
                // --fast and --count-down expect, so both lists keep one entry for each option
                // given.
                values.emplace_back(given.value);
            }
            EXPECT_EQ(options, row.options);
            EXPECT_EQ(values, row.values);
            EXPECT_EQ(std::vector<std::string>(result.operands.begin(), result.operands.end()),
                      row.operands);
        }
    }
    // The number is kept beside the text; at() throws instead of reading past the end if no option
    // was taken.
    EXPECT_EQ(parsed({"--count", "42"}).given.at(0).number, 42u);
}

TEST(Driver, ASubCommandEndsTheOptionsAtTheFirstOperand) {
    Command command = sample();
    // With this set, x ends the options and the --count after it stays an operand. Without it, the
    // first row of the test above shows --count read as an option even after x.
    command.stops_at_operand = true;
    const char* const args[] = {"sample", "--fast", "x", "--count", "2", "y"};
    // The 6 counts the program's name and the five words after it, and must follow any change to
    // args.
    const Parsed result = sortlab::cli::parse(command, 6, args);
    ASSERT_EQ(result.outcome, Parsed::Outcome::run) << result.fault;
    ASSERT_EQ(result.given.size(), 1u);
    EXPECT_EQ(result.given[0].option, 3u);
    EXPECT_EQ(std::vector<std::string>(result.operands.begin(), result.operands.end()),
              (std::vector<std::string>{"x", "--count", "2", "y"}));
}

TEST(Driver, BadUseIsOneLineNamingWhatIsWrong) {
    struct Row {
        std::vector<const char*> args;
        std::string fault;
    };
    // 0 and 100 lie just outside the bounds 1 and 99. The -1 after --count must be taken as its
    // value and refused for its range, not read as an option. --cou starts both count and
    // count-down, so neither can be chosen.
    const Row rows[] = {
        {{"--count", "0"}, "--count takes a whole number from 1 to 99, not '0'"},
        {{"--count=100"}, "--count takes a whole number from 1 to 99, not '100'"},
        {{"--count", "-1"}, "--count takes a whole number from 1 to 99, not '-1'"},
        {{"--cou", "1"}, "ambiguous option '--cou'"},
        {{"--colour"}, "unknown option '--colour'"},
        {{"--fast=yes"}, "--fast takes no value"},
        {{"--name"}, "--name needs a value"},
        {{"-z"}, "unknown option '-z'"},
    };
    for (const Row& row : rows) {
        const Parsed result = parsed(row.args);
        EXPECT_EQ(result.outcome, Parsed::Outcome::bad) << row.fault;
        EXPECT_EQ(result.fault, row.fault);
    }
    // Help is settled as soon as it is met: the unknown --bad after it does not turn the outcome
    // into bad.
    EXPECT_EQ(parsed({"x", "--help", "--bad"}).outcome, Parsed::Outcome::help);
    EXPECT_EQ(parsed({"--vers"}).outcome, Parsed::Outcome::version);
}

TEST(Driver, TheUsageWrapsWholeItemsAndShowsAGroupAsOneChoice) {
    const std::string usage = sortlab::cli::usage(sample());
    const auto lines = lines_in(usage);
    // rfind from position 0 can match at the very start and nowhere else, so this asks what the
    // line begins with.
    EXPECT_EQ(lines.at(0).rfind("usage: sample THING [--count N] [--count-down] [--name TEXT]", 0),
              0u);
    EXPECT_NE(usage.find("[--fast | --slow]"), std::string::npos);
    EXPECT_NE(usage.find("[--help] [--version]"), std::string::npos);
    for (const std::string& line : lines) {
        EXPECT_LT(line.size(), 80u) << line;
    }
    // The 14 blanks are the width of "usage: sample ", 7 and 7. The bracket right after them shows
    // that the break fell between items. An empty last line would fail here too, so the usage must
    // not end in a newline.
    for (std::size_t k = 1; k < lines.size(); ++k) {
        // Continued under the first operand, and never inside an item.
        EXPECT_EQ(lines[k].rfind(std::string(14, ' ') + "[", 0), 0u) << lines[k];
    }
}

TEST(Driver, TheHelpListsEveryOptionInOneColumnWithinEightyColumns) {
    Console console;
    sortlab::cli::write_help(sample());
    const auto lines = lines_in(console.output());
    // Here 2 + 12 + 2 = 16, the indent, the widest name and the gap.
    const std::size_t column = 2 + std::string("--count-down").size() + 2;  // the widest, and two
    std::size_t listed = 0;
    for (const std::string& line : lines) {
        EXPECT_LT(line.size(), 80u) << line;
        for (const char* name : {"THING", "--count N", "--count-down", "--name TEXT", "--fast",
                                 "--slow", "--help", "--version"}) {
            // The blank after the name keeps it from matching a longer name that begins the same
            // way.
            if (line.rfind("  " + std::string(name) + " ", 0) == 0) {
                ++listed;
                EXPECT_EQ(line.find_first_not_of(' ', 2 + std::string(name).size()), column)
                    << line;
            }
        }
    }
    // The loop checks just the lines it recognises, so a missing option shows up here, in the
    // count.
    EXPECT_EQ(listed, 8u);
    // The remarks close the help, wrapped from the margin.
    ASSERT_GE(lines.size(), 3u);
    // The remark takes two lines and the final newline leaves an empty entry, hence the third,
    // second and last from the end.
    EXPECT_EQ(lines[lines.size() - 3].rfind("A remark below the options", 0), 0u);
    EXPECT_NE(lines[lines.size() - 2].front(), ' ');
    EXPECT_EQ(lines.back(), "");
    // The long help goes on under its column, its words whole and in order.
    const std::string text = console.output();
    const std::string help = sample().options[2].help;
    const std::size_t start = text.find("  --name TEXT");
    const std::size_t end = text.find("\n  --fast");
    // Skipping 16 characters drops the indent, the name and its padding, which leaves the help's
    // text up to the row of --fast.
    std::string words = text.substr(start + column, end - start - column);
    const std::size_t line_end = words.find('\n');
    ASSERT_NE(line_end, std::string::npos);
    EXPECT_EQ(words.substr(line_end + 1, column), std::string(column, ' '));
    EXPECT_NE(words[line_end + 1 + column], ' ');
    // The newline and the 16 blanks after it become the single blank the break replaced. Just one
    // break is undone, so a help wrapped over three lines would fail the comparison below.
    words.replace(line_end, 1 + column, " ");
    EXPECT_EQ(words, help);
}

}  // namespace
