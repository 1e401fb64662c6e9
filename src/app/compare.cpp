// sortlab-compare: each method, the same procedure that the sorting menu calls, on the ascending,
// the descending and the all-zero array and on R random arrays drawn as the random fill draws
// them, with the counters at zero before every sort; the figures as a table or as CSV.
#include "app/compare.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "array/state.h"
#include "console/console.h"
#include "console/platform.h"
#include "fill/fill.h"
#include "sort/sort.h"

namespace sortlab {
namespace {

constexpr std::string_view USAGE =
    "usage: sortlab-compare [--random R] [--seed S] [--csv] [--help]";
constexpr unsigned long long MOSTARRAYS = 10000000;  // the largest R
constexpr unsigned long long LARGESTSEED = 4294967295;

// What the command line asks for.
struct OPTIONS {
    unsigned long long R = 1000;  // random arrays
    unsigned long long S = 5489;  // the seed of their generator
    bool CSV = false;             // CSV instead of the table
};

// A kind of input: its name and the value it holds at position I. The two ordered fills and the
// array before any fill are one array each; the random fill is R arrays, drawn one after another.
struct KIND {
    std::string_view NAME;
    SMALLINT (*VALUE)(SMALLINT I);
    bool DRAWN;
};
constexpr KIND KINDS[] = {
    {"ascending", FILLINGOF(ASCENDING)->VALUE, false},
    {"descending", FILLINGOF(DESCENDING)->VALUE, false},
    {"zero", [](SMALLINT /*I*/) { return SMALLINT{0}; }, false},
    {"random", FILLINGOF(RANDOMFILL)->VALUE, true},
};
constexpr std::size_t INPUTS = std::size(KINDS);
constexpr std::size_t METHODCOUNT = std::size(METHODS);

// One counter of one method on one kind of input, over all its arrays.
struct TALLY {
    unsigned long long SUM = 0;
    unsigned long long LEAST = 0;
    unsigned long long MOST = 0;
};

// M and C of each method on one kind of input.
struct FIGURES {
    TALLY MOVES[METHODCOUNT];
    TALLY COMPARISONS[METHODCOUNT];
};

// Adds the figure of one more array; the first array of an input starts its tally afresh.
void ADD(TALLY& T, REAL VALUE, bool FIRST) {
    const auto WHOLE = static_cast<unsigned long long>(VALUE);  // counters hold whole numbers
    if (FIRST) {
        T = TALLY{WHOLE, WHOLE, WHOLE};
        return;
    }
    T.SUM += WHOLE;
    T.LEAST = std::min(T.LEAST, WHOLE);
    T.MOST = std::max(T.MOST, WHOLE);
}

// Sorts the array that START holds with every method, each from the same starting values.
void SORTALL(const SMALLINT (&START)[N + 1], FIGURES& INTO, bool FIRST) {
    for (std::size_t K = 0; K < METHODCOUNT; ++K) {
        std::copy(START + 1, START + N + 1, A + 1);
        M = 0.0;
        C = 0.0;
        METHODS[K].SORT();
        ADD(INTO.MOVES[K], M, FIRST);
        ADD(INTO.COMPARISONS[K], C, FIRST);
    }
}

// How far a long run has come, drawn again in place on the terminal's last line, and cut to the
// terminal's width so that it never wraps onto a second line that would stay behind.
void PROGRESS(unsigned long long DONE, unsigned long long TOTAL) {
    std::string LINE = "sortlab-compare: " + std::to_string(DONE) + " of " + std::to_string(TOTAL) +
                       " random arrays";
    const int COLUMNS = PLATFORMCOLUMNS(2);
    if (COLUMNS > 0 && LINE.size() >= static_cast<std::size_t>(COLUMNS)) {
        LINE.resize(static_cast<std::size_t>(COLUMNS - 1));  // the cursor stays on the line
    }
    WRITEERROR("\r" + LINE + "\x1b[K");
}

unsigned long long ARRAYSOF(const KIND& INPUT, const OPTIONS& ASKED) {
    return INPUT.DRAWN ? ASKED.R : 1;
}

std::array<FIGURES, INPUTS> RUN(const OPTIONS& ASKED) {
    std::array<FIGURES, INPUTS> ALL{};
    // The random arrays are the next N draws each of the random fill's own rule, from the seed S.
    RNG.seed(static_cast<std::uint32_t>(ASKED.S));
    const bool TERMINAL = PLATFORMTERMINAL(2);
    const std::uint32_t BEGAN = UPTIME();
    std::uint32_t SHOWN = BEGAN;
    bool DRAWN = false;
    SMALLINT START[N + 1] = {};
    for (std::size_t INPUT = 0; INPUT < INPUTS; ++INPUT) {
        const KIND& WHAT = KINDS[INPUT];
        const unsigned long long ARRAYS = ARRAYSOF(WHAT, ASKED);
        for (unsigned long long K = 0; K < ARRAYS; ++K) {
            for (SMALLINT I = 1; I <= N; ++I) {
                START[I] = WHAT.VALUE(I);
            }
            SORTALL(START, ALL[INPUT], K == 0);
            if (TERMINAL && K % 256 == 255) {
                const std::uint32_t NOW = UPTIME();
                if (NOW - BEGAN >= 1000 && NOW - SHOWN >= 100) {
                    PROGRESS(K + 1, ARRAYS);
                    DRAWN = true;
                    SHOWN = NOW;
                }
            }
        }
    }
    if (DRAWN) {
        WRITEERROR("\r\x1b[K");  // the progress line goes, leaving the terminal as it was
    }
    return ALL;
}

// The mean of a tally in thousandths, rounded half up on the exact quotient.
unsigned long long MEAN(const TALLY& T, unsigned long long COUNT) {
    return (T.SUM * 1000 + COUNT / 2) / COUNT;
}

void WRITECOUNT(unsigned long long VALUE, int WIDTH) {
    WRITEINT(static_cast<long long>(VALUE), WIDTH);
}

// Text padded with blanks to WIDTH.
void WRITEPADDED(std::string_view TEXT, std::size_t WIDTH) {
    WRITETEXT(TEXT);
    WRITETEXT(std::string(WIDTH - std::min(WIDTH, TEXT.size()), ' '));
}

void TABLE(const std::array<FIGURES, INPUTS>& ALL, const OPTIONS& ASKED) {
    WRITELINE("M and C of each method; random rows: " + std::to_string(ASKED.R) +
              (ASKED.R == 1 ? " array, seed " : " arrays, seed ") + std::to_string(ASKED.S));
    WRITELINE("");
    WRITELINE("input      method       M mean  M least   M most       C mean  C least   C most");
    for (std::size_t INPUT = 0; INPUT < INPUTS; ++INPUT) {
        const unsigned long long ARRAYS = ARRAYSOF(KINDS[INPUT], ASKED);
        for (std::size_t K = 0; K < METHODCOUNT; ++K) {
            WRITEPADDED(KINDS[INPUT].NAME, 11);
            WRITEPADDED(METHODS[K].NAME, 6);
            for (const TALLY* T : {&ALL[INPUT].MOVES[K], &ALL[INPUT].COMPARISONS[K]}) {
                if (KINDS[INPUT].DRAWN) {
                    WRITEFIXED(MEAN(*T, ARRAYS), 13);
                } else {
                    WRITECOUNT(T->SUM, 9);  // one array: its figure, where the whole means stand
                    WRITETEXT("    ");
                }
                WRITECOUNT(T->LEAST, 9);
                WRITECOUNT(T->MOST, 9);
            }
            ENDLINE();
        }
    }
}

void CSV(const std::array<FIGURES, INPUTS>& ALL, const OPTIONS& ASKED) {
    WRITELINE("input,method,arrays,M_mean,M_min,M_max,C_mean,C_min,C_max");
    for (std::size_t INPUT = 0; INPUT < INPUTS; ++INPUT) {
        const unsigned long long ARRAYS = ARRAYSOF(KINDS[INPUT], ASKED);
        for (std::size_t K = 0; K < METHODCOUNT; ++K) {
            WRITETEXT(KINDS[INPUT].NAME);
            WRITETEXT(",");
            WRITETEXT(METHODS[K].NAME);
            WRITETEXT(",");
            WRITECOUNT(ARRAYS, 0);
            for (const TALLY* T : {&ALL[INPUT].MOVES[K], &ALL[INPUT].COMPARISONS[K]}) {
                WRITETEXT(",");
                WRITEFIXED(MEAN(*T, ARRAYS), 0);
                WRITETEXT(",");
                WRITECOUNT(T->LEAST, 0);
                WRITETEXT(",");
                WRITECOUNT(T->MOST, 0);
            }
            ENDLINE();
        }
    }
}

void HELP() {
    WRITELINE(USAGE);
    WRITELINE("Runs the Shell-method sort, the heap sort and the Hoare sort of sortlab on");
    WRITELINE("the ascending, the descending and the all-zero array and on R random");
    WRITELINE("arrays, and shows the moves M and the comparisons C of each.");
    WRITELINE("  --random R  random arrays to sort, 1 to " + std::to_string(MOSTARRAYS) +
              " (default 1000)");
    WRITELINE("  --seed S    seed of the MT19937 generator, 0 to " + std::to_string(LARGESTSEED) +
              " (default 5489)");
    WRITELINE("  --csv       comma-separated values instead of the table");
    WRITELINE("  --help      this text");
}

// The options' codes, beyond every character so that getopt_long's codes of short options differ.
enum : int { RANDOMOPTION = 256, SEEDOPTION, CSVOPTION, HELPOPTION };
constexpr option LONGOPTIONS[] = {
    {"random", required_argument, nullptr, RANDOMOPTION},
    {"seed", required_argument, nullptr, SEEDOPTION},
    {"csv", no_argument, nullptr, CSVOPTION},
    {"help", no_argument, nullptr, HELPOPTION},
    {nullptr, 0, nullptr, 0},
};

// Reads the command line into ASKED. The status to end with at once (bad use, or the help shown),
// or -1 to go on and run.
int PARSE(int ARGC, const char* const* ARGV, OPTIONS& ASKED) {
    // getopt_long may reorder the arguments, though it never writes into them.
    std::vector<char*> ARGS;
    ARGS.reserve(static_cast<std::size_t>(ARGC) + 1);
    for (int K = 0; K < ARGC; ++K) {
        ARGS.push_back(const_cast<char*>(ARGV[K]));
    }
    ARGS.push_back(nullptr);
    RESTARTOPTIONS();
    for (int CODE = 0; (CODE = getopt_long(ARGC, ARGS.data(), ":", LONGOPTIONS, nullptr)) != -1;) {
        const std::string_view VALUE = optarg != nullptr ? optarg : "";
        switch (CODE) {
            case RANDOMOPTION:
                if (!WHOLE(VALUE, 1, MOSTARRAYS, ASKED.R)) {
                    return BADUSE("--random takes a whole number from 1 to " +
                                      std::to_string(MOSTARRAYS) + ", not '" + SHOWN(VALUE) + "'",
                                  USAGE);
                }
                break;
            case SEEDOPTION:
                if (!WHOLE(VALUE, 0, LARGESTSEED, ASKED.S)) {
                    return BADUSE("--seed takes a whole number from 0 to " +
                                      std::to_string(LARGESTSEED) + ", not '" + SHOWN(VALUE) + "'",
                                  USAGE);
                }
                break;
            case CSVOPTION:
                ASKED.CSV = true;
                break;
            case HELPOPTION:
                HELP();
                return CLOSECONSOLE();
            default:  // '?' or ':'
                return BADUSE(REFUSED(LONGOPTIONS, ARGS.data(), optopt), USAGE);
        }
    }
    if (optind < ARGC) {
        return BADUSE("unexpected argument '" + SHOWN(ARGS[static_cast<std::size_t>(optind)]) + "'",
                      USAGE);
    }
    return -1;
}

}  // namespace

int COMPARE(int ARGC, const char* const* ARGV, const WAYS& THROUGH) {
    OPENCONSOLE("sortlab-compare", THROUGH);
    OPTIONS ASKED;
    if (const int STATUS = PARSE(ARGC, ARGV, ASKED); STATUS >= 0) {
        return STATUS;
    }
    const std::array<FIGURES, INPUTS> ALL = RUN(ASKED);
    if (ASKED.CSV) {
        CSV(ALL, ASKED);
    } else {
        TABLE(ALL, ASKED);
    }
    return CLOSECONSOLE();
}

}  // namespace sortlab
