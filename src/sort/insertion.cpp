// Straight insertion, the method the Shell method improves on: each value in turn, from the second
// on, is taken out and put back into the sorted part before it, every larger value there moved up
// one place to make room. It is written once, a step at a time, and a flag chooses
// whether it counts K and W as well: a form that counted in whole numbers ran no faster
// (bench/README.md).
#include "sort/sort.h"

namespace sortlab {
namespace {

// The method's events. Its one comparison is told as the question X < A[J], the value taken out
// first: yes, and A[J] moves up.
constexpr SHOW TAKESHOWS[] = {
    {PART::SORTEDFROM, SOURCE::ONE}, {PART::SORTEDTO, SOURCE::IMINUS}, {PART::HELD, SOURCE::VALUE}};
constexpr EVENT TAKEN{.WORD = "take",
                      .AT = PLACES::P,
                      .MARK = true,
                      .FRESH = true,
                      .LINE = 1,
                      .NOTE = "value {value}",
                      .SAYS = "take {value} out of A[{i}], to go into A[1]..A[{i-1}]",
                      .SHOWS = TAKESHOWS};
// The scan as the practice asks of it: where the value taken out goes, after the last value moved
// up, or after the value that stops the scan.
constexpr std::string_view SCANASKS = "where does {held} go?";
constexpr EVENT TESTED{.WORD = "compare",
                       .COMPARED = 1,
                       .LINE = 2,
                       .NOTE = "{first} < {second}: {answer}",
                       .SAYS = "compared {first} < A[{j}] = {second}: yes, A[{j}] moves up",
                       .SAYSNO = "compared {first} < A[{j}] = {second}: no, {first} goes after it",
                       .HELDAT = 1,
                       .DECIDES = "shift stop",
                       .ASKS = SCANASKS};
constexpr EVENT STOPPED{.WORD = "stop",
                        .COMPARISONS = 1,
                        .AT = PLACES::P,
                        .LINE = 3,
                        .SAYS = "A[{i}] = {A[i]} <= {held}: the place is found",
                        .ASKS = SCANASKS,
                        .STOPSAT = "{i+1}"};
constexpr EVENT SHIFTED{.WORD = "shift",
                        .MOVES = 1,
                        .COMPARISONS = 1,
                        .WRITES = 1,
                        .LINE = 4,
                        .SAYS = "A[{j}] > {held} moves up: now A[{i}] = {A[i]}",
                        .ASKS = SCANASKS,
                        .STOPSAT = "{j}"};
constexpr SHOW PUTSHOWS[] = {{PART::SORTEDTO, SOURCE::GROWN}, {PART::HELD, SOURCE::NONE}};
constexpr EVENT PUT{.WORD = "put",
                    .WRITES = 1,
                    .AT = PLACES::P,
                    .LINE = 5,
                    .SAYS = "{A[i]} put into A[{i}], the sorted part one longer",
                    .SHOWS = PUTSHOWS};

constexpr std::string_view CODE[] = {
    "for I = 2 to n: X = A[I], J = I - 1", "  while J >= 1: compare A[J] with X  (C + 1)",
    "    if A[J] <= X: leave the loop",    "    A[J+1] = A[J], J = J - 1  (M + 1)",
    "  A[J+1] = X  (not counted)",
};
constexpr const EVENT* EVENTS[] = {&TAKEN, &TESTED, &STOPPED, &SHIFTED, &PUT};
constexpr PICTURE PICTURES[] = {PICTURE::SORTED, PICTURE::HELD};

// The sort; with FULL, K and W are counted and each comparison told as well.
template <bool FULL, bool HEARD>
void INSERTIONWITH() {
    // Read once: a store into A could otherwise be taken to change it.
    const SMALLINT LAST = LENGTH;
    // Invariant: A[1]..A[I-1] holds the first I - 1 values in ascending order.
    for (SMALLINT I = 2; I <= LAST; ++I) {
        const SMALLINT X = A[I];
        SMALLINT J = static_cast<SMALLINT>(I - 1);
        TELL<HEARD>(TAKEN, I, 0, X);
        // Invariant: A[J+2]..A[I] are the values of A[J+1]..A[I-1] before, each larger than X,
        // and A[J+1] is the hole where X may go.
        while (J >= 1) {
            C = C + 1;  // every comparison of A[J] with X, the one that leaves the loop too
            if (!COMPARED<FULL, HEARD>(TESTED, X < A[J], 0, J, X)) {  // A[J] <= X
                TELL<HEARD>(STOPPED, J);
                break;
            }
            A[J + 1] = A[J];
            STORED<FULL>(1);
            M = M + 1;
            TELL<HEARD>(SHIFTED, J + 1, J);
            J = static_cast<SMALLINT>(J - 1);
        }
        A[J + 1] = X;  // not counted in M, even where it is the place X came from
        STORED<FULL>(1);
        TELL<HEARD>(PUT, J + 1, 0, X);
    }
}

template <bool FULL>
void INSERTIONCOUNTED() {
    if (TRACE.HEAR == nullptr) {
        INSERTIONWITH<FULL, false>();
    } else {
        INSERTIONWITH<FULL, true>();
    }
}

}  // namespace

const TEACHING INSERTIONTEXT{
    .TITLE = "Straight insertion",
    .IDEA =
        "The values before the one taken out are already in order; it is put back among them "
        "where it belongs, each larger one moving up a place, so the sorted part grows by one "
        "value a round.",
    .INVARIANT = "Before round I, A[1]..A[I-1] holds the first I - 1 values in ascending order.",
    .KCOUNTS = "every comparison of a value with the one taken out, as C",
    .WCOUNTS = "each value moved up, and each value put back",
    .HELDNAME = "the value taken out",
    .FASTFORM = false,
    .STEPS = CODE,
    .EVENTS = EVENTS,
    .PICTURES = PICTURES,
};

void INSERTION() {
    INSERTIONCOUNTED<false>();
}

void INSERTIONPLAIN() {
    INSERTIONCOUNTED<true>();
}

void INSERTIONHARDEST(SMALLINT* VALUES, SMALLINT COUNT) {
    // The descending order: every value taken out is less than all before it, so each round
    // compares and moves it past all of them, the most C and M that any ordering can give.
    for (SMALLINT K = 0; K < COUNT; ++K) {
        VALUES[K] = static_cast<SMALLINT>(COUNT - K);
    }
}

}  // namespace sortlab
