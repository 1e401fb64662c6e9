// What the companion programs share on their command lines: GNU-style long options read by
// getopt_long, whole numbers in a range, and bad use told in one line with the usage.
#pragma once

#include <getopt.h>

#include <string>
#include <string_view>
#include <vector>

namespace sortlab {

// ARGUMENT as it may be shown in a message on a terminal: every control character, C1's included,
// every byte that is no part of a character of UTF-8, and the backslash, written as an escape
// (\n, \t, \e, \x7f, \xc2\x9b, ...), so that the message stays one line and changes nothing on
// the terminal.
std::string SHOWN(std::string_view ARGUMENT);

// A whole number of decimal digits from LEAST to MOST, read without ever overflowing.
bool WHOLE(std::string_view TEXT, unsigned long long LEAST, unsigned long long MOST,
           unsigned long long& VALUE);

// The seeds of MT19937, and the most random arrays a companion program draws.
inline constexpr unsigned long long LARGESTSEED = 4294967295;
inline constexpr unsigned long long MOSTARRAYS = 10000000;

// The message for the value of the option NAME that is no whole number from LEAST to LARGEST, or
// empty when it is one, then read into INTO.
std::string NUMBER(std::string_view NAME, std::string_view VALUE, unsigned long long LEAST,
                   unsigned long long LARGEST, unsigned long long& INTO);

// What --version shows: PROGRAM, the package and its version, then the copyright and warranty.
void VERSION(std::string_view PROGRAM);

// Bad use: WHAT on one line, then USAGE, on standard error only; the status 2.
int BADUSE(std::string_view WHAT, std::string_view USAGE);

// The message for the option that getopt_long has just refused at ARGV[optind - 1]: unknown,
// ambiguous, missing its value, or given a value it does not take.
std::string REFUSED(const option* OPTIONS, const char* const* ARGV, int OPTOPT);

// ARGV as getopt_long takes it, ended by a null pointer, with getopt_long set back to the first
// argument, for a program run more than once in one process. getopt_long may reorder the
// arguments, though it never writes into them.
std::vector<char*> STARTOPTIONS(int ARGC, const char* const* ARGV);

}  // namespace sortlab
