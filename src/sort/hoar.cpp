// The Hoare sort: partition around the value of the middle element, then sort both parts. The
// partition is written once for two forms, chosen by a template flag: the plain one counts into M
// and C at each step, where the step is made; the fast one into whole numbers of the call's
// own, added to M and C once its partition is done, which spares a chain of floating-point
// additions through the scans. Both make the very same steps and counts.
#include "sort/sort.h"

namespace sortlab {
namespace {

// Partitions A[L]..A[R] around X, leaving I and J where the scans crossed, and adds to MOVES and
// COMPARISONS, and to KK and WW when FULL.
template <bool FULL, bool HEARD, typename TALLY>
[[gnu::always_inline]] inline void PARTITION(SMALLINT X, SMALLINT& I, SMALLINT& J, TALLY& MOVES,
                                             TALLY& COMPARISONS) {
    do {
        // Invariant: A[L..I-1] <= X <= A[J+1..R]. Both scans stop at a value equal to X, so
        // neither can run past the stretch, and runs of equal values are split in the middle.
        while (COMPARED<FULL, HEARD>(A[I] < X, I, 0, X)) {
            ++I;
            COMPARISONS +=
                1;  // a step of the left scan; the comparison that stops it is not counted
            TELL<HEARD>(STEP::LEFTSCAN, I - 1);
        }
        while (COMPARED<FULL, HEARD>(A[J] > X, 0, J, X)) {  // told as X < A[J]
            --J;
            COMPARISONS +=
                1;  // a step of the right scan; the comparison that stops it is not counted
            TELL<HEARD>(STEP::RIGHTSCAN, J + 1);
        }
        if (I <= J) {
            const SMALLINT Y = A[I];
            A[I] = A[J];
            A[J] = Y;
            STORED<FULL>(2);
            ++I;
            --J;
            MOVES += 1;  // every exchange, of equal values and of an element with itself included
            TELL<HEARD>(STEP::SWAP, I - 1, J + 1);
        }
    } while (I <= J);
}

template <bool FAST, bool HEARD>
void HOARWITH(SMALLINT L, SMALLINT R) {
    SMALLINT I = L;
    SMALLINT J = R;
    const SMALLINT X = A[(L + R) / 2];
    TELL<HEARD>(STEP::PARTITION, L, R, X);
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

void HOAR(SMALLINT L, SMALLINT R) {
    HOARFORM<true>(L, R);
}

void HOARPLAIN(SMALLINT L, SMALLINT R) {
    HOARFORM<false>(L, R);
}

}  // namespace sortlab
