// The bubble exchange, the method the Hoare sort improves on: passes over the part not yet in
// place, each exchanging every pair of neighbours out of order, so that the largest value rises to
// the pass's end, until a pass makes no exchange. The pass is written twice, side by side, chosen
// by a template flag: plainly, one comparison of neighbours at a time, counting K and W as well,
// and in a fast form that makes the very same exchanges and counts.
#include "sort/sort.h"

namespace sortlab {
namespace {

// The method's events. Its one comparison is told as the question A[J+1] < A[J]: yes, and the
// two are exchanged.
constexpr SHOW PASSSHOWS[] = {{PART::SORTEDFROM, SOURCE::JPLUS}, {PART::SORTEDTO, SOURCE::END}};
constexpr EVENT PASSBEGUN{.WORD = "pass",
                          .MARK = true,
                          .FRESH = true,
                          .LINE = 1,
                          .SAYS = "a pass over A[1]..A[{j}], the largest to A[{j}]",
                          .SHOWS = PASSSHOWS};
constexpr EVENT TESTED{.WORD = "compare",
                       .COMPARED = 1,
                       .LINE = 2,
                       .NOTE = "{first} < {second}: {answer}",
                       .SAYS = "compared A[{i}] = {first} < A[{j}] = {second}: yes, an exchange",
                       .SAYSNO = "compared A[{i}] = {first} < A[{j}] = {second}: no, they stay",
                       .DECIDES = "exchange step"};
constexpr EVENT STEPPED{.WORD = "step",
                        .COMPARISONS = 1,
                        .LINE = 2,
                        .SAYS = "A[{i}] = {A[i]} <= A[{j}] = {A[j]}: they stay"};
constexpr EVENT EXCHANGED{.WORD = "exchange",
                          .MOVES = 1,
                          .COMPARISONS = 1,
                          .WRITES = 2,
                          .LINE = 3,
                          .SAYS = "exchanged, now A[{i}] = {A[i]}, A[{j}] = {A[j]}"};
constexpr SHOW DONESHOWS[] = {{PART::SORTEDFROM, SOURCE::ONE}, {PART::SORTEDTO, SOURCE::END}};
constexpr EVENT DONE{.WORD = "done",
                     .LINE = 4,
                     .SAYS = "the pass made no exchange: A[1]..A[{n}] is sorted",
                     .SHOWS = DONESHOWS};

constexpr std::string_view CODE[] = {
    "for LAST = n - 1 down to 1: a pass over A[1]..A[LAST+1]",
    "  for J = 1 to LAST: compare A[J] with A[J+1]  (C + 1)",
    "    if A[J] > A[J+1]: exchange them  (M + 1)",
    "  if the pass made no exchange: stop",
};
constexpr const EVENT* EVENTS[] = {&PASSBEGUN, &TESTED, &STEPPED, &EXCHANGED, &DONE};
constexpr PICTURE PICTURES[] = {PICTURE::SORTED};

// One pass over A[1]..A[LAST+1], a pair of neighbours at a time; whether it made an exchange.
template <bool HEARD>
bool PASS(SMALLINT LAST) {
    bool EXCHANGES = false;
    // Invariant: A[J] is the largest of A[1]..A[J].
    for (SMALLINT J = 1; J <= LAST; ++J) {
        C = C + 1;  // every comparison of neighbours
        if (COMPARED<true, HEARD>(TESTED, A[J + 1] < A[J], J + 1, J)) {
            const SMALLINT T = A[J];
            A[J] = A[J + 1];
            A[J + 1] = T;
            STORED<true>(2);
            M = M + 1;
            EXCHANGES = true;
            TELL<HEARD>(EXCHANGED, J, J + 1);
        } else {
            TELL<HEARD>(STEPPED, J, J + 1);
        }
    }
    return EXCHANGES;
}

// The same pass, made for speed on new arrays: the larger of each pair goes on with the pass, so
// it is carried along in a register, and the exchange is a choice between two values rather than
// a branch that the processor would often guess wrong; for a pair in order it stores the value
// already there. It counts in whole numbers added to M and C at its end.
template <bool HEARD>
bool PASSFAST(SMALLINT LAST) {
    int MOVES = 0;
    SMALLINT CARRIED = A[1];
    // Invariant: CARRIED is the largest of A[1]..A[J], and A[J] is not yet stored.
    for (SMALLINT J = 1; J <= LAST; ++J) {
        const SMALLINT NEXT = A[J + 1];
        const bool EXCHANGE = NEXT < CARRIED;
        A[J] = EXCHANGE ? NEXT : CARRIED;
        CARRIED = EXCHANGE ? CARRIED : NEXT;
        MOVES += EXCHANGE;
        if constexpr (HEARD) {
            A[J + 1] = CARRIED;  // a listener sees each exchange whole
            if (EXCHANGE) {
                TELL<HEARD>(EXCHANGED, J, J + 1);
            } else {
                TELL<HEARD>(STEPPED, J, J + 1);
            }
        }
    }
    A[LAST + 1] = CARRIED;  // the pass's end gets the largest value
    M += MOVES;
    C += LAST;  // every comparison of neighbours
    return MOVES > 0;
}

template <bool FAST, bool HEARD>
void BUBBLEWITH() {
    // Invariant: A[LAST+2]..A[n] holds the largest values in ascending order.
    for (SMALLINT LAST = static_cast<SMALLINT>(LENGTH - 1); LAST >= 1; --LAST) {
        TELL<HEARD>(PASSBEGUN, 1, LAST + 1);
        const bool EXCHANGES = FAST ? PASSFAST<HEARD>(LAST) : PASS<HEARD>(LAST);
        if (!EXCHANGES) {  // no pair out of order: the array is sorted
            TELL<HEARD>(DONE, 1, LENGTH);
            break;
        }
    }
}

template <bool FAST>
void BUBBLESORTED() {
    if (TRACE.HEAR == nullptr) {
        BUBBLEWITH<FAST, false>();
    } else {
        BUBBLEWITH<FAST, true>();
    }
}

}  // namespace

const TEACHING BUBBLETEXT{
    .TITLE = "The bubble exchange",
    .IDEA =
        "Neighbours out of order are exchanged pass after pass, so that the largest value "
        "left rises to the end of each pass; a pass with no exchange shows the array sorted.",
    .INVARIANT =
        "After the pass over A[1]..A[LAST+1], A[LAST+1]..A[n] holds the largest values "
        "in ascending order.",
    .KCOUNTS = "every comparison of neighbours, as C",
    .WCOUNTS = "two stores an exchange",
    .FASTFORM = true,
    .STEPS = CODE,
    .EVENTS = EVENTS,
    .PICTURES = PICTURES,
};

void BUBBLE() {
    BUBBLESORTED<true>();
}

void BUBBLEPLAIN() {
    BUBBLESORTED<false>();
}

void BUBBLEHARDEST(SMALLINT* VALUES, SMALLINT COUNT) {
    // The descending order: every pass exchanges every pair it compares, so no pass ends the sort
    // early and every comparison is an exchange, the most C and M that any ordering can give.
    for (SMALLINT K = 0; K < COUNT; ++K) {
        VALUES[K] = static_cast<SMALLINT>(COUNT - K);
    }
}

}  // namespace sortlab
