// sortlab-compare: each method, the same procedure that the sorting menu calls, on arrays of the
// sizes and kinds of input asked for, with the counters at zero before every sort; the arrays
// sorted in parallel by workers that each have their own state, the figures as a table or as
// CSV, with their growth over the sizes, each array's figures and a plot in files on request.
#include "app/compare.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "app/figures.h"
#include "array/state.h"
#include "cli/messages.h"
#include "cli/output_file.h"
#include "compare/choices.h"
#include "compare/counts.h"
#include "compare/exact.h"
#include "compare/exact_text.h"
#include "console/console.h"
#include "console/platform.h"
#include "fill/inputs.h"
#include "sort/sort.h"

namespace sortlab {
namespace {

constexpr std::string_view USAGE =
    "usage: sortlab-compare [--sizes LIST] [--inputs LIST] [--random R] [--seed S]\n"
    "         [--jobs J] [--csv] [--per-array FILE] [--svg FILE] [--help]\n"
    "         [--methods LIST] [--all] [--fractions] [--spread] [--distribution FILE]\n"
    "         [--hardest DIR] [--version]";
constexpr unsigned long long MOSTJOBS = 256;
constexpr int LEASTSIZE = 2;
constexpr int INTERRUPTED = 130;  // the status of a run ended by Ctrl-C, as a shell reports it

// What the command line asks for.
struct OPTIONS {
    unsigned long long R = 1000;  // arrays of each drawn kind
    unsigned long long S = 5489;  // the seed of every kind's generator
    unsigned long long JOBS = 1;  // workers sorting at once
    bool CSV = false;             // CSV instead of the table
    std::vector<int> SIZES{N};
    std::vector<const INPUTKIND*> INPUTS{INPUTNAMED("ascending"), INPUTNAMED("descending"),
                                         INPUTNAMED("zero"), INPUTNAMED("random")};
    std::string PERARRAY;  // the file of every array's figures, or none
    std::string SVG;       // the file of the plot, or none
    // The exact runs' choices.
    compare::MethodChoice chosen{true, true, true};
    bool fractions = false;    // the exact means as fractions in the CSV
    bool spread = false;       // standard deviations and percentiles
    std::string distribution;  // the file of every counter's distribution, or none
    std::string hardest;       // the folder of the hardest arrays, or none
};

// Set by Ctrl-C (or SIGTERM, SIGHUP, SIGQUIT): the workers stop at their next array, and nothing
// is written. The only state the threads share, and an atomic that a signal handler may set.
std::atomic<int> STOPPED{0};
static_assert(std::atomic<int>::is_always_lock_free);

// The temporaries go at once, so that none is left even if the program is then killed.
extern "C" void ONSTOP(int /*SIGNAL*/) {
    remove_temporaries();
    STOPPED.store(1);
}

// -------------------------------------------------------------------------------------------
// The arrays, dealt out in batches: every kind at every size drawn in order from its own
// generator, seeded afresh with S, so that its arrays do not depend on what else is asked for.

// M and C of every method on one array.
using ARRAYFIGURES = std::array<unsigned long long, 2 * METHODCOUNT>;

struct BATCH {
    std::size_t SIZE = 0;          // which of the sizes
    std::size_t INPUT = 0;         // which of the inputs
    unsigned long long FIRST = 0;  // the number within its kind, from 0, of the first array
    std::size_t COUNT = 0;         // arrays in the batch
    std::vector<SMALLINT> VALUES;  // the arrays one after another
    std::vector<ARRAYFIGURES> FIGURES;
    compare::MethodChoice chosen{true, true, true};
};

struct DEALER {
    const OPTIONS* ASKED = nullptr;
    std::size_t SIZE = 0;
    std::size_t INPUT = 0;
    unsigned long long DEALT = 0;  // arrays of the current kind and size dealt so far
    MT19937 FROM;
};

// About four million values a batch: large enough that starting the workers costs nothing
// measurable, small enough to stop soon after Ctrl-C and to keep the memory small.
constexpr std::size_t BATCHVALUES = std::size_t{1} << 22;

// The next batch of arrays into INTO; false when every array has been dealt. The kinds that are
// computed rather than made (every ordering, the hardest arrays) are passed over.
bool DEAL(DEALER& FROM, BATCH& INTO) {
    const OPTIONS& ASKED = *FROM.ASKED;
    while (FROM.SIZE < ASKED.SIZES.size() && ASKED.INPUTS[FROM.INPUT]->MAKE == nullptr) {
        if (++FROM.INPUT == ASKED.INPUTS.size()) {
            FROM.INPUT = 0;
            ++FROM.SIZE;
        }
    }
    if (FROM.SIZE == ASKED.SIZES.size()) {
        return false;
    }
    const INPUTKIND& KIND = *ASKED.INPUTS[FROM.INPUT];
    if (FROM.DEALT == 0) {
        FROM.FROM.seed(static_cast<std::uint32_t>(ASKED.S));
    }
    const auto SIZE = static_cast<std::size_t>(ASKED.SIZES[FROM.SIZE]);
    const unsigned long long ARRAYS = KIND.DRAWN ? ASKED.R : 1;
    const auto COUNT = static_cast<std::size_t>(std::min<unsigned long long>(
        ARRAYS - FROM.DEALT, std::max<std::size_t>(1, BATCHVALUES / SIZE)));
    INTO.SIZE = FROM.SIZE;
    INTO.INPUT = FROM.INPUT;
    INTO.FIRST = FROM.DEALT;
    INTO.COUNT = COUNT;
    INTO.chosen = ASKED.chosen;
    INTO.VALUES.resize(COUNT * SIZE);
    INTO.FIGURES.resize(COUNT);
    for (std::size_t K = 0; K < COUNT; ++K) {
        KIND.MAKE(std::span<SMALLINT>(INTO.VALUES).subspan(K * SIZE, SIZE), FROM.FROM);
    }
    FROM.DEALT += COUNT;
    if (FROM.DEALT == ARRAYS) {
        FROM.DEALT = 0;
        if (++FROM.INPUT == ASKED.INPUTS.size()) {
            FROM.INPUT = 0;
            ++FROM.SIZE;
        }
    }
    return true;
}

// -------------------------------------------------------------------------------------------
// The workers: each sorts in its own thread's state (its own A, LENGTH, M and C) with the very
// procedures of sortlab, taking arrays of the batch a few at a time until none is left.

struct JOB {
    BATCH* WORK = nullptr;
    std::size_t CHUNK = 1;  // arrays taken at a time
    std::atomic<std::size_t> NEXT{0};
    std::atomic<std::size_t> FINISHED{0};
};

// Sorts array K of the batch with every method, each from the same starting values.
void SORTONE(BATCH& WORK, std::size_t K) {
    const auto SIZE = static_cast<std::size_t>(LENGTH);
    const SMALLINT* const START = WORK.VALUES.data() + K * SIZE;
    ARRAYFIGURES& INTO = WORK.FIGURES[K];
    for (std::size_t METHOD = 0; METHOD < METHODCOUNT; ++METHOD) {
        if (!WORK.chosen[METHOD]) {
            continue;
        }
        std::copy(START, START + SIZE, A + 1);
        M = 0.0;
        C = 0.0;
        METHODS[METHOD].SORT();
        INTO[2 * METHOD] = static_cast<unsigned long long>(M);  // counters hold whole numbers
        INTO[2 * METHOD + 1] = static_cast<unsigned long long>(C);
    }
}

// TICK, when given, is called after every few arrays: the progress of the thread that shows it.
void WORKER(JOB& ON, SMALLINT SIZE, void (*TICK)(const JOB&)) {
    LENGTH = SIZE;
    TRACE = LISTENER{};
    for (;;) {
        const std::size_t FROM = ON.NEXT.fetch_add(ON.CHUNK);
        if (FROM >= ON.WORK->COUNT) {
            return;
        }
        const std::size_t TO = std::min(ON.WORK->COUNT, FROM + ON.CHUNK);
        for (std::size_t K = FROM; K < TO; ++K) {
            if (STOPPED.load(std::memory_order_relaxed) != 0) {
                return;
            }
            SORTONE(*ON.WORK, K);
        }
        ON.FINISHED.fetch_add(TO - FROM);
        if (TICK != nullptr) {
            TICK(ON);
        }
    }
}

// -------------------------------------------------------------------------------------------
// The progress of a long run, on a terminal.
struct PROGRESSLINE {
    bool TERMINAL = false;
    bool DRAWN = false;
    std::uint32_t BEGAN = 0;
    std::uint32_t SHOWN = 0;
    unsigned long long DONE = 0;  // arrays of the batches before the current one
    unsigned long long TOTAL = 0;
};
// Read by the tick of the showing thread only; one run at a time in a process.
thread_local PROGRESSLINE* SHOWING = nullptr;

// How far a long run has come, drawn again in place on the terminal's last line, and cut to the
// terminal's width so that it never wraps onto a second line that would stay behind.
void PROGRESS(unsigned long long DONE, unsigned long long TOTAL) {
    std::string LINE =
        "sortlab-compare: " + std::to_string(DONE) + " of " + std::to_string(TOTAL) + " arrays";
    const int COLUMNS = PLATFORMCOLUMNS(2);
    if (COLUMNS > 0 && LINE.size() >= static_cast<std::size_t>(COLUMNS)) {
        LINE.resize(static_cast<std::size_t>(COLUMNS - 1));  // the cursor stays on the line
    }
    WRITEERROR("\r" + LINE + "\x1b[K");
}

// DONE arrays of the whole run sorted: the line drawn again when it is due.
void SHOWPROGRESS(PROGRESSLINE& P, unsigned long long DONE) {
    if (!P.TERMINAL) {
        return;
    }
    const std::uint32_t NOW = UPTIME();
    if (NOW - P.BEGAN >= 1000 && NOW - P.SHOWN >= 100) {
        PROGRESS(DONE, P.TOTAL);
        P.DRAWN = true;
        P.SHOWN = NOW;
    }
}

void TICK(const JOB& ON) {
    SHOWPROGRESS(*SHOWING, SHOWING->DONE + ON.FINISHED.load());
}

// -------------------------------------------------------------------------------------------
// The run.

// Adds the figure of one more array; the first array of an input starts its tally afresh.
void ADD(TALLY& T, unsigned long long VALUE, bool FIRST) {
    if (FIRST) {
        T = TALLY{VALUE, VALUE, VALUE};
        return;
    }
    T.SUM += VALUE;
    T.LEAST = std::min(T.LEAST, VALUE);
    T.MOST = std::max(T.MOST, VALUE);
}

// A whole number at the end of ROW.
void APPEND(std::string& ROW, unsigned long long VALUE) {
    char DIGITS[24];
    const auto [END, FAULT] = std::to_chars(std::begin(DIGITS), std::end(DIGITS), VALUE);
    static_cast<void>(FAULT);  // twenty digits always fit
    ROW.append(std::begin(DIGITS), END);
}

// One row a method for every array of the batch, in their order: input,size,method,array,M,C.
// Written as each batch ends, so that a file that cannot take them ends the run at once: the
// message of the failed write, or empty.
std::string PERARRAYROWS(const BATCH& DONE, const OPTIONS& ASKED, OutputFile& INTO) {
    std::string ROWS;
    ROWS.reserve(DONE.COUNT * METHODCOUNT * 40);
    for (std::size_t K = 0; K < DONE.COUNT; ++K) {
        for (std::size_t METHOD = 0; METHOD < METHODCOUNT; ++METHOD) {
            if (!ASKED.chosen[METHOD]) {
                continue;
            }
            ROWS += ASKED.INPUTS[DONE.INPUT]->NAME;
            ROWS += ',';
            APPEND(ROWS, static_cast<unsigned long long>(ASKED.SIZES[DONE.SIZE]));
            ROWS += ',';
            ROWS += METHODS[METHOD].NAME;
            ROWS += ',';
            APPEND(ROWS, DONE.FIRST + K + 1);
            ROWS += ',';
            APPEND(ROWS, DONE.FIGURES[K][2 * METHOD]);
            ROWS += ',';
            APPEND(ROWS, DONE.FIGURES[K][2 * METHOD + 1]);
            ROWS += '\n';
        }
    }
    const std::string FAILED = INTO.write(ROWS);
    return FAILED.empty() ? INTO.flush() : FAILED;
}

void TAKE(const BATCH& DONE, RESULTS& INTO) {
    const bool DISTRIBUTIONS = !INTO.distributions.empty();
    for (std::size_t K = 0; K < DONE.COUNT; ++K) {
        for (std::size_t METHOD = 0; METHOD < METHODCOUNT; ++METHOD) {
            for (std::size_t FIGURE = 0; FIGURE < 2 && DONE.chosen[METHOD]; ++FIGURE) {
                const std::size_t PLACE = INTO.PLACE(DONE.SIZE, DONE.INPUT, METHOD, FIGURE);
                const unsigned long long VALUE = DONE.FIGURES[K][2 * METHOD + FIGURE];
                ADD(INTO.TALLIES[PLACE], VALUE, DONE.FIRST + K == 0);
                if (DISTRIBUTIONS) {
                    ++INTO.distributions[PLACE][VALUE];
                }
            }
        }
    }
}

// Whether this build can start threads: WebAssembly built without shared memory cannot, and there
// every batch is sorted by this thread alone, to the same figures.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool THREADS = false;
#else
constexpr bool THREADS = true;
#endif

// Sorts the batch with JOBS workers: this thread is one of them and shows the progress, and
// before it sorts it deals the next batch into AHEAD while the others have begun.
bool SORTBATCH(BATCH& WORK, const OPTIONS& ASKED, DEALER& DEALING, BATCH& AHEAD) {
    JOB ON;
    ON.WORK = &WORK;
    const auto SIZE = static_cast<SMALLINT>(ASKED.SIZES[WORK.SIZE]);
    ON.CHUNK = std::max<std::size_t>(1, 2048 / static_cast<std::size_t>(SIZE));
    const std::size_t WANTED = std::min<std::size_t>(static_cast<std::size_t>(ASKED.JOBS),
                                                     (WORK.COUNT + ON.CHUNK - 1) / ON.CHUNK);
    std::vector<std::thread> OTHERS;
    OTHERS.reserve(WANTED);
    try {
        while (THREADS && OTHERS.size() + 1 < WANTED) {
            OTHERS.emplace_back(WORKER, std::ref(ON), SIZE, nullptr);
        }
    } catch (const std::system_error&) {
        // Fewer threads than asked: the same figures, only later.
    }
    const bool MORE = DEAL(DEALING, AHEAD);
    WORKER(ON, SIZE, TICK);
    for (std::thread& OTHER : OTHERS) {
        OTHER.join();
    }
    return MORE;
}

// Every array of every size and input, the figures taken into RESULTS, the hardest arrays found
// into HARDEST, and each array's figures into PERARRAY when it is open: 0, INTERRUPTED when
// stopped, or 1 once a write of PERARRAY has failed, told in one line, which ends the run at once.
int RUN(const OPTIONS& ASKED, RESULTS& INTO, OutputFile& PERARRAY,
        std::vector<compare::HardestFile>& HARDEST) {
    PROGRESSLINE BAR;
    BAR.TERMINAL = PLATFORMTERMINAL(2);
    BAR.BEGAN = BAR.SHOWN = UPTIME();
    for (std::size_t INPUT = 0; INPUT < ASKED.INPUTS.size(); ++INPUT) {
        if (ASKED.INPUTS[INPUT]->MAKE != nullptr) {
            BAR.TOTAL += (ASKED.INPUTS[INPUT]->DRAWN ? ASKED.R : 1) * ASKED.SIZES.size();
        }
    }
    BAR.TOTAL += compare::exact_arrays(INTO);
    SHOWING = &BAR;
    const LISTENER LISTENING = TRACE;
    DEALER DEALING;
    DEALING.ASKED = &ASKED;
    BATCH BATCHES[2];
    std::string FAILED;
    bool MORE = DEAL(DEALING, BATCHES[0]);
    for (std::size_t NOW = 0; MORE && STOPPED.load() == 0; NOW = 1 - NOW) {
        BATCH& WORK = BATCHES[NOW];
        MORE = SORTBATCH(WORK, ASKED, DEALING, BATCHES[1 - NOW]);
        if (STOPPED.load() != 0) {
            break;
        }
        TAKE(WORK, INTO);
        if (PERARRAY.is_open()) {
            FAILED = PERARRAYROWS(WORK, ASKED, PERARRAY);
            if (!FAILED.empty()) {
                break;
            }
        }
        BAR.DONE += WORK.COUNT;
    }
    if (STOPPED.load() == 0 && FAILED.empty()) {
        compare::ExactRun EXACT;
        EXACT.jobs = static_cast<unsigned>(ASKED.JOBS);
        EXACT.stopped = &STOPPED;
        EXACT.tick = [&BAR](unsigned long long DONE) { SHOWPROGRESS(BAR, BAR.DONE + DONE); };
        static_cast<void>(compare::compute_exact_rows(INTO, EXACT, HARDEST));
    }
    if (BAR.DRAWN) {
        WRITEERROR("\r\x1b[K");  // the progress line goes, leaving the terminal as it was
    }
    SHOWING = nullptr;
    LENGTH = N;  // this thread's state as sortlab leaves it
    TRACE = LISTENING;
    if (STOPPED.load() != 0) {
        return INTERRUPTED;
    }
    if (!FAILED.empty()) {
        COMPLAIN(FAILED);
        return 1;
    }
    return 0;
}

// -------------------------------------------------------------------------------------------
// The table, the CSV and the growth.

// The mean of a tally in thousandths, rounded half up on the exact quotient.
unsigned long long MEAN(const TALLY& T, unsigned long long COUNT) {
    return (T.SUM * 1000 + COUNT / 2) / COUNT;
}

void WRITECOUNT(unsigned long long VALUE, int WIDTH) {
    WRITEINT(static_cast<long long>(VALUE), WIDTH);
}

// Text right-aligned in WIDTH.
void WRITERIGHT(std::string_view TEXT, std::size_t WIDTH) {
    WRITETEXT(std::string(WIDTH - std::min(WIDTH, TEXT.size()), ' '));
    WRITETEXT(TEXT);
}

std::size_t DIGITSOF(unsigned long long VALUE) {
    return std::to_string(VALUE).size();
}

// The widths of the table's columns: the names, the means and the least and most figures, as
// wide as the figures of sortlab's size need and wider only where larger figures do.
struct WIDTHS {
    std::size_t NAME = 11;
    std::size_t MEAN = 13;
    std::size_t COUNT = 9;
};

WIDTHS WIDTHSOF(const RESULTS& ALL) {
    WIDTHS W;
    for (std::size_t INPUT = 0; INPUT < ALL.INPUTS.size(); ++INPUT) {
        W.NAME = std::max(W.NAME, ALL.INPUTS[INPUT]->NAME.size() + 1);
    }
    unsigned long long LARGEST = 0;
    for (const TALLY& T : ALL.TALLIES) {
        LARGEST = std::max(LARGEST, T.MOST);
    }
    W.COUNT = std::max(W.COUNT, DIGITSOF(LARGEST) + 2);
    W.MEAN = std::max(W.MEAN, DIGITSOF(LARGEST) + 6);  // the point, three decimals, two blanks
    return W;
}

void TABLEHEAD(const WIDTHS& W) {
    WRITEPADDED("input", W.NAME);
    WRITEPADDED("method", 6);
    for (const std::string_view FIGURE : {"M", "C"}) {
        WRITERIGHT(std::string(FIGURE) + " mean", W.MEAN);
        WRITERIGHT(std::string(FIGURE) + " least", W.COUNT);
        WRITERIGHT(std::string(FIGURE) + " most", W.COUNT);
    }
    ENDLINE();
}

void TABLE(const RESULTS& ALL) {
    WRITELINE("M and C of each method; random rows: " + std::to_string(ALL.R) +
              (ALL.R == 1 ? " array, seed " : " arrays, seed ") + std::to_string(ALL.S));
    const WIDTHS W = WIDTHSOF(ALL);
    // sortlab's own size alone is shown as sortlab-compare always showed it; any other run
    // heads the rows of each size with the size.
    const bool NAMED = ALL.SIZES.size() > 1 || ALL.SIZES[0] != N;
    for (std::size_t SIZE = 0; SIZE < ALL.SIZES.size(); ++SIZE) {
        WRITELINE("");
        if (NAMED) {
            WRITELINE("size " + std::to_string(ALL.SIZES[SIZE]));
        }
        TABLEHEAD(W);
        for (std::size_t INPUT = 0; INPUT < ALL.INPUTS.size(); ++INPUT) {
            const unsigned long long ARRAYS = ALL.ARRAYS(SIZE, INPUT);
            for (std::size_t K = 0; K < METHODCOUNT; ++K) {
                if (!ALL.chosen[K]) {
                    continue;
                }
                WRITEPADDED(ALL.INPUTS[INPUT]->NAME, W.NAME);
                WRITEPADDED(METHODS[K].NAME, 6);
                for (std::size_t FIGURE = 0; FIGURE < 2; ++FIGURE) {
                    const TALLY& T = ALL.AT(SIZE, INPUT, K, FIGURE);
                    if (ALL.INPUTS[INPUT]->DRAWN) {
                        WRITEFIXED(MEAN(T, ARRAYS), static_cast<int>(W.MEAN));
                    } else {
                        // One array: its figure, where the whole numbers of the means stand.
                        WRITECOUNT(T.SUM, static_cast<int>(W.MEAN - 4));
                        WRITETEXT("    ");
                    }
                    WRITECOUNT(T.LEAST, static_cast<int>(W.COUNT));
                    WRITECOUNT(T.MOST, static_cast<int>(W.COUNT));
                }
                ENDLINE();
            }
        }
        WRITETEXT(compare::exact_means_lines(ALL, SIZE));
    }
}

// HUNDREDTHS as a number with two decimals: 201 is "2.01", -5 is "-0.05".
std::string TWODECIMALS(long long HUNDREDTHS) {
    const unsigned long long MAGNITUDE = HUNDREDTHS < 0
                                             ? 0ULL - static_cast<unsigned long long>(HUNDREDTHS)
                                             : static_cast<unsigned long long>(HUNDREDTHS);
    const unsigned long long PART = MAGNITUDE % 100;
    std::string TEXT = HUNDREDTHS < 0 ? "-" : "";
    TEXT += std::to_string(MAGNITUDE / 100);
    TEXT += PART < 10 ? ".0" : ".";
    TEXT += std::to_string(PART);
    return TEXT;
}

// The exponent E of the fit MEAN ~ n^E by least squares on the logarithms of the sizes and the
// means, in hundredths rounded to the nearest; false when a mean is 0 and has no logarithm.
bool EXPONENT(const RESULTS& ALL, std::size_t INPUT, std::size_t K, std::size_t FIGURE,
              long long& HUNDREDTHS) {
    const std::size_t COUNT = ALL.SIZES.size();
    double XMEAN = 0.0;
    double YMEAN = 0.0;
    for (std::size_t SIZE = 0; SIZE < COUNT; ++SIZE) {
        if (ALL.AT(SIZE, INPUT, K, FIGURE).SUM == 0) {
            return false;
        }
        XMEAN += std::log(static_cast<double>(ALL.SIZES[SIZE]));
        YMEAN += std::log(ALL.MEANOF(SIZE, INPUT, K, FIGURE));
    }
    XMEAN /= static_cast<double>(COUNT);
    YMEAN /= static_cast<double>(COUNT);
    double CROSS = 0.0;
    double SQUARES = 0.0;
    for (std::size_t SIZE = 0; SIZE < COUNT; ++SIZE) {
        const double X = std::log(static_cast<double>(ALL.SIZES[SIZE])) - XMEAN;
        CROSS += X * (std::log(ALL.MEANOF(SIZE, INPUT, K, FIGURE)) - YMEAN);
        SQUARES += X * X;
    }
    HUNDREDTHS = std::llround(CROSS / SQUARES * 100.0);
    return true;
}

// The ratio of the means of sizes SIZE - 1 and SIZE as text with two decimals, computed on the
// means in thousandths; "-" where the size does not double or the smaller mean is 0.
std::string RATIO(const RESULTS& ALL, std::size_t SIZE, std::size_t INPUT, std::size_t K,
                  std::size_t FIGURE) {
    if (ALL.SIZES[SIZE] != 2 * ALL.SIZES[SIZE - 1]) {
        return "-";
    }
    const unsigned long long BEFORE =
        MEAN(ALL.AT(SIZE - 1, INPUT, K, FIGURE), ALL.ARRAYS(SIZE - 1, INPUT));
    const unsigned long long AFTER = MEAN(ALL.AT(SIZE, INPUT, K, FIGURE), ALL.ARRAYS(SIZE, INPUT));
    if (BEFORE == 0) {
        return "-";
    }
    return TWODECIMALS(static_cast<long long>((200 * AFTER + BEFORE) / (2 * BEFORE)));
}

void GROWTH(const RESULTS& ALL) {
    const WIDTHS W = WIDTHSOF(ALL);
    const std::size_t STEPS = ALL.SIZES.size() - 1;
    constexpr std::size_t RATIOWIDTH = 7;
    const std::size_t GROUP = std::max<std::size_t>(10, STEPS * RATIOWIDTH);
    WRITELINE("");
    WRITELINE("growth: the exponent of n fitted to the mean on log-log (least squares), and the");
    WRITELINE("ratio of the means from one size to the next where the size doubles");
    WRITEPADDED("input", W.NAME);
    WRITEPADDED("method", 6);
    WRITERIGHT("M exp", 8);
    WRITERIGHT("C exp", 8);
    WRITERIGHT("M ratios", GROUP + 2);
    WRITERIGHT("C ratios", GROUP + 2);
    ENDLINE();
    for (std::size_t INPUT = 0; INPUT < ALL.INPUTS.size(); ++INPUT) {
        for (std::size_t K = 0; K < METHODCOUNT; ++K) {
            if (!ALL.chosen[K]) {
                continue;
            }
            WRITEPADDED(ALL.INPUTS[INPUT]->NAME, W.NAME);
            WRITEPADDED(METHODS[K].NAME, 6);
            for (std::size_t FIGURE = 0; FIGURE < 2; ++FIGURE) {
                long long HUNDREDTHS = 0;
                WRITERIGHT(
                    EXPONENT(ALL, INPUT, K, FIGURE, HUNDREDTHS) ? TWODECIMALS(HUNDREDTHS) : "-", 8);
            }
            for (std::size_t FIGURE = 0; FIGURE < 2; ++FIGURE) {
                WRITETEXT(std::string(GROUP + 2 - STEPS * RATIOWIDTH, ' '));
                for (std::size_t SIZE = 1; SIZE <= STEPS; ++SIZE) {
                    WRITERIGHT(RATIO(ALL, SIZE, INPUT, K, FIGURE), RATIOWIDTH);
                }
            }
            ENDLINE();
        }
    }
}

// The CSV, with the spread's columns and then the fractions' when they are asked for.
void CSV(const RESULTS& ALL, bool SPREAD, bool FRACTIONS) {
    WRITELINE(std::string("input,size,method,arrays,M_mean,M_min,M_max,C_mean,C_min,C_max") +
              (SPREAD ? compare::spread_csv_head() : "") +
              (FRACTIONS ? compare::fraction_csv_head : ""));
    for (std::size_t SIZE = 0; SIZE < ALL.SIZES.size(); ++SIZE) {
        for (std::size_t INPUT = 0; INPUT < ALL.INPUTS.size(); ++INPUT) {
            const unsigned long long ARRAYS = ALL.ARRAYS(SIZE, INPUT);
            for (std::size_t K = 0; K < METHODCOUNT; ++K) {
                if (!ALL.chosen[K]) {
                    continue;
                }
                WRITETEXT(ALL.INPUTS[INPUT]->NAME);
                WRITETEXT(",");
                WRITECOUNT(static_cast<unsigned long long>(ALL.SIZES[SIZE]), 0);
                WRITETEXT(",");
                WRITETEXT(METHODS[K].NAME);
                WRITETEXT(",");
                WRITECOUNT(ARRAYS, 0);
                for (std::size_t FIGURE = 0; FIGURE < 2; ++FIGURE) {
                    const TALLY& T = ALL.AT(SIZE, INPUT, K, FIGURE);
                    WRITETEXT(",");
                    WRITEFIXED(MEAN(T, ARRAYS), 0);
                    WRITETEXT(",");
                    WRITECOUNT(T.LEAST, 0);
                    WRITETEXT(",");
                    WRITECOUNT(T.MOST, 0);
                }
                if (SPREAD) {
                    WRITETEXT(compare::spread_csv_cells(ALL, SIZE, INPUT, K));
                }
                if (FRACTIONS) {
                    WRITETEXT(compare::fraction_csv_cells(ALL, SIZE, INPUT, K));
                }
                ENDLINE();
            }
        }
    }
}

// -------------------------------------------------------------------------------------------
// The command line.

std::string KINDNAMES() {
    std::string NAMES;
    for (std::size_t K = 0; K < INPUTKINDS.size(); ++K) {
        NAMES += K == 0 ? "" : ", ";
        NAMES += INPUTKINDS[K].NAME;
    }
    NAMES += ", " + std::string(compare::every_ordering_kind.NAME) + " or " +
             std::string(compare::hardest_kind.NAME);
    return NAMES;
}

void HELP() {
    WRITELINE(USAGE);
    WRITELINE("Runs the Shell-method sort, the heap sort and the Hoare sort of sortlab on");
    WRITELINE("arrays of the sizes and kinds of input asked for, one array of each fixed kind");
    WRITELINE("and R of each drawn kind, and shows the moves M and the comparisons C of each.");
    WRITELINE("  --sizes LIST      array sizes, " + std::to_string(LEASTSIZE) + " to " +
              std::to_string(MOST) + ", separated by commas (default 200)");
    WRITELINE("  --inputs LIST     kinds of input, separated by commas (default");
    WRITELINE("                    ascending,descending,zero,random), from:");
    WRITELINE("                    ascending, descending, zero, organ, random,");
    WRITELINE("                    permutation, nearly, few, all (every ordering of");
    WRITELINE("                    1..n, n up to 12) or hardest (each method's hardest");
    WRITELINE("                    array of 1..n)");
    WRITELINE("  --random R        arrays of each drawn kind, 1 to " +
              std::to_string(cli::most_arrays) + " (default 1000)");
    WRITELINE("  --seed S          seed of the kinds' MT19937 generators, 0 to " +
              std::to_string(cli::largest_seed));
    WRITELINE("                    (default 5489)");
    WRITELINE("  --jobs J          arrays sorted at once, 1 to " + std::to_string(MOSTJOBS) +
              " (default: the hardware's");
    WRITELINE("                    threads)");
    WRITELINE("  --csv             comma-separated values instead of the table");
    WRITELINE("  --per-array FILE  M and C of every array and method into FILE, as CSV");
    WRITELINE("  --svg FILE        a plot of the figures into FILE, as SVG");
    WRITELINE("  --methods LIST    the methods to run, separated by commas, from: shell,");
    WRITELINE("                    heap or hoare (default all three)");
    WRITELINE("  --all             the same as --inputs all");
    WRITELINE("  --fractions       the exact means as fractions too, in the CSV");
    WRITELINE("  --spread          the standard deviation and the percentiles 1, 25, 50,");
    WRITELINE("                    75 and 99 of every counter");
    WRITELINE("  --distribution FILE  how many arrays gave each value of each counter,");
    WRITELINE("                    into FILE, as CSV");
    WRITELINE("  --hardest DIR     each hardest array into DIR/METHOD-SIZE.txt");
    WRITELINE("  --help            this text");
    WRITELINE("  --version         the version of sortlab");
    WRITELINE("--random and --seed need a drawn kind among the inputs.");
}

// The items of a comma-separated LIST; false when one is empty.
bool ITEMS(std::string_view LIST, std::vector<std::string_view>& INTO) {
    INTO.clear();
    for (std::size_t FROM = 0;;) {
        const std::size_t COMMA = std::min(LIST.find(',', FROM), LIST.size());
        if (COMMA == FROM) {
            return false;
        }
        INTO.push_back(LIST.substr(FROM, COMMA - FROM));
        if (COMMA == LIST.size()) {
            return true;
        }
        FROM = COMMA + 1;
    }
}

// The sizes of LIST, in increasing order, into ASKED; the message of what is wrong, or empty.
std::string SIZESOF(std::string_view LIST, OPTIONS& ASKED) {
    std::vector<std::string_view> ITEM;
    if (!ITEMS(LIST, ITEM)) {
        return "--sizes has an empty item in '" + cli::shown(LIST) + "'";
    }
    ASKED.SIZES.clear();
    for (const std::string_view TEXT : ITEM) {
        unsigned long long SIZE = 0;
        if (!cli::whole_number(TEXT, LEASTSIZE, MOST, SIZE)) {
            return "--sizes takes sizes from " + std::to_string(LEASTSIZE) + " to " +
                   std::to_string(MOST) + ", not '" + cli::shown(TEXT) + "'";
        }
        if (std::find(ASKED.SIZES.begin(), ASKED.SIZES.end(), SIZE) != ASKED.SIZES.end()) {
            return "--sizes lists " + std::to_string(SIZE) + " twice";
        }
        ASKED.SIZES.push_back(static_cast<int>(SIZE));
    }
    std::sort(ASKED.SIZES.begin(), ASKED.SIZES.end());
    return "";
}

// The kinds of LIST, in its order, into ASKED; the message of what is wrong, or empty.
std::string INPUTSOF(std::string_view LIST, OPTIONS& ASKED) {
    std::vector<std::string_view> ITEM;
    if (!ITEMS(LIST, ITEM)) {
        return "--inputs has an empty item in '" + cli::shown(LIST) + "'";
    }
    ASKED.INPUTS.clear();
    for (const std::string_view NAME : ITEM) {
        const INPUTKIND* KIND = INPUTNAMED(NAME);
        if (KIND == nullptr) {
            KIND = compare::computed_kind_named(NAME);
        }
        if (KIND == nullptr) {
            return "--inputs takes " + KINDNAMES() + ", not '" + cli::shown(NAME) + "'";
        }
        if (std::find(ASKED.INPUTS.begin(), ASKED.INPUTS.end(), KIND) != ASKED.INPUTS.end()) {
            return "--inputs lists " + std::string(NAME) + " twice";
        }
        ASKED.INPUTS.push_back(KIND);
    }
    return "";
}

// The options' codes, beyond every character so that getopt_long's codes of short options differ.
enum : int {
    SIZESOPTION = 256,
    INPUTSOPTION,
    RANDOMOPTION,
    SEEDOPTION,
    JOBSOPTION,
    CSVOPTION,
    PERARRAYOPTION,
    METHODSOPTION,
    ALLOPTION,
    FRACTIONSOPTION,
    SPREADOPTION,
    DISTRIBUTIONOPTION,
    HARDESTOPTION,
    SVGOPTION,
    HELPOPTION,
    VERSIONOPTION
};
constexpr option LONGOPTIONS[] = {
    {"sizes", required_argument, nullptr, SIZESOPTION},
    {"inputs", required_argument, nullptr, INPUTSOPTION},
    {"random", required_argument, nullptr, RANDOMOPTION},
    {"seed", required_argument, nullptr, SEEDOPTION},
    {"jobs", required_argument, nullptr, JOBSOPTION},
    {"csv", no_argument, nullptr, CSVOPTION},
    {"per-array", required_argument, nullptr, PERARRAYOPTION},
    {"svg", required_argument, nullptr, SVGOPTION},
    {"methods", required_argument, nullptr, METHODSOPTION},
    {"all", no_argument, nullptr, ALLOPTION},
    {"fractions", no_argument, nullptr, FRACTIONSOPTION},
    {"spread", no_argument, nullptr, SPREADOPTION},
    {"distribution", required_argument, nullptr, DISTRIBUTIONOPTION},
    {"hardest", required_argument, nullptr, HARDESTOPTION},
    {"help", no_argument, nullptr, HELPOPTION},
    {"version", no_argument, nullptr, VERSIONOPTION},
    {nullptr, 0, nullptr, 0},
};

// One option of the exact runs with its VALUE into ASKED: the message of what is wrong, or empty.
std::string TAKEEXACT(int CODE, std::string_view VALUE, OPTIONS& ASKED) {
    switch (CODE) {
        case METHODSOPTION:
            return compare::methods_of(VALUE, ASKED.chosen);
        case ALLOPTION:
            ASKED.INPUTS = {&compare::every_ordering_kind};
            return "";
        case FRACTIONSOPTION:
            ASKED.fractions = true;
            return "";
        case SPREADOPTION:
            ASKED.spread = true;
            return "";
        case DISTRIBUTIONOPTION:
            ASKED.distribution = VALUE;
            return VALUE.empty() ? "--distribution needs a file name" : "";
        default:  // HARDESTOPTION
            ASKED.hardest = VALUE;
            return VALUE.empty() ? "--hardest needs a folder" : "";
    }
}

// What the exact runs' options ask for that cannot be done: the message, or empty.
std::string EXACTREFUSED(const OPTIONS& ASKED) {
    const bool EVERY = std::find(ASKED.INPUTS.begin(), ASKED.INPUTS.end(),
                                 &compare::every_ordering_kind) != ASKED.INPUTS.end();
    if (EVERY) {
        if (std::string TOOMANY = compare::too_many_orderings(ASKED.SIZES.back());
            !TOOMANY.empty()) {
            return TOOMANY;
        }
    }
    const bool HARDEST = std::find(ASKED.INPUTS.begin(), ASKED.INPUTS.end(),
                                   &compare::hardest_kind) != ASKED.INPUTS.end();
    if (!ASKED.hardest.empty() && !HARDEST) {
        return "--hardest writes the arrays of the input kind hardest, which --inputs does not "
               "list";
    }
    std::error_code FAULT;
    if (!ASKED.hardest.empty() && !std::filesystem::is_directory(ASKED.hardest, FAULT)) {
        return "--hardest needs a folder: '" + cli::shown(ASKED.hardest) + "' is none";
    }
    if (ASKED.fractions && !ASKED.CSV) {
        return "--fractions adds columns to the CSV, which --csv asks for";
    }
    return "";
}

// One option with its VALUE into ASKED: the message of what is wrong, or empty.
std::string TAKEOPTION(int CODE, std::string_view VALUE, OPTIONS& ASKED) {
    switch (CODE) {
        case SIZESOPTION:
            return SIZESOF(VALUE, ASKED);
        case INPUTSOPTION:
            return INPUTSOF(VALUE, ASKED);
        case RANDOMOPTION:
            return cli::number_fault("--random", VALUE, 1, cli::most_arrays, ASKED.R);
        case SEEDOPTION:
            return cli::number_fault("--seed", VALUE, 0, cli::largest_seed, ASKED.S);
        case JOBSOPTION:
            return cli::number_fault("--jobs", VALUE, 1, MOSTJOBS, ASKED.JOBS);
        case CSVOPTION:
            ASKED.CSV = true;
            return "";
        case PERARRAYOPTION:
            ASKED.PERARRAY = VALUE;
            return VALUE.empty() ? "--per-array needs a file name" : "";
        case METHODSOPTION:
        case ALLOPTION:
        case FRACTIONSOPTION:
        case SPREADOPTION:
        case DISTRIBUTIONOPTION:
        case HARDESTOPTION:
            return TAKEEXACT(CODE, VALUE, ASKED);
        default:  // SVGOPTION
            ASKED.SVG = VALUE;
            return VALUE.empty() ? "--svg needs a file name" : "";
    }
}

// Reads the command line into ASKED. The status to end with at once (bad use, or the help shown),
// or -1 to go on and run.
int PARSE(int ARGC, const char* const* ARGV, OPTIONS& ASKED) {
    std::vector<char*> ARGS = cli::start_options(ARGC, ARGV);
    ASKED.JOBS = std::clamp<unsigned long long>(std::thread::hardware_concurrency(), 1, MOSTJOBS);
    bool DRAWNGIVEN = false;  // --random or --seed, which only the drawn kinds use
    for (int CODE = 0; (CODE = getopt_long(ARGC, ARGS.data(), ":", LONGOPTIONS, nullptr)) != -1;) {
        if (CODE == HELPOPTION) {
            HELP();
            return close_standard_output();
        }
        if (CODE == VERSIONOPTION) {
            cli::write_version("sortlab-compare");
            return close_standard_output();
        }
        if (CODE < SIZESOPTION || CODE > SVGOPTION) {  // '?' or ':'
            return cli::bad_use(cli::refused_option(LONGOPTIONS, ARGS.data(), optopt), USAGE);
        }
        DRAWNGIVEN = DRAWNGIVEN || CODE == RANDOMOPTION || CODE == SEEDOPTION;
        const std::string WRONG = TAKEOPTION(CODE, optarg != nullptr ? optarg : "", ASKED);
        if (!WRONG.empty()) {
            return cli::bad_use(WRONG, USAGE);
        }
    }
    if (optind < ARGC) {
        return cli::bad_use(
            "unexpected argument '" + cli::shown(ARGS[static_cast<std::size_t>(optind)]) + "'",
            USAGE);
    }
    if (DRAWNGIVEN && std::none_of(ASKED.INPUTS.begin(), ASKED.INPUTS.end(),
                                   [](const INPUTKIND* KIND) { return KIND->DRAWN; })) {
        return cli::bad_use(
            "--random and --seed are for the drawn kinds, which --inputs does not list", USAGE);
    }
    if (const std::string WRONG = EXACTREFUSED(ASKED); !WRONG.empty()) {
        return cli::bad_use(WRONG, USAGE);
    }
    return -1;
}

// The files of the run, opened before any sorting, and refused at once when two of them, or one
// and standard output, are one file: the status to end with, or -1 to go on.
int OPENFILES(const OPTIONS& ASKED, OutputFile& PERARRAY, OutputFile& PLOT,
              OutputFile& DISTRIBUTION) {
    const std::pair<const char*, const std::string*> NAMED[] = {
        {"--per-array", &ASKED.PERARRAY},
        {"--svg", &ASKED.SVG},
        {"--distribution", &ASKED.distribution},
    };
    std::vector<NamedOutput> OUTPUTS;
    for (const auto& [OPTION, PATH] : NAMED) {
        if (!PATH->empty()) {
            OUTPUTS.push_back({OPTION, *PATH});
        }
    }
    if (const std::string SAME = same_file(OUTPUTS, true, cli::shown); !SAME.empty()) {
        COMPLAIN(SAME);
        return 2;
    }
    std::string WRONG;
    if (!ASKED.PERARRAY.empty()) {
        WRONG = PERARRAY.open(ASKED.PERARRAY, cli::shown);
    }
    if (WRONG.empty() && !ASKED.SVG.empty()) {
        WRONG = PLOT.open(ASKED.SVG, cli::shown);
    }
    if (WRONG.empty() && !ASKED.distribution.empty()) {
        WRONG = DISTRIBUTION.open(ASKED.distribution, cli::shown);
    }
    if (STOPPED.load() != 0) {
        return INTERRUPTED;  // stopped while a FIFO waited for its reader
    }
    if (!WRONG.empty()) {
        COMPLAIN(WRONG);
        return 1;
    }
    return -1;
}

// Each hardest array found into its file in the folder of --hardest, when it is given, written as
// every output file is written: what went wrong, or empty.
std::string WRITEHARDEST(const OPTIONS& ASKED, const std::vector<compare::HardestFile>& HARDEST) {
    for (const compare::HardestFile& FOUND : HARDEST) {
        if (ASKED.hardest.empty()) {
            break;
        }
        OutputFile FILE;
        std::string WRONG =
            FILE.open((std::filesystem::path(ASKED.hardest) / FOUND.name).string(), cli::shown);
        if (WRONG.empty()) {
            WRONG = FILE.write(FOUND.text);
        }
        if (WRONG.empty()) {
            WRONG = FILE.finish();
        }
        if (!WRONG.empty()) {
            FILE.discard();
            return WRONG;
        }
    }
    return "";
}

// The plot and the distribution written and every file finished: 0, or 1 when one could not be,
// told in one line.
int FINISHFILES(const OPTIONS& ASKED, const RESULTS& ALL, OutputFile& PERARRAY, OutputFile& PLOT,
                OutputFile& DISTRIBUTION, const std::vector<compare::HardestFile>& HARDEST) {
    std::string WRONG;
    if (PLOT.is_open()) {
        WRONG = PLOT.write(SVGPLOT(ALL));
    }
    if (WRONG.empty() && DISTRIBUTION.is_open()) {
        WRONG = DISTRIBUTION.write(compare::distribution_csv(ALL));
    }
    for (OutputFile* const FILE : {&PERARRAY, &DISTRIBUTION, &PLOT}) {
        if (WRONG.empty()) {
            WRONG = FILE->finish();
        }
    }
    if (WRONG.empty()) {
        WRONG = WRITEHARDEST(ASKED, HARDEST);
    }
    if (WRONG.empty()) {
        return 0;
    }
    COMPLAIN(WRONG);
    return 1;
}

// The whole run once the command line is read: the files opened, every array sorted, the files
// finished and the figures shown; the status. The stop signals are caught from before the files
// are opened to the end, so that no temporary outlives a stop.
int MEASURE(const OPTIONS& ASKED) {
    STOPPED.store(0);
    const StopSignals CAUGHT(ONSTOP);
    OutputFile PERARRAY;
    OutputFile PLOT;
    OutputFile DISTRIBUTION;
    if (const int STATUS = OPENFILES(ASKED, PERARRAY, PLOT, DISTRIBUTION); STATUS >= 0) {
        static_cast<void>(CLOSECONSOLE());
        return STATUS;
    }
    if (PERARRAY.is_open()) {
        static_cast<void>(PERARRAY.write("input,size,method,array,M,C\n"));  // told by the next
    }
    RESULTS ALL;
    ALL.SIZES = ASKED.SIZES;
    ALL.INPUTS = ASKED.INPUTS;
    ALL.R = ASKED.R;
    ALL.S = ASKED.S;
    ALL.TALLIES.resize(ALL.SIZES.size() * ALL.INPUTS.size() * METHODCOUNT * 2);
    ALL.chosen = ASKED.chosen;
    if (ASKED.spread || DISTRIBUTION.is_open()) {
        ALL.distributions.resize(ALL.TALLIES.size());
    }
    std::vector<compare::HardestFile> HARDEST;
    int STATUS = RUN(ASKED, ALL, PERARRAY, HARDEST);
    if (STATUS == 0) {
        STATUS = FINISHFILES(ASKED, ALL, PERARRAY, PLOT, DISTRIBUTION, HARDEST);
    }
    if (STOPPED.load() != 0) {
        STATUS = INTERRUPTED;  // a stop while the files were finished: as a stop in the run
    }
    if (STATUS != 0) {
        PERARRAY.discard();
        PLOT.discard();
        DISTRIBUTION.discard();
        static_cast<void>(CLOSECONSOLE());
        return STATUS;
    }
    if (ASKED.CSV) {
        CSV(ALL, ASKED.spread, ASKED.fractions);
    } else {
        TABLE(ALL);
        if (ALL.SIZES.size() >= 3) {
            GROWTH(ALL);
        }
        if (ASKED.spread) {
            WRITETEXT(compare::spread_table(ALL));
        }
    }
    return close_standard_output();
}

}  // namespace

int COMPAREOPTIONS(int ARGC, const char* const* ARGV, const WAYS& THROUGH) {
    OPENCONSOLE("sortlab-compare", THROUGH);
    OPTIONS ASKED;
    return PARSE(ARGC, ARGV, ASKED);
}

int COMPARE(int ARGC, const char* const* ARGV, const WAYS& THROUGH) {
    OPENCONSOLE("sortlab-compare", THROUGH);
    OPTIONS ASKED;
    if (const int STATUS = PARSE(ARGC, ARGV, ASKED); STATUS >= 0) {
        return STATUS;
    }
    return MEASURE(ASKED);
}

}  // namespace sortlab
