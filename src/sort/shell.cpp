// The Shell-method sort: one exchange pass along the chain 1, 1+D, 1+2D, ... for each gap D,
// the gap halved after every pass down to 1, until no neighbours are out of order.
#include "sort/sort.h"

namespace sortlab {
namespace {

template <bool HEARD>
void SHELLWITH() {
    const SMALLINT LAST =
        LENGTH;         // read once: a store into A could otherwise be taken to change it
    SMALLINT K = LAST;  // pairs out of order after the last pass; LAST lets the first pass run
    SMALLINT D = static_cast<SMALLINT>(LAST / 2);
    while (K != 0) {
        TELL<HEARD>(STEP::PASS, D);
        // A pass counts in whole numbers and adds them to M and C at its end: the same figures,
        // without a chain of floating-point additions through the hottest loop of the program.
        int MOVES = 0;
        int COMPARISONS = 0;
        SMALLINT I = 1;
        K = 0;
        while (I + D <= LAST) {
            if (A[I + D] < A[I]) {  // strictly less: equal values are never exchanged
                const SMALLINT T = A[I];
                A[I] = A[I + D];
                ++COMPARISONS;  // an exchange adds one more comparison
                A[I + D] = T;
                ++MOVES;
                TELL<HEARD>(STEP::EXCHANGE, I, I + D);
            }
            I = static_cast<SMALLINT>(I + D);  // along the chain by the whole gap
            ++COMPARISONS;                     // every step of the chain
            TELL<HEARD>(STEP::CHAIN, I - D, I);
        }
        M += MOVES;
        C += COMPARISONS;
        if (D > 1) {
            D = static_cast<SMALLINT>(D / 2);  // 100, 50, 25, 12, 6, 3, 1, then 1 for good
        }
        for (SMALLINT J = 1; J <= LAST - 1; ++J) {  // the neighbour check counts nothing
            if (A[J] > A[J + 1]) {
                ++K;
            }
        }
    }
}

}  // namespace

void SHELL() {
    if (TRACE == nullptr) {
        SHELLWITH<false>();
    } else {
        SHELLWITH<true>();
    }
}

}  // namespace sortlab
