// Command-line helpers of the companion programs.
#include "app/options.h"

#include <algorithm>
#include <cstring>

#include "console/console.h"

namespace sortlab {

namespace {

void ESCAPED(std::string& TEXT, unsigned char BYTE) {
    constexpr std::string_view HEX = "0123456789abcdef";
    TEXT += "\\x";
    TEXT += HEX[BYTE >> 4U];
    TEXT += HEX[BYTE & 15U];
}

// The length of the well-formed UTF-8 character at the start of TEXT (no overlong form, no
// surrogate, none beyond U+10FFFF), or 0 when it starts with no such character.
std::size_t UTF8LENGTH(std::string_view TEXT) {
    const auto FIRST = static_cast<unsigned char>(TEXT[0]);
    const std::size_t LENGTH = FIRST >= 0xc2 && FIRST <= 0xdf   ? 2
                               : FIRST >= 0xe0 && FIRST <= 0xef ? 3
                               : FIRST >= 0xf0 && FIRST <= 0xf4 ? 4
                                                                : 0;
    if (LENGTH == 0 || TEXT.size() < LENGTH) {
        return 0;
    }
    // The second byte's range depends on the first; the others are 0x80 to 0xbf.
    const auto SECOND = static_cast<unsigned char>(TEXT[1]);
    const unsigned LOW = FIRST == 0xe0 ? 0xa0 : FIRST == 0xf0 ? 0x90 : 0x80;
    const unsigned HIGH = FIRST == 0xed ? 0x9f : FIRST == 0xf4 ? 0x8f : 0xbf;
    if (SECOND < LOW || SECOND > HIGH) {
        return 0;
    }
    for (std::size_t K = 2; K < LENGTH; ++K) {
        if ((static_cast<unsigned char>(TEXT[K]) & 0xc0U) != 0x80) {
            return 0;
        }
    }
    return LENGTH;
}

}  // namespace

std::string SHOWN(std::string_view ARGUMENT) {
    std::string TEXT;
    for (std::size_t AT = 0; AT < ARGUMENT.size();) {
        const char CH = ARGUMENT[AT];
        const auto BYTE = static_cast<unsigned char>(CH);
        if (BYTE >= 0x80) {
            // A C1 control (U+0080 to U+009F) acts on a terminal as ESC does; a byte that is no
            // part of a character of UTF-8 could make one with what follows.
            const std::size_t LENGTH = UTF8LENGTH(ARGUMENT.substr(AT));
            const bool CONTROL =
                BYTE == 0xc2 && LENGTH == 2 && static_cast<unsigned char>(ARGUMENT[AT + 1]) <= 0x9f;
            if (LENGTH == 0 || CONTROL) {
                for (const char PART : ARGUMENT.substr(AT, std::max<std::size_t>(LENGTH, 1))) {
                    ESCAPED(TEXT, static_cast<unsigned char>(PART));
                }
            } else {
                TEXT += ARGUMENT.substr(AT, LENGTH);
            }
            AT += std::max<std::size_t>(LENGTH, 1);
            continue;
        }
        ++AT;
        if (CH == '\\') {
            TEXT += "\\\\";
        } else if (CH == '\n') {
            TEXT += "\\n";
        } else if (CH == '\t') {
            TEXT += "\\t";
        } else if (CH == '\r') {
            TEXT += "\\r";
        } else if (CH == '\x1b') {
            TEXT += "\\e";
        } else if (BYTE < 0x20 || BYTE == 0x7f) {
            ESCAPED(TEXT, BYTE);
        } else {
            TEXT += CH;
        }
    }
    return TEXT;
}

bool WHOLE(std::string_view TEXT, unsigned long long LEAST, unsigned long long MOST,
           unsigned long long& VALUE) {
    VALUE = 0;
    for (const char CH : TEXT) {
        if (CH < '0' || CH > '9') {
            return false;
        }
        VALUE = VALUE * 10 + static_cast<unsigned long long>(CH - '0');
        if (VALUE > MOST) {
            return false;
        }
    }
    return !TEXT.empty() && VALUE >= LEAST;
}

std::string NUMBER(std::string_view NAME, std::string_view VALUE, unsigned long long LEAST,
                   unsigned long long LARGEST, unsigned long long& INTO) {
    if (WHOLE(VALUE, LEAST, LARGEST, INTO)) {
        return "";
    }
    return std::string(NAME) + " takes a whole number from " + std::to_string(LEAST) + " to " +
           std::to_string(LARGEST) + ", not '" + SHOWN(VALUE) + "'";
}

void VERSION(std::string_view PROGRAM) {
    WRITELINE(std::string(PROGRAM) + " (sortlab) " + SORTLAB_VERSION);
    WRITELINE("Copyright (C) 2026 the sortlab developers.");
    WRITELINE("There is NO WARRANTY, to the extent permitted by law.");
}

int BADUSE(std::string_view WHAT, std::string_view USAGE) {
    COMPLAIN(WHAT);
    WRITEERROR(std::string(USAGE) + "\n");
    return 2;
}

namespace {

// The option of OPTIONS that NAME names: the one whose name it is, or the only one whose name
// starts with it; MATCHES counts them, 2 standing for "more than one".
const option* NAMEDOPTION(const option* OPTIONS, std::string_view NAME, int& MATCHES) {
    MATCHES = 0;
    const option* MATCH = nullptr;
    for (const option* O = OPTIONS; O->name != nullptr && MATCHES < 2; ++O) {
        if (std::string_view(O->name).starts_with(NAME)) {
            MATCHES = NAME == O->name ? 2 : MATCHES + 1;
            MATCH = NAME == O->name || MATCHES == 1 ? O : nullptr;
        }
    }
    return MATCH;
}

// The first argument of ARGV with one dash and something after it, past the values of the long
// options before it: the one getopt_long has just refused, for no option has a one-letter form.
// Looked for here rather than worked out from getopt_long's state, which each C library keeps in
// its own way within a group of letters.
std::string_view ONEDASH(const option* OPTIONS, const char* const* ARGV) {
    for (const char* const* ARG = ARGV + 1; *ARG != nullptr; ++ARG) {
        const std::string_view GIVEN = *ARG;
        if (GIVEN == "--") {
            break;
        }
        if (GIVEN.starts_with("--")) {
            int MATCHES = 0;
            const option* O = NAMEDOPTION(OPTIONS, GIVEN.substr(2, GIVEN.find('=') - 2), MATCHES);
            if (O != nullptr && O->has_arg == required_argument &&
                GIVEN.find('=') == std::string_view::npos && ARG[1] != nullptr) {
                ++ARG;
            }
        } else if (GIVEN.size() >= 2 && GIVEN[0] == '-') {
            return GIVEN;
        }
    }
    return {};
}

}  // namespace

std::string REFUSED(const option* OPTIONS, const char* const* ARGV, int OPTOPT) {
    // A long option's code is its value in OPTIONS: it lacks its value or has one it does not take.
    for (const option* O = OPTIONS; O->name != nullptr && OPTOPT != 0; ++O) {
        if (O->val == OPTOPT) {
            const std::string FULL = std::string("--") + O->name;
            return O->has_arg == no_argument ? FULL + " takes no value" : FULL + " needs a value";
        }
    }
    // An unknown or ambiguous long option is taken whole, so it is the argument before optind.
    const std::string_view LAST = optind > 0 ? ARGV[optind - 1] : "";
    if (OPTOPT == 0 && LAST.starts_with("--")) {
        int MATCHES = 0;
        static_cast<void>(NAMEDOPTION(OPTIONS, LAST.substr(2, LAST.find('=') - 2), MATCHES));
        return (MATCHES > 1 ? "ambiguous option '" : "unknown option '") + SHOWN(LAST) + "'";
    }
    // Any other code is a letter (a byte, signed or not, or a wide character), never an option.
    const std::string_view GIVEN = ONEDASH(OPTIONS, ARGV);
    return "unknown option '" + SHOWN(GIVEN.empty() ? "-?" : GIVEN) + "'";
}

std::vector<char*> STARTOPTIONS(int ARGC, const char* const* ARGV) {
    std::vector<char*> ARGS;
    ARGS.reserve(static_cast<std::size_t>(ARGC) + 1);
    for (int K = 0; K < ARGC; ++K) {
        ARGS.push_back(const_cast<char*>(ARGV[K]));
    }
    ARGS.push_back(nullptr);
    optind = 0;  // glibc, musl and MinGW-w64 alike start afresh, their own state included
    opterr = 0;  // the messages are the program's own
    return ARGS;
}

}  // namespace sortlab
