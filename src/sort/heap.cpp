// The heap sort: the values as a max-heap of nodes 0..LENGTH-1, node K kept in A[K + 1], whose
// root is moved again and again to the end of the part not yet sorted.
#include "sort/sort.h"

namespace sortlab {
namespace {

SMALLINT& NODE(int K) {
    return A[K + 1];
}

}  // namespace

void DOWNHEAP(SMALLINT INDEX, SMALLINT COUNT, SMALLINT CURRENT) {
    TELL(STEP::SIFT, INDEX + 1, COUNT, CURRENT);
    // The sift counts in whole numbers and adds them to M and C at its end: the same figures, kept
    // where a listener, when there is one, cannot reach them.
    int MOVES = 0;
    int COMPARISONS = 0;
    // INDEX is a hole whose value CURRENT is being placed. Invariant: every node of the heap
    // below the hole that is not on its path down is no larger than its parent, and every value
    // moved up so far is no smaller than CURRENT.
    while (INDEX < COUNT / 2) {  // INDEX has at least one child
        SMALLINT CHILD = static_cast<SMALLINT>((INDEX + 1) * 2 - 1);
        if (CHILD < COUNT - 1 && NODE(CHILD) < NODE(CHILD + 1)) {
            ++CHILD;
            ++COMPARISONS;  // the right child taken; keeping the left one is not counted
            TELL(STEP::RIGHTCHILD, CHILD + 1);
        }
        if (CURRENT >= NODE(CHILD)) {
            ++COMPARISONS;  // CURRENT fits in the hole
            TELL(STEP::FITS, CHILD + 1, 0, CURRENT);
            break;
        }
        NODE(INDEX) = NODE(CHILD);
        ++MOVES;  // a child moved up; the final store of CURRENT is not counted
        TELL(STEP::MOVE, INDEX + 1, CHILD + 1);
        INDEX = CHILD;
    }
    NODE(INDEX) = CURRENT;
    TELL(STEP::PLACE, INDEX + 1, 0, CURRENT);
    M += MOVES;
    C += COMPARISONS;
}

void PYRAMID() {
    TELL(STEP::BUILD, LENGTH / 2);
    for (SMALLINT I = static_cast<SMALLINT>(LENGTH / 2 - 1); I >= 0; --I) {
        DOWNHEAP(I, LENGTH, NODE(I));
    }
    // Invariant: nodes 0..I form a heap, and nodes I+1..LENGTH-1 hold the largest values in order.
    for (SMALLINT I = static_cast<SMALLINT>(LENGTH - 1); I >= 1; --I) {
        const SMALLINT CURRENT = NODE(I);
        NODE(I) = NODE(0);  // the largest remaining value to the end; this store is not counted
        TELL(STEP::ROOT, I + 1, 1);
        DOWNHEAP(0, I, CURRENT);
    }
}

}  // namespace sortlab
