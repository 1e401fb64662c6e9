// The Hoare sort: partition around the value of the middle element, then sort both parts.
#include "sort/sort.h"

namespace sortlab {

void HOAR(SMALLINT L, SMALLINT R) {
    SMALLINT I = L;
    SMALLINT J = R;
    const SMALLINT X = A[(L + R) / 2];
    do {
        // Invariant: A[L..I-1] <= X <= A[J+1..R]. Both scans stop at a value equal to X, so
        // neither can run past the stretch, and runs of equal values are split in the middle.
        while (A[I] < X) {
            ++I;
            C += 1;  // a step of the left scan; the comparison that stops it is not counted
        }
        while (A[J] > X) {
            --J;
            C += 1;  // a step of the right scan; the comparison that stops it is not counted
        }
        if (I <= J) {
            const SMALLINT Y = A[I];
            A[I] = A[J];
            A[J] = Y;
            ++I;
            --J;
            M += 1;  // every exchange, of equal values and of an element with itself included
        }
    } while (I <= J);
    // Now A[L..J] <= X <= A[I..R], and each part is strictly shorter than L..R.
    if (L < J) {
        HOAR(L, J);
    }
    if (I < R) {
        HOAR(I, R);
    }
}

}  // namespace sortlab
