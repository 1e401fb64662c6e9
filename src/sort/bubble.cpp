// The bubble exchange, the method the Hoare sort improves on: passes over the part not yet in
// place, each exchanging every pair of neighbours out of order, so that the largest value rises to
// the pass's end, until a pass makes no exchange. The pass is written once for two forms, chosen
// by a template flag: the plain one counts into M and C at each step, as the method is described,
// and counts K and W; the fast one counts into whole numbers added to M and C at the end. Both
// make the very same steps and counts.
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
                        .SAYS = "A[{i}] = {A[i]} is not greater than A[{j}] = {A[j]}: they stay"};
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

// The sort, counting into MOVES and COMPARISONS: M and C themselves in the plain form, whole
// numbers in the fast one; K and W too in the plain form.
template <bool FAST, bool HEARD, typename TALLY>
void BUBBLEWITH(TALLY& MOVES, TALLY& COMPARISONS) {
    // Invariant: A[LAST+2]..A[n] holds the largest values in ascending order.
    for (SMALLINT LAST = static_cast<SMALLINT>(LENGTH - 1); LAST >= 1; --LAST) {
        TELL<HEARD>(PASSBEGUN, 1, LAST + 1);
        bool EXCHANGES = false;
        // Invariant: A[J] is the largest of A[1]..A[J].
        for (SMALLINT J = 1; J <= LAST; ++J) {
            COMPARISONS += 1;  // every comparison of neighbours
            if (COMPARED<!FAST, HEARD>(TESTED, A[J + 1] < A[J], J + 1, J)) {
                const SMALLINT T = A[J];
                A[J] = A[J + 1];
                A[J + 1] = T;
                STORED<!FAST>(2);
                MOVES += 1;
                EXCHANGES = true;
                TELL<HEARD>(EXCHANGED, J, J + 1);
            } else {
                TELL<HEARD>(STEPPED, J, J + 1);
            }
        }
        if (!EXCHANGES) {  // no pair out of order: the array is sorted
            TELL<HEARD>(DONE, 1, LENGTH);
            break;
        }
    }
}

template <bool FAST, bool HEARD>
void BUBBLEFORM() {
    if constexpr (FAST) {
        int MOVES = 0;
        int COMPARISONS = 0;
        BUBBLEWITH<true, HEARD>(MOVES, COMPARISONS);
        M += MOVES;
        C += COMPARISONS;
    } else {
        BUBBLEWITH<false, HEARD>(M, C);
    }
}

template <bool FAST>
void BUBBLESORTED() {
    if (TRACE.HEAR == nullptr) {
        BUBBLEFORM<FAST, false>();
    } else {
        BUBBLEFORM<FAST, true>();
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
