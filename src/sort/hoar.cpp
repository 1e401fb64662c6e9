// The Hoare sort: partition around the value of the middle element, then sort both parts.
#include "sort/sort.h"

namespace sortlab {
namespace {

template <bool HEARD>
void HOARWITH(SMALLINT L, SMALLINT R) {
    SMALLINT I = L;
    SMALLINT J = R;
    const SMALLINT X = A[(L + R) / 2];
    TELL<HEARD>(STEP::PARTITION, L, R, X);
    // The partition counts in whole numbers, as the other methods do, and adds them to M and C
    // before the parts are sorted.
    int MOVES = 0;
    int COMPARISONS = 0;
    do {
        // Invariant: A[L..I-1] <= X <= A[J+1..R]. Both scans stop at a value equal to X, so
        // neither can run past the stretch, and runs of equal values are split in the middle.
        while (A[I] < X) {
            ++I;
            ++COMPARISONS;  // a step of the left scan; the comparison that stops it is not counted
            TELL<HEARD>(STEP::LEFTSCAN, I - 1);
        }
        while (A[J] > X) {
            --J;
            ++COMPARISONS;  // a step of the right scan; the comparison that stops it is not counted
            TELL<HEARD>(STEP::RIGHTSCAN, J + 1);
        }
        if (I <= J) {
            const SMALLINT Y = A[I];
            A[I] = A[J];
            A[J] = Y;
            ++I;
            --J;
            ++MOVES;  // every exchange, of equal values and of an element with itself included
            TELL<HEARD>(STEP::SWAP, I - 1, J + 1);
        }
    } while (I <= J);
    M += MOVES;
    C += COMPARISONS;
    // Now A[L..J] <= X <= A[I..R], and each part is strictly shorter than L..R.
    if (L < J) {
        HOARWITH<HEARD>(L, J);
    }
    if (I < R) {
        HOARWITH<HEARD>(I, R);
    }
}

}  // namespace

void HOAR(SMALLINT L, SMALLINT R) {
    if (TRACE == nullptr) {
        HOARWITH<false>(L, R);
    } else {
        HOARWITH<true>(L, R);
    }
}

}  // namespace sortlab
