// The one driver of the companion programs' command lines: a table of a program's options gives
// its parsing by getopt_long, its usage line, its --help and --version, its messages of bad use,
// and its description for tools, --describe, from which the completion offers its words.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/json.h"

namespace sortlab::cli {

// One option: its long name; the name of its value, empty when it takes none; its help text,
// wrapped by the driver; the range of its value when it is a whole number (most above least);
// its group, which the usage shows as one choice of options that exclude one another; and the
// words its value is chosen from, where it is (a LIST of them separated by commas, or one).
struct Option {
    std::string_view name;
    std::string_view value;
    std::string help;
    unsigned long long least = 0;
    unsigned long long most = 0;
    int group = 0;
    std::vector<std::string_view> choices{};
};

// A program's command line: its name, its operands as the usage shows them (empty for none),
// with their help and the words the first is chosen from, what it does, and its options. The
// driver adds --help, --version and --describe itself. A command whose first operand is a
// sub-command stops at its first operand, as POSIXLY_CORRECT has it, so that what follows is read
// as the sub-command's own command line. What the program knows besides its command line goes
// into its description through DESCRIBED, which adds members to the description's object.
struct Command {
    std::string_view program;
    std::string_view operands;
    std::string operands_help;
    std::vector<std::string_view> about;
    std::vector<Option> options;
    std::string remarks;  // said after the options in --help, wrapped, or nothing
    bool stops_at_operand = false;
    std::vector<std::string_view> operand_choices{};
    void (*described)(json::Object& description) = nullptr;
};

// One option as given: its row in the command's options, its value, and the value read as a whole
// number when the row has a range.
struct Given {
    std::size_t option = 0;
    std::string_view value;
    unsigned long long number = 0;
};

// What a command line comes to.
struct Parsed {
    enum class Outcome { run, help, version, describe, bad };
    Outcome outcome = Outcome::run;
    std::vector<Given> given;  // in the order given
    std::vector<std::string_view> operands;
    std::string fault;  // the one line of bad use
};

// Reads ARGV by getopt_long, GNU-style: options and operands in any order, long options by any
// unambiguous start, "--" ending the options. getopt_long is started afresh, so a program may be
// run more than once in one process.
Parsed parse(const Command& command, int argc, const char* const* argv);

std::string usage(const Command& command);   // "usage: PROGRAM ...", wrapped, without a line end
void write_help(const Command& command);     // the usage, what it does, and every option
void write_version(const Command& command);  // "PROGRAM (sortlab) VERSION" and the licence
// The description for tools, as JSON: the program and its version, its operands and options
// (name, value, help, range, group and choices, one a line), and what DESCRIBED adds.
void write_description(const Command& command);
// Bad use: WHAT in one line, then the usage, on standard error only; the status, 2.
int bad_use(const Command& command, std::string_view what);
// What the parse's outcome asks for at once: the help, the version or the description shown,
// with the status of standard output, or its fault told as bad use; -1 when the command is to run.
int status_of(const Command& command, const Parsed& parsed);

// TEXT's words in lines that start at column INDENT (from 0) and end before column 80; the first
// line starts at FIRST, which may be beyond INDENT.
std::string wrapped(std::string_view text, std::size_t indent, std::size_t first);

}  // namespace sortlab::cli
