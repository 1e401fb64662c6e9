// The Hoare sort: partition around the value of the middle element, then sort both parts. The
// partition is written once for two forms, chosen by a template flag: the plain one counts into M
// and C at each step, where the step is made; the fast one into whole numbers of the sort's
// own, added to M and C once the sort is done, which spares a chain of floating-point additions
// through the scans. Both make the very same steps and counts. Unheard, the fast form partitions
// by a third way beside them, whose scans have no branch on the values: the places where each
// scan stops are found for a block of values at a time, as bits of a word, and the exchanges pair
// them off.
#include "sort/sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <numeric>
#include <utility>

// The blocks' bits are found eight or sixteen values at a time where the processor has vector
// instructions for them (x86-64, WebAssembly with SIMD), elsewhere one value at a time.
#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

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
                         .STOPSAT = "{i+1}"};
constexpr SHOW RIGHTSHOWS[] = {{PART::J, SOURCE::IMINUS}};
constexpr EVENT RIGHTSCAN{.WORD = "right",
                          .COMPARISONS = 1,
                          .AT = PLACES::P,
                          .LINE = 3,
                          .SAYS = "the right scan passes A[{i}] = {A[i]} > {pivot}",
                          .SHOWS = RIGHTSHOWS,
                          .ASKS = RIGHTASKS,
                          .STOPSAT = "{i-1}"};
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
                         .STOPSAT = "{i}"};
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
    .STOPSAT = "{j}"};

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
// COMPARISONS, and to KK and WW when FULL; CYCLES counts the rounds of two scans and an exchange.
template <bool FULL, bool HEARD, typename TALLY>
[[gnu::always_inline]] inline void PARTITION(SMALLINT X, SMALLINT& I, SMALLINT& J, TALLY& MOVES,
                                             TALLY& COMPARISONS, int& CYCLES) {
    do {
        ++CYCLES;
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

// -------------------------------------------------------------------------------------------
// The partition by blocks. Where each scan stops depends on the values as they were before the
// partition: the left scan stops at each value not below X from L up, the right one at each value
// not above X from R down, and the K-th exchange is of the K-th stop of each, for as long as the
// two have not crossed, since the values between them are not yet touched.

// Bit K of the word: whether the scan stops at A[FROM + K], for K below COUNT (at most 64); the
// left scan stops at a value not below X, the right scan at a value not above it.
template <bool LEFT>
std::uint64_t STOPS(int FROM, int COUNT, SMALLINT X) {
    std::uint64_t BITS = 0;
    int K = 0;
#if defined(__SSE2__)
    const __m128i PIVOT = _mm_set1_epi16(X);
    for (; K + 16 <= COUNT; K += 16) {
        const __m128i LOW = _mm_loadu_si128(reinterpret_cast<const __m128i*>(A + FROM + K));
        const __m128i HIGH = _mm_loadu_si128(reinterpret_cast<const __m128i*>(A + FROM + K + 8));
        // Where the scan goes on, a byte each, and the stops as the bits of the rest.
        const __m128i ON =
            LEFT ? _mm_packs_epi16(_mm_cmplt_epi16(LOW, PIVOT), _mm_cmplt_epi16(HIGH, PIVOT))
                 : _mm_packs_epi16(_mm_cmpgt_epi16(LOW, PIVOT), _mm_cmpgt_epi16(HIGH, PIVOT));
        const auto STOP = static_cast<unsigned>(_mm_movemask_epi8(ON)) ^ 0xffffU;
        BITS |= static_cast<std::uint64_t>(STOP) << K;
    }
#elif defined(__wasm_simd128__)
    const v128_t PIVOT = wasm_i16x8_splat(X);
    for (; K + 8 <= COUNT; K += 8) {
        const v128_t VALUES = wasm_v128_load(A + FROM + K);
        const v128_t ON = LEFT ? wasm_i16x8_lt(VALUES, PIVOT) : wasm_i16x8_gt(VALUES, PIVOT);
        const auto STOP = static_cast<unsigned>(wasm_i16x8_bitmask(ON)) ^ 0xffU;
        BITS |= static_cast<std::uint64_t>(STOP) << K;
    }
#endif
    for (; K < COUNT; ++K) {
        const SMALLINT VALUE = A[FROM + K];
        const bool STOP = LEFT ? !(VALUE < X) : !(VALUE > X);
        BITS |= static_cast<std::uint64_t>(STOP ? 1 : 0) << K;
    }
    return BITS;
}

// The partition of A[L]..A[R] around X by blocks of 64 values, with the same exchanges and the same
// I and J at its end as PARTITION; adds to the whole numbers of its caller's as PARTITION does,
// and every comparison of two values to TESTS. A block is read as the values stand when it is
// reached: only values that the other scan has already exchanged can have changed since the
// partition began, and those lie where this scan may not pass (at or beyond the other's last
// stop), which the crossing below takes into account.
void PARTITIONBYBLOCKS(SMALLINT L, SMALLINT R, SMALLINT X, SMALLINT& I, SMALLINT& J, int& MOVES,
                       int& COMPARISONS, int& TESTS) {
    constexpr int BLOCK = 64;
    int LEFTNEXT = L;              // the first value that no left block has held
    int RIGHTNEXT = R;             // the last value that no right block has held
    int LEFTFROM = L;              // the first position of the left block
    int RIGHTFROM = R;             // the first position of the right block
    std::uint64_t LEFTSTOPS = 0;   // the stops of the left block not yet taken
    std::uint64_t RIGHTSTOPS = 0;  // the stops of the right block not yet taken
    int EXCHANGES = 0;
    int LEFTSTOP = L;  // the next stop of each scan
    int RIGHTSTOP = R;
    int LASTLEFT = L;  // the stops of the last exchange
    int LASTRIGHT = R;
    // Invariant: the first EXCHANGES stops of each scan have been exchanged pairwise, and the
    // stops of the two blocks are the next stops of each scan that lie within L..R.
    for (;;) {
        while (LEFTSTOPS == 0 && LEFTNEXT <= R) {
            const int COUNT = std::min(BLOCK, R + 1 - LEFTNEXT);
            LEFTFROM = LEFTNEXT;
            LEFTSTOPS = STOPS<true>(LEFTFROM, COUNT, X);
            LEFTNEXT += COUNT;
        }
        while (RIGHTSTOPS == 0 && RIGHTNEXT >= L) {
            const int COUNT = std::min(BLOCK, RIGHTNEXT + 1 - L);
            RIGHTFROM = RIGHTNEXT + 1 - COUNT;
            RIGHTSTOPS = STOPS<false>(RIGHTFROM, COUNT, X);
            RIGHTNEXT -= COUNT;
        }
        // The lowest stop of the left block and the highest of the right one; none beyond L..R.
        LEFTSTOP = LEFTSTOPS != 0 ? LEFTFROM + std::countr_zero(LEFTSTOPS) : R + 1;
        RIGHTSTOP = RIGHTSTOPS != 0 ? RIGHTFROM + BLOCK - 1 - std::countl_zero(RIGHTSTOPS) : L - 1;
        if (LEFTSTOP > RIGHTSTOP) {
            break;
        }
        const SMALLINT Y = A[LEFTSTOP];
        A[LEFTSTOP] = A[RIGHTSTOP];
        A[RIGHTSTOP] = Y;
        ++EXCHANGES;
        LASTLEFT = LEFTSTOP;
        LASTRIGHT = RIGHTSTOP;
        LEFTSTOPS &= LEFTSTOPS - 1;
        RIGHTSTOPS ^= std::uint64_t{1} << (RIGHTSTOP - RIGHTFROM);
    }
    // The pivot stops both scans, so there is at least one exchange. After the last one the scans
    // go on from the next places unless these have crossed; then each stops at its next stop, or
    // at the value the other scan has just exchanged, which stops it too, whichever comes first.
    const bool AGAIN = LASTRIGHT - LASTLEFT >= 2;
    I = static_cast<SMALLINT>(AGAIN ? std::min(LEFTSTOP, LASTRIGHT) : LASTLEFT + 1);
    J = static_cast<SMALLINT>(AGAIN ? std::max(RIGHTSTOP, LASTLEFT) : LASTRIGHT - 1);
    // A step of a scan for every value it passed, the exchanged ones not counted; each round of
    // the two scans ends each of them with a comparison that is not counted.
    const int STEPS = (I - L) + (R - J) - 2 * EXCHANGES;
    MOVES += EXCHANGES;
    COMPARISONS += STEPS;
    TESTS += STEPS + 2 * (EXCHANGES + (AGAIN ? 1 : 0));
}

// The fast form's counts, in whole numbers for the whole sort, added to M, C, KK and WW at its
// end: a chain of floating-point additions from one partition to the next would be as long as the
// partitions' own work. TESTS counts every comparison of two values, as KK does.
struct TALLIES {
    int MOVES = 0;
    int COMPARISONS = 0;
    int TESTS = 0;
};

template <bool FAST, bool HEARD>
void HOARWITH(SMALLINT L, SMALLINT R, TALLIES& COUNTS) {
    if constexpr (FAST && !HEARD) {
        if (R == L + 1) {
            // Two values, the pivot the first: the left scan stops at it at once, the right one
            // steps past the second if it is greater, and the one exchange, of the two or of the
            // first with itself, leaves them in order and no part to sort.
            const SMALLINT FIRST = A[L];
            const SMALLINT SECOND = A[R];
            const int STEP = FIRST < SECOND ? 1 : 0;
            A[L] = std::min(FIRST, SECOND);
            A[R] = std::max(FIRST, SECOND);
            COUNTS.MOVES += 1;
            COUNTS.COMPARISONS += STEP;
            COUNTS.TESTS += STEP + 2;
            return;
        }
    }
    SMALLINT I = L;
    SMALLINT J = R;
    const SMALLINT X = A[(L + R) / 2];
    TELL<HEARD>(PARTITIONED, L, R, X);
    // The blocks pay from stretches of about 16 values on; in shorter ones the scans' own steps
    // cost less than making the blocks.
    constexpr int BLOCKSFROM = 16;
    if constexpr (FAST) {
        if (HEARD || R - L + 1 < BLOCKSFROM) {
            const int BEFORE = COUNTS.COMPARISONS;
            int CYCLES = 0;
            PARTITION<false, HEARD>(X, I, J, COUNTS.MOVES, COUNTS.COMPARISONS, CYCLES);
            // Each round's two comparisons that stop a scan are made but not counted in C.
            COUNTS.TESTS += COUNTS.COMPARISONS - BEFORE + 2 * CYCLES;
        } else {
            PARTITIONBYBLOCKS(L, R, X, I, J, COUNTS.MOVES, COUNTS.COMPARISONS, COUNTS.TESTS);
        }
    } else {
        int CYCLES = 0;
        PARTITION<true, HEARD>(X, I, J, M, C, CYCLES);
    }
    // Now A[L..J] <= X <= A[I..R], and each part is strictly shorter than L..R.
    if (L < J) {
        HOARWITH<FAST, HEARD>(L, J, COUNTS);
    }
    if (I < R) {
        HOARWITH<FAST, HEARD>(I, R, COUNTS);
    }
}

template <bool FAST, bool HEARD>
void HOARCOUNTED(SMALLINT L, SMALLINT R) {
    TALLIES COUNTS;
    HOARWITH<FAST, HEARD>(L, R, COUNTS);
    if constexpr (FAST) {
        M += COUNTS.MOVES;
        C += COUNTS.COMPARISONS;
        // As the plain form counts them: every comparison of two values, two stores an exchange.
        KK += COUNTS.TESTS;
        WW += 2 * COUNTS.MOVES;
    }
}

template <bool FAST>
void HOARFORM(SMALLINT L, SMALLINT R) {
    if (TRACE.HEAR == nullptr) {
        HOARCOUNTED<FAST, false>(L, R);
    } else {
        HOARCOUNTED<FAST, true>(L, R);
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
    // where the element now at K stood at the start, in 0..COUNT-1. A block of the longest array's
    // size rather than one from the heap, so that sortlab, whose table names this procedure, needs
    // nothing of the C++ library at run time.
    std::array<SMALLINT, MOST + 1> ORIGIN{};
    std::iota(ORIGIN.begin(), ORIGIN.begin() + COUNT + 1, SMALLINT{-1});
    for (SMALLINT L = 1; L < COUNT; ++L) {
        const auto MIDDLE = static_cast<std::size_t>((L + COUNT) / 2);
        VALUES[ORIGIN[MIDDLE]] = L;
        std::swap(ORIGIN[static_cast<std::size_t>(L)], ORIGIN[MIDDLE]);
    }
    VALUES[ORIGIN[static_cast<std::size_t>(COUNT)]] = COUNT;
}

}  // namespace sortlab
