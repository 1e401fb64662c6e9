// The Hoare sort: partition around the value of the middle element, then sort both parts. The
// partition is written once for two forms, chosen by a template flag: the plain one counts into M
// and C at each step, as the method is described; the fast one into whole numbers of the call's
// own, added to M and C once its partition is done, which spares a chain of floating-point
// additions through the scans. Both make the very same steps and counts.
#include "sort/sort.h"

#include <numeric>
#include <utility>
#include <vector>

namespace sortlab {
namespace {

// The method's events. Its comparisons are told as the questions A[P] < A[Q] with the pivot held
// aside: the left scan's A[I] < X and the right scan's X < A[J], each yes where the scan goes on.
constexpr SHOW PARTITIONSHOWS[] = {{PART::LOW, SOURCE::I},
                                   {PART::HIGH, SOURCE::J},
                                   {PART::PIVOT, SOURCE::VALUE},
                                   {PART::I, SOURCE::I},
                                   {PART::J, SOURCE::J}};
constexpr EVENT PARTITIONED{.WORD = "partition",
                            .MARK = true,
                            .FRESH = true,
                            .LINE = 1,
                            .NOTE = "pivot {value}",
                            .SAYS = "partition A[{i}]..A[{j}] around the pivot {value}",
                            .SHOWS = PARTITIONSHOWS};
// The scans as the practice asks of them: where each stops, one past its last step.
constexpr std::string_view LEFTASKS = "where does the left scan from A[{I}] stop?";
constexpr std::string_view RIGHTASKS = "where does the right scan from A[{J}] stop?";
constexpr SHOW LEFTSHOWS[] = {{PART::I, SOURCE::IPLUS}};
constexpr EVENT LEFTSCAN{.WORD = "left",
                         .COMPARISONS = 1,
                         .AT = PLACES::P,
                         .LINE = 2,
                         .SAYS = "the left scan passes A[{i}] = {A[i]} < {pivot}",
                         .SHOWS = LEFTSHOWS,
                         .ASKS = LEFTASKS,
                         .STOPS = "{i+1}"};
constexpr SHOW RIGHTSHOWS[] = {{PART::J, SOURCE::IMINUS}};
constexpr EVENT RIGHTSCAN{.WORD = "right",
                          .COMPARISONS = 1,
                          .AT = PLACES::P,
                          .LINE = 3,
                          .SAYS = "the right scan passes A[{i}] = {A[i]} > {pivot}",
                          .SHOWS = RIGHTSHOWS,
                          .ASKS = RIGHTASKS,
                          .STOPS = "{i-1}"};
constexpr SHOW SWAPSHOWS[] = {{PART::I, SOURCE::IPLUS}, {PART::J, SOURCE::JMINUS}};
constexpr EVENT SWAPPED{.WORD = "swap",
                        .MOVES = 1,
                        .WRITES = 2,
                        .LINE = 4,
                        .SAYS = "exchanged, now A[{i}] = {A[i]}, A[{j}] = {A[j]}",
                        .SHOWS = SWAPSHOWS};
constexpr EVENT LEFTTEST{.WORD = "compare",
                         .COMPARED = 1,
                         .LINE = 2,
                         .NOTE = "{first} < {second}: {answer}",
                         .SAYS = "compared A[{i}] = {first} < {second}: yes, the left scan goes on",
                         .SAYSNO = "compared A[{i}] = {first} < {second}: no, the left scan stops",
                         .HELDAT = 2,
                         .DECIDES = "left",
                         .ASKS = LEFTASKS,
                         .STOPS = "{i}"};
constexpr EVENT RIGHTTEST{
    .WORD = "compare",
    .COMPARED = 1,
    .LINE = 3,
    .NOTE = "{first} < {second}: {answer}",
    .SAYS = "compared {first} < A[{j}] = {second}: yes, the right scan goes on",
    .SAYSNO = "compared {first} < A[{j}] = {second}: no, the right scan stops",
    .HELDAT = 1,
    .DECIDES = "right",
    .ASKS = RIGHTASKS,
    .STOPS = "{j}"};

constexpr std::string_view CODE[] = {
    "partition A[L]..A[R] around X = A[(L+R)/2]: I = L, J = R",
    "  while A[I] < X: I = I + 1  (C + 1)",
    "  while X < A[J]: J = J - 1  (C + 1)",
    "  if I <= J: exchange A[I] and A[J], then I = I + 1, J = J - 1  (M + 1)",
    "  repeat while I <= J",
    "sort A[L]..A[J] and A[I]..A[R] the same way",
};
constexpr const EVENT* EVENTS[] = {&PARTITIONED, &LEFTSCAN, &RIGHTSCAN,
                                   &SWAPPED,     &LEFTTEST, &RIGHTTEST};
constexpr PICTURE PICTURES[] = {PICTURE::STRETCH};

// Partitions A[L]..A[R] around X, leaving I and J where the scans crossed, and adds to MOVES and
// COMPARISONS, and to KK and WW when FULL.
template <bool FULL, bool HEARD, typename TALLY>
[[gnu::always_inline]] inline void PARTITION(SMALLINT X, SMALLINT& I, SMALLINT& J, TALLY& MOVES,
                                             TALLY& COMPARISONS) {
    do {
        // Invariant: A[L..I-1] <= X <= A[J+1..R]. Both scans stop at a value equal to X, so
        // neither can run past the stretch, and runs of equal values are split in the middle.
        while (COMPARED<FULL, HEARD>(LEFTTEST, A[I] < X, I, 0, X)) {
            ++I;
            COMPARISONS +=
                1;  // a step of the left scan; the comparison that stops it is not counted
            TELL<HEARD>(LEFTSCAN, I - 1);
        }
        while (COMPARED<FULL, HEARD>(RIGHTTEST, A[J] > X, 0, J, X)) {  // told as X < A[J]
            --J;
            COMPARISONS +=
                1;  // a step of the right scan; the comparison that stops it is not counted
            TELL<HEARD>(RIGHTSCAN, J + 1);
        }
        if (I <= J) {
            const SMALLINT Y = A[I];
            A[I] = A[J];
            A[J] = Y;
            STORED<FULL>(2);
            ++I;
            --J;
            MOVES += 1;  // every exchange, of equal values and of an element with itself included
            TELL<HEARD>(SWAPPED, I - 1, J + 1);
        }
    } while (I <= J);
}

template <bool FAST, bool HEARD>
void HOARWITH(SMALLINT L, SMALLINT R) {
    SMALLINT I = L;
    SMALLINT J = R;
    const SMALLINT X = A[(L + R) / 2];
    TELL<HEARD>(PARTITIONED, L, R, X);
    if constexpr (FAST) {
        int MOVES = 0;
        int COMPARISONS = 0;
        PARTITION<false, HEARD>(X, I, J, MOVES, COMPARISONS);
        M += MOVES;
        C += COMPARISONS;
    } else {
        PARTITION<true, HEARD>(X, I, J, M, C);
    }
    // Now A[L..J] <= X <= A[I..R], and each part is strictly shorter than L..R.
    if (L < J) {
        HOARWITH<FAST, HEARD>(L, J);
    }
    if (I < R) {
        HOARWITH<FAST, HEARD>(I, R);
    }
}

template <bool FAST>
void HOARFORM(SMALLINT L, SMALLINT R) {
    if (TRACE.HEAR == nullptr) {
        HOARWITH<FAST, false>(L, R);
    } else {
        HOARWITH<FAST, true>(L, R);
    }
}

}  // namespace

const TEACHING HOARTEXT{
    .TITLE = "The Hoare sort",
    .IDEA =
        "A value from the middle, the pivot, splits the stretch: smaller values to the left, "
        "larger to the right; then each part is sorted the same way.",
    .INVARIANT = "A[L]..A[I-1] <= X <= A[J+1]..A[R] while the scans go on.",
    .KCOUNTS = "every comparison of a scan with the pivot, the one that stops it too",
    .WCOUNTS = "two stores an exchange",
    .HELDNAME = "the pivot",
    .FASTFORM = true,
    .STEPS = CODE,
    .EVENTS = EVENTS,
    .PICTURES = PICTURES,
};

void HOAR(SMALLINT L, SMALLINT R) {
    HOARFORM<true>(L, R);
}

void HOARPLAIN(SMALLINT L, SMALLINT R) {
    HOARFORM<false>(L, R);
}

void HOARWHOLE() {
    HOAR(1, LENGTH);
}

void HOARWHOLEPLAIN() {
    HOARPLAIN(1, LENGTH);
}

void HOARHARDEST(SMALLINT* VALUES, SMALLINT COUNT) {
    // The sort is followed on the positions of the values, which are given their values as it
    // goes: the stretch L..COUNT (the stretch L+1..COUNT comes next) takes as its pivot the
    // element at its middle, which is given the least value left, L; the partition then exchanges
    // it with the element at L, and with all others larger no other exchange is made. ORIGIN[K] is
    // where the element now at K stood at the start, in 0..COUNT-1.
    std::vector<SMALLINT> ORIGIN(static_cast<std::size_t>(COUNT) + 1);
    std::iota(ORIGIN.begin(), ORIGIN.end(), SMALLINT{-1});
    for (SMALLINT L = 1; L < COUNT; ++L) {
        const auto MIDDLE = static_cast<std::size_t>((L + COUNT) / 2);
        VALUES[ORIGIN[MIDDLE]] = L;
        std::swap(ORIGIN[static_cast<std::size_t>(L)], ORIGIN[MIDDLE]);
    }
    VALUES[ORIGIN[static_cast<std::size_t>(COUNT)]] = COUNT;
}

}  // namespace sortlab
