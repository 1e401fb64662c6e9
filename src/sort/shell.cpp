// The Shell-method sort: one exchange pass along the chain 1, 1+D, 1+2D, ... for each gap D,
// the gap halved after every pass down to 1, until no neighbours are out of order. The pass is
// written twice, side by side: plainly, one step of the chain at a time, and in a fast form that
// makes the very same exchanges and counts, chosen by a template flag.
#include "sort/sort.h"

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
template <bool HEARD>
void EXCHANGEPASSFAST(SMALLINT D, SMALLINT LAST) {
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

template <bool FAST, bool HEARD>
void SHELLWITH() {
    // Read once: a store into A could otherwise be taken to change it.
    const SMALLINT LAST = LENGTH;
    SMALLINT K = LAST;  // pairs out of order after the last pass; LAST lets the first pass run
    SMALLINT D = static_cast<SMALLINT>(LAST / 2);
    // Invariant: K counts the neighbours out of order, and D is the gap of the next pass.
    while (K != 0) {
        TELL<HEARD>(PASSBEGUN, D, 0, D);
        if constexpr (FAST) {
            EXCHANGEPASSFAST<HEARD>(D, LAST);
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
