// Straight selection, the method the heap sort improves on: for each place from the first on, the
// least of the values from there to the end is found by a scan and exchanged into it. It is
// written once, a step of the scan at a time, and a flag chooses whether it counts K and W as
// well: a form that counted in whole numbers ran no faster (bench/README.md).
#include "sort/sort.h"

namespace sortlab {
namespace {

// The method's events. Its one comparison is told as the question A[J] < A[K]: yes, and A[J] is
// the least so far.
constexpr SHOW ROUNDSHOWS[] = {
    {PART::SORTEDFROM, SOURCE::ONE}, {PART::SORTEDTO, SOURCE::IMINUS}, {PART::LEAST, SOURCE::I}};
constexpr EVENT ROUNDBEGUN{.WORD = "round",
                           .AT = PLACES::P,
                           .MARK = true,
                           .FRESH = true,
                           .LINE = 1,
                           .SAYS = "find the least of A[{i}]..A[{n}], first A[{i}] = {A[i]}",
                           .SHOWS = ROUNDSHOWS};
// The scan as the practice asks of it: where the least of the round is, the least so far when the
// scan ends.
constexpr std::string_view SCANASKS = "where is the least of A[{least}]..A[{n}]?";
constexpr EVENT TESTED{.WORD = "compare",
                       .COMPARED = 1,
                       .LINE = 2,
                       .NOTE = "{first} < {second}: {answer}",
                       .SAYS = "compared A[{i}] = {first} < A[{j}] = {second}: yes, a new least",
                       .SAYSNO = "compared A[{i}] = {first} < A[{j}] = {second}: no",
                       .DECIDES = "least look",
                       .ASKS = SCANASKS};
constexpr EVENT LOOKED{.WORD = "look",
                       .COMPARISONS = 1,
                       .LINE = 2,
                       .SAYS = "A[{i}] = {A[i]} is not below the least A[{j}] = {A[j]}",
                       .ASKS = SCANASKS,
                       .STOPSAT = "{j}"};
constexpr SHOW LEASTSHOWS[] = {{PART::LEAST, SOURCE::I}};
constexpr EVENT LEASTFOUND{.WORD = "least",
                           .COMPARISONS = 1,
                           .LINE = 3,
                           .SAYS = "A[{i}] = {A[i]} < A[{j}] = {A[j]}: the new least",
                           .SHOWS = LEASTSHOWS,
                           .ASKS = SCANASKS,
                           .STOPSAT = "{i}"};
constexpr SHOW EXCHANGESHOWS[] = {{PART::SORTEDTO, SOURCE::I}, {PART::LEAST, SOURCE::I}};
constexpr EVENT EXCHANGED{.WORD = "exchange",
                          .MOVES = 1,
                          .WRITES = 2,
                          .LINE = 4,
                          .SAYS = "the least to A[{i}]: now A[{i}] = {A[i]}, A[{j}] = {A[j]}",
                          .SHOWS = EXCHANGESHOWS};

constexpr std::string_view CODE[] = {
    "for I = 1 to n - 1: K = I, the least so far",
    "  for J = I + 1 to n: compare A[J] with A[K]  (C + 1)",
    "    if A[J] < A[K]: K = J",
    "  if K != I: exchange A[I] and A[K]  (M + 1)",
};
constexpr const EVENT* EVENTS[] = {&ROUNDBEGUN, &TESTED, &LOOKED, &LEASTFOUND, &EXCHANGED};
constexpr PICTURE PICTURES[] = {PICTURE::SORTED, PICTURE::LEAST};

// The sort; with FULL, K and W are counted and each comparison told as well.
template <bool FULL, bool HEARD>
void SELECTIONWITH() {
    // Read once: a store into A could otherwise be taken to change it.
    const SMALLINT LAST = LENGTH;
    // Invariant: A[1]..A[I-1] holds the I - 1 least values in ascending order.
    for (SMALLINT I = 1; I <= LAST - 1; ++I) {
        SMALLINT K = I;
        TELL<HEARD>(ROUNDBEGUN, I);
        // Invariant: A[K] is the least of A[I]..A[J-1], the first of them where several are.
        for (SMALLINT J = static_cast<SMALLINT>(I + 1); J <= LAST; ++J) {
            C = C + 1;  // every comparison of the scan
            if (COMPARED<FULL, HEARD>(TESTED, A[J] < A[K], J, K)) {
                TELL<HEARD>(LEASTFOUND, J, K);
                K = J;
            } else {
                TELL<HEARD>(LOOKED, J, K);
            }
        }
        if (K != I) {
            const SMALLINT T = A[I];
            A[I] = A[K];
            A[K] = T;
            STORED<FULL>(2);
            M = M + 1;  // an exchange; a least already in its place is left, and not counted
            TELL<HEARD>(EXCHANGED, I, K);
        }
    }
}

template <bool FULL>
void SELECTIONCOUNTED() {
    if (TRACE.HEAR == nullptr) {
        SELECTIONWITH<FULL, false>();
    } else {
        SELECTIONWITH<FULL, true>();
    }
}

}  // namespace

const TEACHING SELECTIONTEXT{
    .TITLE = "Straight selection",
    .IDEA =
        "The least of the values not yet in place is found by looking at every one of them, "
        "and exchanged into the first place not yet taken; the sorted part grows by one value "
        "a round, at the cost of a whole scan each time.",
    .INVARIANT = "Before round I, A[1]..A[I-1] holds the I - 1 least values in ascending order.",
    .KCOUNTS = "every comparison of the scans, as C",
    .WCOUNTS = "two stores an exchange",
    .FASTFORM = false,
    .STEPS = CODE,
    .EVENTS = EVENTS,
    .PICTURES = PICTURES,
};

void SELECTION() {
    SELECTIONCOUNTED<false>();
}

void SELECTIONPLAIN() {
    SELECTIONCOUNTED<true>();
}

void SELECTIONHARDEST(SMALLINT* VALUES, SMALLINT COUNT) {
    // C is the same for every ordering; 2, 3, ..., COUNT, 1 makes an exchange in every round, the
    // most M can be: each round finds the least at the end and exchanges it into its place,
    // leaving the rest in the same shape one shorter.
    for (SMALLINT K = 0; K + 1 < COUNT; ++K) {
        VALUES[K] = static_cast<SMALLINT>(K + 2);
    }
    VALUES[COUNT - 1] = 1;
}

}  // namespace sortlab
