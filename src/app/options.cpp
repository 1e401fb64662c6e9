// Command-line helpers of the companion programs.
#include "app/options.h"

#include <cstring>

#include "console/console.h"

namespace sortlab {

std::string SHOWN(std::string_view ARGUMENT) {
    std::string TEXT;
    for (const char CH : ARGUMENT) {
        const auto BYTE = static_cast<unsigned char>(CH);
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
            constexpr std::string_view HEX = "0123456789abcdef";
            TEXT += "\\x";
            TEXT += HEX[BYTE >> 4];
            TEXT += HEX[BYTE & 15U];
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

int BADUSE(std::string_view WHAT, std::string_view USAGE) {
    COMPLAIN(WHAT);
    WRITEERROR(std::string(USAGE) + "\n");
    return 2;
}

std::string REFUSED(const option* OPTIONS, const char* const* ARGV, int OPTOPT) {
    if (OPTOPT > 0 && OPTOPT < 256) {
        return "unknown option '-" + SHOWN(std::string(1, static_cast<char>(OPTOPT))) + "'";
    }
    // A long option is always taken whole, so it is the argument before optind.
    const std::string_view GIVEN = ARGV[optind - 1];
    const std::string_view NAME = GIVEN.substr(2, GIVEN.find('=') - 2);
    int MATCHES = 0;
    const option* MATCH = nullptr;
    for (const option* O = OPTIONS; O->name != nullptr && MATCHES < 2; ++O) {
        if (std::string_view(O->name).starts_with(NAME)) {
            MATCHES = NAME == O->name ? 2 : MATCHES + 1;
            MATCH = O;
        }
    }
    if (MATCH == nullptr || OPTOPT == 0) {
        return (MATCHES > 1 ? "ambiguous option '" : "unknown option '") + SHOWN(GIVEN) + "'";
    }
    const std::string FULL = std::string("--") + MATCH->name;
    return MATCH->has_arg == no_argument ? FULL + " takes no value" : FULL + " needs a value";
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
