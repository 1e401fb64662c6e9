// What the companion programs share on their command lines: GNU-style long options read by
// getopt_long, whole numbers in a range, and bad use told in one line with the usage.
#pragma once

#include <getopt.h>

#include <string>
#include <string_view>
#include <vector>

namespace sortlab::cli {

// ARGUMENT as it may be shown in a message on a terminal: every control character, C1's included,
// every byte that is no part of a character of UTF-8, and the backslash, written as an escape
// (\n, \t, \e, \x7f, \xc2\x9b, ...), so that the message stays one line and changes nothing on
// the terminal.
std::string shown(std::string_view argument);

// A whole number of decimal digits from LEAST to MOST, read without ever overflowing.
bool whole_number(std::string_view text, unsigned long long least, unsigned long long most,
                  unsigned long long& value);

// The seeds of MT19937, and the most random arrays a companion program draws.
inline constexpr unsigned long long largest_seed = 4294967295;
inline constexpr unsigned long long most_arrays = 10000000;

// The message for the value of the option NAME that is no whole number from LEAST to LARGEST, or
// empty when it is one, then read into INTO.
std::string number_fault(std::string_view name, std::string_view value, unsigned long long least,
                         unsigned long long largest, unsigned long long& into);

// The package's version, "1.0.0".
std::string_view version();

// What --version shows: PROGRAM, the package and its version, then the copyright and warranty.
void write_version(std::string_view program);

// Bad use: WHAT on one line, then USAGE, on standard error only; the status 2.
int bad_use(std::string_view what, std::string_view usage);

// The message for the option that getopt_long has just refused at ARGV[optind - 1]: unknown,
// ambiguous, missing its value, or given a value it does not take.
std::string refused_option(const option* options, const char* const* argv, int refused_code);

// ARGV as getopt_long takes it, ended by a null pointer, with getopt_long set back to the first
// argument, for a program run more than once in one process. getopt_long may reorder the
// arguments, though it never writes into them.
std::vector<char*> start_options(int argc, const char* const* argv);

}  // namespace sortlab::cli
