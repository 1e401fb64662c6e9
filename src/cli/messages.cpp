// What the companion programs say of their command lines: arguments shown escaped, numbers in a
// range, the version, bad use, and the options that getopt_long refused.
#include "cli/messages.h"

#include <algorithm>
#include <cstring>

#include "console/console.h"

namespace sortlab::cli {

namespace {

void escape_byte(std::string& text, unsigned char byte) {
    constexpr std::string_view hex = "0123456789abcdef";
    text += "\\x";
    text += hex[byte >> 4U];
    text += hex[byte & 15U];
}

// The length of the well-formed UTF-8 character at the start of TEXT (no overlong form, no
// surrogate, none beyond U+10FFFF), or 0 when it starts with no such character.
std::size_t utf8_length(std::string_view text) {
    const auto first = static_cast<unsigned char>(text[0]);
    const std::size_t length = first >= 0xc2 && first <= 0xdf   ? 2
                               : first >= 0xe0 && first <= 0xef ? 3
                               : first >= 0xf0 && first <= 0xf4 ? 4
                                                                : 0;
    if (length == 0 || text.size() < length) {
        return 0;
    }
    // The second byte's range depends on the first; the others are 0x80 to 0xbf.
    const auto second = static_cast<unsigned char>(text[1]);
    const unsigned low = first == 0xe0 ? 0xa0 : first == 0xf0 ? 0x90 : 0x80;
    const unsigned high = first == 0xed ? 0x9f : first == 0xf4 ? 0x8f : 0xbf;
    if (second < low || second > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if ((static_cast<unsigned char>(text[k]) & 0xc0U) != 0x80) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string shown(std::string_view argument) {
    std::string text;
    for (std::size_t at = 0; at < argument.size();) {
        const char ch = argument[at];
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x80) {
            // A C1 control (U+0080 to U+009F) acts on a terminal as ESC does; a byte that is no
            // part of a character of UTF-8 could make one with what follows.
            const std::size_t length = utf8_length(argument.substr(at));
            const bool control =
                byte == 0xc2 && length == 2 && static_cast<unsigned char>(argument[at + 1]) <= 0x9f;
            if (length == 0 || control) {
                for (const char part : argument.substr(at, std::max<std::size_t>(length, 1))) {
                    escape_byte(text, static_cast<unsigned char>(part));
                }
            } else {
                text += argument.substr(at, length);
            }
            at += std::max<std::size_t>(length, 1);
            continue;
        }
        ++at;
        if (ch == '\\') {
            text += "\\\\";
        } else if (ch == '\n') {
            text += "\\n";
        } else if (ch == '\t') {
            text += "\\t";
        } else if (ch == '\r') {
            text += "\\r";
        } else if (ch == '\x1b') {
            text += "\\e";
        } else if (byte < 0x20 || byte == 0x7f) {
            escape_byte(text, byte);
        } else {
            text += ch;
        }
    }
    return text;
}

bool whole_number(std::string_view text, unsigned long long least, unsigned long long most,
                  unsigned long long& value) {
    value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') {
            return false;
        }
        value = value * 10 + static_cast<unsigned long long>(ch - '0');
        if (value > most) {
            return false;
        }
    }
    return !text.empty() && value >= least;
}

std::string number_fault(std::string_view name, std::string_view value, unsigned long long least,
                         unsigned long long largest, unsigned long long& into) {
    if (whole_number(value, least, largest, into)) {
        return "";
    }
    return std::string(name) + " takes a whole number from " + std::to_string(least) + " to " +
           std::to_string(largest) + ", not '" + shown(value) + "'";
}

std::string_view version() {
    return SORTLAB_VERSION;
}

void write_version(std::string_view program) {
    WRITELINE(std::string(program) + " (sortlab) " + std::string(version()));
    WRITELINE("Copyright (C) 2026 the sortlab developers.");
    WRITELINE("There is NO WARRANTY, to the extent permitted by law.");
}

int bad_use(std::string_view what, std::string_view usage) {
    COMPLAIN(what);
    WRITEERROR(std::string(usage) + "\n");
    return 2;
}

namespace {

// The option of OPTIONS that NAME names: the one whose name it is, or the only one whose name
// starts with it; MATCHES counts them, 2 standing for "more than one".
const option* named_option(const option* options, std::string_view name, int& matches) {
    matches = 0;
    const option* match = nullptr;
    for (const option* row = options; row->name != nullptr && matches < 2; ++row) {
        if (std::string_view(row->name).starts_with(name)) {
            matches = name == row->name ? 2 : matches + 1;
            match = name == row->name || matches == 1 ? row : nullptr;
        }
    }
    return match;
}

// The first argument of ARGV with one dash and something after it, past the values of the long
// options before it: the one getopt_long has just refused, for no option has a one-letter form.
// Looked for here rather than worked out from getopt_long's state, which each C library keeps in
// its own way within a group of letters.
std::string_view one_dash_argument(const option* options, const char* const* argv) {
    for (const char* const* arg = argv + 1; *arg != nullptr; ++arg) {
        const std::string_view given = *arg;
        if (given == "--") {
            break;
        }
        if (given.starts_with("--")) {
            int matches = 0;
            const option* row =
                named_option(options, given.substr(2, given.find('=') - 2), matches);
            if (row != nullptr && row->has_arg == required_argument &&
                given.find('=') == std::string_view::npos && arg[1] != nullptr) {
                ++arg;
            }
        } else if (given.size() >= 2 && given[0] == '-') {
            return given;
        }
    }
    return {};
}

}  // namespace

std::string refused_option(const option* options, const char* const* argv, int refused_code) {
    // A long option's code is its value in OPTIONS: it lacks its value or has one it does not take.
    for (const option* row = options; row->name != nullptr && refused_code != 0; ++row) {
        if (row->val == refused_code) {
            const std::string full = std::string("--") + row->name;
            return row->has_arg == no_argument ? full + " takes no value" : full + " needs a value";
        }
    }
    // An unknown or ambiguous long option is taken whole, so it is the argument before optind.
    const std::string_view last = optind > 0 ? argv[optind - 1] : "";
    if (refused_code == 0 && last.starts_with("--")) {
        int matches = 0;
        static_cast<void>(named_option(options, last.substr(2, last.find('=') - 2), matches));
        return (matches > 1 ? "ambiguous option '" : "unknown option '") + shown(last) + "'";
    }
    // Any other code is a letter (a byte, signed or not, or a wide character), never an option.
    const std::string_view given = one_dash_argument(options, argv);
    return "unknown option '" + shown(given.empty() ? "-?" : given) + "'";
}

std::vector<char*> start_options(int argc, const char* const* argv) {
    std::vector<char*> args;
    args.reserve(static_cast<std::size_t>(argc) + 1);
    for (int k = 0; k < argc; ++k) {
        args.push_back(const_cast<char*>(argv[k]));
    }
    args.push_back(nullptr);
    optind = 0;  // glibc, musl and MinGW-w64 alike start afresh, their own state included
    opterr = 0;  // the messages are the program's own
    return args;
}

}  // namespace sortlab::cli
