// sortlab-compare: each method, the same procedure that the sorting menu calls, on the ascending,
// the descending and the all-zero array and on R random arrays drawn as the random fill draws
// them, with the counters at zero before every sort; the figures as a table or as CSV.
#include "app/compare.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "array/state.h"
#include "console/console.h"
#include "fill/fill.h"
#include "sort/sort.h"

namespace sortlab {
namespace {

constexpr std::string_view USAGE =
    "usage: sortlab-compare [--random R] [--seed S] [--csv] [--help]";
constexpr unsigned long long MOSTARRAYS = 10000000;  // the largest R
constexpr unsigned long long LARGESTSEED = 4294967295;

constexpr int INPUTS = 4;  // ascending, descending, zero, random
constexpr int RANDOMINPUT = 3;
constexpr std::string_view INPUTNAME[INPUTS] = {"ascending", "descending", "zero", "random"};
constexpr std::string_view METHODNAME[3] = {"shell", "heap", "hoare"};
constexpr SMALLINT METHODS[3] = {SHELLSORT, HEAPSORT, HOARESORT};

// One counter of one method on one kind of input, over all its arrays.
struct TALLY {
    unsigned long long SUM = 0;
    unsigned long long LEAST = 0;
    unsigned long long MOST = 0;
};

TALLY MOVES[INPUTS][3];        // M of each method on each input
TALLY COMPARISONS[INPUTS][3];  // C of each method on each input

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
void SORTALL(const SMALLINT (&START)[N + 1], int INPUT, bool FIRST) {
    for (int K = 0; K < 3; ++K) {
        std::copy(START + 1, START + N + 1, A + 1);
        M = 0.0;
        C = 0.0;
        SORTWITH(METHODS[K]);
        ADD(MOVES[INPUT][K], M, FIRST);
        ADD(COMPARISONS[INPUT][K], C, FIRST);
    }
}

// How far a long run has come, drawn again in place on the terminal's last line.
void PROGRESS(unsigned long long DONE, unsigned long long TOTAL) {
    WRITEERROR("\rsortlab-compare: " + std::to_string(DONE) + " of " + std::to_string(TOTAL) +
               " random arrays");
}

void RUN(unsigned long long R, unsigned long long S) {
    SMALLINT START[N + 1] = {};
    for (SMALLINT I = 1; I <= N; ++I) {
        START[I] = I;
    }
    SORTALL(START, 0, true);
    for (SMALLINT I = 1; I <= N; ++I) {
        START[I] = static_cast<SMALLINT>(N + 1 - I);
    }
    SORTALL(START, 1, true);
    std::fill(START, START + N + 1, SMALLINT{0});
    SORTALL(START, 2, true);

    // The random arrays: each the next N draws of the random fill's own rule, from the seed S.
    RNG.seed(static_cast<std::uint32_t>(S));
    const bool TERMINAL = PLATFORMTERMINAL(2);
    const std::uint32_t BEGAN = UPTIME();
    std::uint32_t SHOWN = BEGAN;
    bool DRAWN = false;
    for (unsigned long long K = 0; K < R; ++K) {
        for (SMALLINT I = 1; I <= N; ++I) {
            START[I] = DRAW();
        }
        SORTALL(START, RANDOMINPUT, K == 0);
        if (TERMINAL && K % 256 == 255) {
            const std::uint32_t NOW = UPTIME();
            if (NOW - BEGAN >= 1000 && NOW - SHOWN >= 100) {
                PROGRESS(K + 1, R);
                DRAWN = true;
                SHOWN = NOW;
            }
        }
    }
    if (DRAWN) {
        WRITEERROR("\r\x1b[K");  // the progress line goes, leaving the terminal as it was
    }
}

// The mean of a tally in thousandths, rounded to the nearest.
unsigned long long MEAN(const TALLY& T, unsigned long long COUNT) {
    return (T.SUM * 1000 + COUNT / 2) / COUNT;
}

void WRITECOUNT(unsigned long long VALUE, int WIDTH) {
    WRITEINT(static_cast<long long>(VALUE), WIDTH);
}

void TABLE(unsigned long long R, unsigned long long S) {
    WRITELINE("M and C of each method; random rows: " + std::to_string(R) +
              (R == 1 ? " array, seed " : " arrays, seed ") + std::to_string(S));
    WRITELINE("");
    WRITELINE("input      method       M mean  M least   M most       C mean  C least   C most");
    for (int INPUT = 0; INPUT < INPUTS; ++INPUT) {
        for (int K = 0; K < 3; ++K) {
            WRITETEXT(INPUTNAME[INPUT]);
            WRITETEXT(std::string(11 - INPUTNAME[INPUT].size(), ' '));
            WRITETEXT(METHODNAME[K]);
            WRITETEXT(std::string(6 - METHODNAME[K].size(), ' '));
            for (const TALLY* T : {&MOVES[INPUT][K], &COMPARISONS[INPUT][K]}) {
                if (INPUT == RANDOMINPUT) {
                    WRITEFIXED(MEAN(*T, R), 13);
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

void CSV(unsigned long long R) {
    WRITELINE("input,method,arrays,M_mean,M_min,M_max,C_mean,C_min,C_max");
    for (int INPUT = 0; INPUT < INPUTS; ++INPUT) {
        for (int K = 0; K < 3; ++K) {
            WRITETEXT(INPUTNAME[INPUT]);
            WRITETEXT(",");
            WRITETEXT(METHODNAME[K]);
            WRITETEXT(",");
            const unsigned long long ARRAYS = INPUT == RANDOMINPUT ? R : 1;
            WRITECOUNT(ARRAYS, 0);
            for (const TALLY* T : {&MOVES[INPUT][K], &COMPARISONS[INPUT][K]}) {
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

// Bad use: what is wrong and the usage, on standard error only.
int BADUSE(const std::string& WHAT) {
    COMPLAIN(WHAT);
    WRITEERROR(std::string(USAGE) + "\n");
    return 2;
}

// A whole number of decimal digits from 0 to LIMIT, read without ever overflowing.
bool NUMBER(std::string_view TEXT, unsigned long long LIMIT, unsigned long long& VALUE) {
    VALUE = 0;
    for (const char CH : TEXT) {
        if (CH < '0' || CH > '9') {
            return false;
        }
        VALUE = VALUE * 10 + static_cast<unsigned long long>(CH - '0');
        if (VALUE > LIMIT) {
            return false;
        }
    }
    return !TEXT.empty();
}

}  // namespace

int COMPARE(int ARGC, const char* const* ARGV) {
    PROGRAM = "sortlab-compare";
    OPENCONSOLE();
    unsigned long long R = 1000;
    unsigned long long S = 5489;
    bool ASCSV = false;
    for (int K = 1; K < ARGC; ++K) {
        std::string_view OPTION = ARGV[K];
        std::string_view VALUE;
        bool JOINED = false;  // --random=R as well as --random R
        const std::size_t EQUALS = OPTION.find('=');
        if (OPTION.starts_with("--") && EQUALS != std::string_view::npos) {
            VALUE = OPTION.substr(EQUALS + 1);
            OPTION = OPTION.substr(0, EQUALS);
            JOINED = true;
        }
        const std::string NAME(OPTION);
        if (OPTION == "--help" || OPTION == "--csv") {
            if (JOINED) {
                return BADUSE(NAME + " takes no value");
            }
            if (OPTION == "--help") {
                WRITELINE(USAGE);
                WRITELINE(
                    "Runs the Shell-method sort, the heap sort and the Hoare sort of sortlab on");
                WRITELINE("the ascending, the descending and the all-zero array and on R random");
                WRITELINE("arrays, and shows the moves M and the comparisons C of each.");
                WRITELINE("  --random R  random arrays to sort, 1 to 10000000 (default 1000)");
                WRITELINE(
                    "  --seed S    seed of the MT19937 generator, 0 to 4294967295 (default 5489)");
                WRITELINE("  --csv       comma-separated values instead of the table");
                WRITELINE("  --help      this text");
                return CLOSECONSOLE();
            }
            ASCSV = true;
        } else if (OPTION == "--random" || OPTION == "--seed") {
            if (!JOINED) {
                if (K + 1 == ARGC) {
                    return BADUSE(NAME + " needs a number");
                }
                VALUE = ARGV[++K];
            }
            const bool RANDOM = OPTION == "--random";
            unsigned long long NUMBERREAD = 0;
            if (!NUMBER(VALUE, RANDOM ? MOSTARRAYS : LARGESTSEED, NUMBERREAD) ||
                (RANDOM && NUMBERREAD == 0)) {
                return BADUSE(NAME +
                              (RANDOM ? " takes a whole number from 1 to 10000000, not '"
                                      : " takes a whole number from 0 to 4294967295, not '") +
                              std::string(VALUE) + "'");
            }
            (RANDOM ? R : S) = NUMBERREAD;
        } else if (OPTION.starts_with("-") && OPTION.size() > 1) {
            return BADUSE("unknown option '" + std::string(ARGV[K]) + "'");
        } else {
            return BADUSE("unexpected argument '" + NAME + "'");
        }
    }
    RUN(R, S);
    if (ASCSV) {
        CSV(R);
    } else {
        TABLE(R, S);
    }
    return CLOSECONSOLE();
}

}  // namespace sortlab
