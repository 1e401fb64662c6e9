// The Shell-method sort: one exchange pass along the chain 1, 1+D, 1+2D, ... for each gap D,
// the gap halved after every pass down to 1, until no neighbours are out of order.
#include "sort/sort.h"

namespace sortlab {
namespace {

template <bool HEARD>
void SHELLWITH() {
    // Read once: a store into A could otherwise be taken to change it.
    const SMALLINT LAST = LENGTH;
    SMALLINT K = LAST;  // pairs out of order after the last pass; LAST lets the first pass run
    SMALLINT D = static_cast<SMALLINT>(LAST / 2);
    while (K != 0) {
        TELL<HEARD>(STEP::PASS, D);
        // A pass counts in whole numbers and adds them to M and C at its end: the same figures,
        // without a chain of floating-point additions through the hottest loop of the program.
        const SMALLINT STEPS = static_cast<SMALLINT>((LAST - 1) / D);  // the chain from 1 to LAST
        int MOVES = 0;
        // The value at A[I], carried along in a register: the larger of each pair goes on with the
        // chain, so a step need not wait to read back the store of the step before.
        SMALLINT CARRIED = A[1];
        int I = 1;  // the chain's position, only an address here; it stays within 1..LAST
        // Unrolled: the loop's own counting and test would otherwise be a third of its work.
#pragma GCC unroll 8
        for (SMALLINT TAKEN = 0; TAKEN < STEPS; ++TAKEN) {
            const SMALLINT NEXT = A[I + D];
            // Strictly less: equal values are never exchanged.
            const bool EXCHANGE = NEXT < CARRIED;
            // The exchange as a choice between two values, not a branch that the processor would
            // often guess wrong; for a pair in order it stores the value already there.
            A[I] = EXCHANGE ? NEXT : CARRIED;
            CARRIED = EXCHANGE ? CARRIED : NEXT;
            MOVES += EXCHANGE;  // an exchange is a move
            if constexpr (HEARD) {
                A[I + D] = CARRIED;  // a listener sees each exchange whole
                if (EXCHANGE) {
                    TELL<HEARD>(STEP::EXCHANGE, I, I + D);
                }
            }
            I += D;  // along the chain by the whole gap
            TELL<HEARD>(STEP::CHAIN, I - D, I);
        }
        A[I] = CARRIED;                         // the end of the chain gets the value carried to it
        const int COMPARISONS = STEPS + MOVES;  // every step of the chain, and each exchange again
        M += MOVES;
        C += COMPARISONS;
        if (D > 1) {
            D = static_cast<SMALLINT>(D / 2);  // 100, 50, 25, 12, 6, 3, 1, then 1 for good
        }
        K = 0;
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
