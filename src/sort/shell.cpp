// The Shell-method sort: one exchange pass along the chain 1, 1+D, 1+2D, ... for each gap D,
// the gap halved after every pass down to 1, until no neighbours are out of order. The pass is
// written twice, side by side: plainly, one step of the chain at a time, and in a fast form that
// makes the very same exchanges and counts, chosen by a template flag. Unheard, the fast form takes
// the passes of gap 1 in closed form: what they leave, move and count follows from the array
// before them, without making them one by one.
#include <algorithm>
#include <cstring>

#include "sort/sort.h"

// The closed form counts eight values at a time where the processor has vector instructions
// (x86-64, WebAssembly with SIMD, ARM's NEON), through the compiler's vector types, which mean the
// same on every target; elsewhere it counts one value at a time.
#if defined(__SSE2__) || defined(__wasm_simd128__) || defined(__ARM_NEON)
#define SORTLAB_SHELL_LANES 1
#else
#define SORTLAB_SHELL_LANES 0
#endif

namespace sortlab {
namespace {

// The method's events. A comparison is told as the question A[P] < A[Q]: the pass's of the later
// value with the earlier one, which an exchange follows when it is yes, and the check's of two
// neighbours, the later first.
constexpr SHOW PASSSHOWS[] = {{PART::GAP, SOURCE::VALUE}};
constexpr EVENT PASSBEGUN{.WORD = "pass",
                          .AT = PLACES::FIRSTPAIR,
                          .MARK = true,
                          .FRESH = true,
                          .LINE = 2,
                          .NOTE = "gap {value}",
                          .SAYS = "a pass with the gap {value}",
                          .SHOWS = PASSSHOWS};
constexpr EVENT CHAINSTEP{.WORD = "step",
                          .COMPARISONS = 1,
                          .LINE = 3,
                          .SAYS = "a step of the chain, A[{i}] = {A[i]} to A[{j}] = {A[j]}"};
constexpr EVENT EXCHANGED{.WORD = "exchange",
                          .MOVES = 1,
                          .COMPARISONS = 1,
                          .WRITES = 2,
                          .LINE = 4,
                          .SAYS = "exchanged, now A[{i}] = {A[i]}, A[{j}] = {A[j]}"};
constexpr EVENT PAIRTEST{.WORD = "compare",
                         .COMPARED = 1,
                         .LINE = 4,
                         .NOTE = "{first} < {second}: {answer}",
                         .SAYS = "compared A[{i}] = {first} < A[{j}] = {second}: yes, an exchange",
                         .SAYSNO = "compared A[{i}] = {first} < A[{j}] = {second}: no, they stay",
                         .DECIDES = "exchange step"};
constexpr EVENT ORDERTEST{
    .WORD = "compare",
    .COMPARED = 1,
    .LINE = 6,
    .NOTE = "{first} < {second}: {answer}",
    .SAYS = "compared A[{i}] = {first} < A[{j}] = {second}: yes, out of order",
    .SAYSNO = "compared A[{i}] = {first} < A[{j}] = {second}: no, in order"};

constexpr std::string_view CODE[] = {
    "D = n / 2, rounded down",
    "repeat: a pass along the chain A[1], A[1+D], A[1+2D], ...",
    "  a step from A[I] to A[I+D]  (C + 1)",
    "  if A[I+D] < A[I]: exchange them  (M + 1, C + 1)",
    "  if D > 1: D = D / 2, rounded down",
    "until no neighbours are out of order",
};
constexpr const EVENT* EVENTS[] = {&PASSBEGUN, &CHAINSTEP, &EXCHANGED, &PAIRTEST, &ORDERTEST};
constexpr PICTURE PICTURES[] = {PICTURE::CHAIN};

// One exchange pass with the gap D over A[1]..A[LAST], a step of the chain at a time.
template <bool HEARD>
void EXCHANGEPASS(SMALLINT D, SMALLINT LAST) {
    SMALLINT I = 1;
    // Invariant: A[I] is the largest of the chain's values A[1], A[1+D], ..., A[I], so the pass
    // carries the chain's largest value to the chain's end.
    while (I + D <= LAST) {
        // Strictly less: equal values are never exchanged.
        if (COMPARED<true, HEARD>(PAIRTEST, A[I + D] < A[I], I + D, I)) {
            const SMALLINT T = A[I];
            A[I] = A[I + D];
            C = C + 1;  // an exchange is a comparison more
            A[I + D] = T;
            STORED<true>(2);
            M = M + 1;  // and a move
            TELL<HEARD>(EXCHANGED, I, I + D);
        }
        I = static_cast<SMALLINT>(I + D);  // along the chain by the whole gap, not by 1
        C = C + 1;                         // a step of the chain
        TELL<HEARD>(CHAINSTEP, I - D, I);
    }
}

// The same pass, made for speed on new arrays. It counts in whole numbers added to M and C at its
// end: the same figures, without a chain of floating-point additions through the hottest loop of
// the program. The value at A[I] is carried along in a register, since the larger of each pair
// goes on with the chain, so a step need not wait to read back the store of the step before.
// Returns the exchanges made.
template <bool HEARD>
int EXCHANGEPASSFAST(SMALLINT D, SMALLINT LAST) {
    const SMALLINT STEPS = static_cast<SMALLINT>((LAST - 1) / D);  // the chain from 1 to LAST
    int MOVES = 0;
    SMALLINT CARRIED = A[1];
    int I = 1;  // the chain's position, only an address here; it stays within 1..LAST
    // Invariant: CARRIED is the largest of the chain's values A[1], A[1+D], ..., A[I], and A[I]
    // is not yet stored.
    // Unrolled: the loop's own counting and test would otherwise be a third of its work.
#pragma GCC unroll 8
    for (SMALLINT TAKEN = 0; TAKEN < STEPS; ++TAKEN) {
        const SMALLINT NEXT = A[I + D];
        const bool EXCHANGE = NEXT < CARRIED;
        // The exchange as a choice between two values, not a branch that the processor would
        // often guess wrong; for a pair in order it stores the value already there.
        A[I] = EXCHANGE ? NEXT : CARRIED;
        CARRIED = EXCHANGE ? CARRIED : NEXT;
        MOVES += EXCHANGE;
        if constexpr (HEARD) {
            A[I + D] = CARRIED;  // a listener sees each exchange whole
            if (EXCHANGE) {
                TELL<HEARD>(EXCHANGED, I, I + D);
            }
        }
        I += D;
        TELL<HEARD>(CHAINSTEP, I - D, I);
    }
    A[I] = CARRIED;  // the end of the chain gets the value carried to it
    M += MOVES;
    C += STEPS + MOVES;  // every step of the chain, and each exchange again
    return MOVES;
}

// The pairs of neighbours out of order, none once the array is sorted. It counts nothing in M
// and C; its comparisons go to KK when FULL, each told as A[J + 1] < A[J].
template <bool FULL, bool HEARD>
SMALLINT OUTOFORDER(SMALLINT LAST) {
    SMALLINT K = 0;
    for (SMALLINT J = 1; J <= LAST - 1; ++J) {
        if (COMPARED<FULL, HEARD>(ORDERTEST, A[J] > A[J + 1], J + 1, J)) {
            ++K;
        }
    }
    return K;
}

// -------------------------------------------------------------------------------------------
// The passes of gap 1 in closed form. Each is a pass of neighbour exchanges, and each exchange
// puts one pair of values out of order (an inversion) in order and touches no other pair, so the
// passes end with the array sorted, after as many exchanges as the array held inversions. A pass
// moves a value that has greater values to its left one place to the left, past one of them, so
// a value with G greater values to its left is in its place after G passes, and the passes end
// after as many as the largest such G: the pass that leaves the array sorted is the last.

// What the passes of gap 1 would do: their exchanges, and the largest count of greater values to
// the left of a value, which is their number.
struct GAPONE {
    long long EXCHANGES = 0;
    int MOSTGREATER = 0;
};

#if SORTLAB_SHELL_LANES
// Eight values side by side, each a lane of its own; a comparison gives -1 in each lane where it
// holds, 0 where it does not.
using LANES = SMALLINT __attribute__((vector_size(16)));
constexpr int LANEWIDTH = 8;

LANES LOADLANES(const SMALLINT* FROM) {
    LANES TAKEN;
    std::memcpy(&TAKEN, FROM, sizeof TAKEN);
    return TAKEN;
}

// The sum of the eight lanes, halves added to halves.
int LANESUM(LANES V) {
    V += __builtin_shufflevector(V, V, 4, 5, 6, 7, 0, 1, 2, 3);
    V += __builtin_shufflevector(V, V, 2, 3, 0, 1, 4, 5, 6, 7);
    V += __builtin_shufflevector(V, V, 1, 0, 2, 3, 4, 5, 6, 7);
    return V[0];
}

// The values greater than VALUES[J] among VALUES[0]..VALUES[J - 1], eight at a time; VALUES holds
// LANEWIDTH values more than it is asked about. A count is at most MOST and fits a lane.
int GREATERBEFORE(const SMALLINT* VALUES, int J) {
    static constexpr LANES LANE = {0, 1, 2, 3, 4, 5, 6, 7};
    const LANES VALUE = LANES{} + VALUES[J];
    LANES COUNT{};  // minus the count so far in each lane
    int I = 0;
    for (; I + LANEWIDTH <= J; I += LANEWIDTH) {
        COUNT += LOADLANES(VALUES + I) > VALUE;
    }
    // The last block only as far as J - 1.
    const LANES BEFORE = LANE < static_cast<SMALLINT>(J - I);
    COUNT += (LOADLANES(VALUES + I) > VALUE) & BEFORE;
    return -LANESUM(COUNT);
}
#else
constexpr int LANEWIDTH = 1;

int GREATERBEFORE(const SMALLINT* VALUES, int J) {
    int COUNT = 0;
    for (int I = 0; I < J; ++I) {
        COUNT += VALUES[I] > VALUES[J] ? 1 : 0;
    }
    return COUNT;
}
#endif

GAPONE GAPONECOUNTS(SMALLINT LAST) {
    // A copy from 0 up with room for a block of lanes past its end, where nothing is counted.
    SMALLINT VALUES[MOST + LANEWIDTH];
    std::memcpy(VALUES, A + 1, static_cast<std::size_t>(LAST) * sizeof(SMALLINT));
    std::fill_n(VALUES + LAST, LANEWIDTH, SMALLINT{0});
    GAPONE SO;
    for (int J = 1; J < LAST; ++J) {
        const int GREATER = GREATERBEFORE(VALUES, J);
        SO.EXCHANGES += GREATER;
        SO.MOSTGREATER = std::max(SO.MOSTGREATER, GREATER);
    }
    return SO;
}

// A[1]..A[LAST] in order, as the passes leave it: counted value by value where the values span
// few numbers, as they do in every kind of input, else sorted by the library.
void ORDERED(SMALLINT LAST) {
    SMALLINT LEAST = A[1];
    SMALLINT GREATEST = A[1];
    for (SMALLINT I = 2; I <= LAST; ++I) {
        LEAST = std::min(LEAST, A[I]);
        GREATEST = std::max(GREATEST, A[I]);
    }
    const int SPAN = GREATEST - LEAST + 1;
    constexpr int FEWEST = 1024;  // the widest span counted value by value
    if (SPAN > FEWEST) {
        std::sort(A + 1, A + LAST + 1);
        return;
    }
    unsigned short TIMES[FEWEST];  // how many of each value; at most MOST
    std::fill_n(TIMES, SPAN, static_cast<unsigned short>(0));
    for (int I = 1; I <= LAST; ++I) {
        ++TIMES[A[I] - LEAST];
    }
    // Each value stored a block of lanes at a time, into a copy with room for a block past its
    // end, so that the values held once or not at all, most of them, need no loop of their own.
    SMALLINT VALUES[MOST + LANEWIDTH];
    int AT = 0;
    for (int K = 0; K < SPAN; ++K) {
        const auto VALUE = static_cast<SMALLINT>(LEAST + K);
        const int COUNT = TIMES[K];
#if SORTLAB_SHELL_LANES
        const LANES SAME = LANES{} + VALUE;
        std::memcpy(VALUES + AT, &SAME, sizeof SAME);
        for (int MORE = LANEWIDTH; MORE < COUNT; ++MORE) {
            VALUES[AT + MORE] = VALUE;
        }
#else
        std::fill_n(VALUES + AT, COUNT, VALUE);
#endif
        AT += COUNT;
    }
    std::memcpy(A + 1, VALUES, static_cast<std::size_t>(LAST) * sizeof(SMALLINT));
}

// The passes of gap 1 from here to the end, the first of them certain to be made: their M and C,
// and the array they leave. KK and WW as the plain form counts them: every step of a chain, and
// every neighbour of the check after each pass; two stores an exchange.
void GAPONEPASSES(SMALLINT LAST) {
    const GAPONE SO = GAPONECOUNTS(LAST);
    const long long PASSES = std::max(SO.MOSTGREATER, 1);  // a sorted array: the one pass
    if (SO.EXCHANGES > 0) {
        ORDERED(LAST);
    }
    const long long STEPS = PASSES * (LAST - 1);  // each pass the whole chain from 1 to LAST
    M += static_cast<REAL>(SO.EXCHANGES);
    C += static_cast<REAL>(STEPS + SO.EXCHANGES);
    KK += static_cast<REAL>(2 * STEPS);
    WW += static_cast<REAL>(2 * SO.EXCHANGES);
}

template <bool FAST, bool HEARD>
void SHELLWITH() {
    // Read once: a store into A could otherwise be taken to change it.
    const SMALLINT LAST = LENGTH;
    SMALLINT K = LAST;  // pairs out of order after the last pass; LAST lets the first pass run
    SMALLINT D = static_cast<SMALLINT>(LAST / 2);
    // Invariant: K counts the neighbours out of order, and D is the gap of the next pass.
    while (K != 0) {
        if constexpr (FAST && !HEARD) {
            if (D == 1) {  // the rest are passes of gap 1
                GAPONEPASSES(LAST);
                return;
            }
        }
        TELL<HEARD>(PASSBEGUN, D, 0, D);
        if constexpr (FAST) {
            // As the plain form counts them: each step of the chain, and the check's neighbours.
            const int MOVES = EXCHANGEPASSFAST<HEARD>(D, LAST);
            const int STEPS = (LAST - 1) / D;  // the steps of the chain, whole
            KK += STEPS + LAST - 1;
            WW += 2 * MOVES;
        } else {
            EXCHANGEPASS<HEARD>(D, LAST);
        }
        // Halved after the pass and before the check, so the loop may end with any gap.
        if (D > 1) {
            D = static_cast<SMALLINT>(D / 2);  // 100, 50, 25, 12, 6, 3, 1, then 1 for good
        }
        K = OUTOFORDER<!FAST, HEARD>(LAST);
    }
}

template <bool FAST>
void SHELLFORM() {
    if (TRACE.HEAR == nullptr) {
        SHELLWITH<FAST, false>();
    } else {
        SHELLWITH<FAST, true>();
    }
}

}  // namespace

const TEACHING SHELLTEXT{
    .TITLE = "The Shell method",
    .IDEA =
        "Far-apart values are put in order first, along chains with a gap that halves from "
        "pass to pass, so that the last passes with the gap 1 find little left to do.",
    .INVARIANT =
        "After a pass with the gap D, each value of the chain has been carried past "
        "every smaller value further along it: the largest of the chain ends at its end.",
    .KCOUNTS = "every comparison of a chain's pair, and of the neighbours after each pass",
    .WCOUNTS = "two stores an exchange",
    .FASTFORM = true,
    .STEPS = CODE,
    .EVENTS = EVENTS,
    .PICTURES = PICTURES,
};

void SHELL() {
    SHELLFORM<true>();
}

void SHELLPLAIN() {
    SHELLFORM<false>();
}

}  // namespace sortlab
