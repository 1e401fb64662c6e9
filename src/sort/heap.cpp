// The heap sort: the values as a max-heap of nodes 0..LENGTH-1, node K kept in A[K + 1], whose
// root is moved again and again to the end of the part not yet sorted.
#include "sort/sort.h"

namespace sortlab {
namespace {

SMALLINT& NODE(int K) {
    return A[K + 1];
}

// Compiled into the heap sort's loops. It counts into whole numbers of its caller's, which are
// added to M and C once the sort is done, as the other methods count.
template <bool HEARD>
[[gnu::always_inline]] inline void DOWNHEAPWITH(SMALLINT INDEX, SMALLINT COUNT, SMALLINT CURRENT,
                                                int& MOVES, int& COMPARISONS) {
    TELL<HEARD>(STEP::SIFT, INDEX + 1, COUNT, CURRENT);
    // INDEX is a hole whose value CURRENT is being placed. Invariant: every node of the heap
    // below the hole that is not on its path down is no larger than its parent, and every value
    // moved up so far is no smaller than CURRENT.
    while (INDEX < COUNT / 2) {  // INDEX has at least one child
        SMALLINT CHILD = static_cast<SMALLINT>((INDEX + 1) * 2 - 1);
        if (CHILD < COUNT - 1) {  // a right child too
            // The larger child is chosen by adding, not by a branch the processor would often
            // guess wrong.
            const bool RIGHT = NODE(CHILD) < NODE(CHILD + 1);
            CHILD = static_cast<SMALLINT>(CHILD + RIGHT);
            COMPARISONS += RIGHT;  // the right child taken; keeping the left one is not counted
            if (RIGHT) {
                TELL<HEARD>(STEP::RIGHTCHILD, CHILD + 1);
            }
        }
        if (CURRENT >= NODE(CHILD)) {
            ++COMPARISONS;  // CURRENT fits in the hole
            TELL<HEARD>(STEP::FITS, CHILD + 1, 0, CURRENT);
            break;
        }
        NODE(INDEX) = NODE(CHILD);
        ++MOVES;  // a child moved up; the final store of CURRENT is not counted
        TELL<HEARD>(STEP::MOVE, INDEX + 1, CHILD + 1);
        INDEX = CHILD;
    }
    NODE(INDEX) = CURRENT;
    TELL<HEARD>(STEP::PLACE, INDEX + 1, 0, CURRENT);
}

template <bool HEARD>
void PYRAMIDWITH() {
    // Read once: a store into A could otherwise be taken to change it.
    const SMALLINT COUNT = LENGTH;
    int MOVES = 0;
    int COMPARISONS = 0;
    TELL<HEARD>(STEP::BUILD, COUNT / 2);
    for (SMALLINT I = static_cast<SMALLINT>(COUNT / 2 - 1); I >= 0; --I) {
        DOWNHEAPWITH<HEARD>(I, COUNT, NODE(I), MOVES, COMPARISONS);
    }
    // Invariant: nodes 0..I form a heap, and nodes I+1..COUNT-1 hold the largest values in order.
    for (SMALLINT I = static_cast<SMALLINT>(COUNT - 1); I >= 1; --I) {
        const SMALLINT CURRENT = NODE(I);
        NODE(I) = NODE(0);  // the largest remaining value to the end; this store is not counted
        TELL<HEARD>(STEP::ROOT, I + 1, 1);
        DOWNHEAPWITH<HEARD>(0, I, CURRENT, MOVES, COMPARISONS);
    }
    M += MOVES;
    C += COMPARISONS;
}

}  // namespace

void DOWNHEAP(SMALLINT INDEX, SMALLINT COUNT, SMALLINT CURRENT) {
    int MOVES = 0;
    int COMPARISONS = 0;
    if (TRACE == nullptr) {
        DOWNHEAPWITH<false>(INDEX, COUNT, CURRENT, MOVES, COMPARISONS);
    } else {
        DOWNHEAPWITH<true>(INDEX, COUNT, CURRENT, MOVES, COMPARISONS);
    }
    M += MOVES;
    C += COMPARISONS;
}

void PYRAMID() {
    if (TRACE == nullptr) {
        PYRAMIDWITH<false>();
    } else {
        PYRAMIDWITH<true>();
    }
}

}  // namespace sortlab
