// The heap sort: the 200 values as a max-heap of nodes 0..N-1, node K kept in A[K + 1], whose
// root is moved again and again to the end of the part not yet sorted.
#include "sort/sort.h"

namespace sortlab {
namespace {

SMALLINT& NODE(int K) {
    return A[K + 1];
}

}  // namespace

void DOWNHEAP(SMALLINT INDEX, SMALLINT COUNT, SMALLINT CURRENT) {
    // INDEX is a hole whose value CURRENT is being placed. Invariant: every node of the heap
    // below the hole that is not on its path down is no larger than its parent, and every value
    // moved up so far is no smaller than CURRENT.
    while (INDEX < COUNT / 2) {  // INDEX has at least one child
        SMALLINT CHILD = static_cast<SMALLINT>((INDEX + 1) * 2 - 1);
        if (CHILD < COUNT - 1 && NODE(CHILD) < NODE(CHILD + 1)) {
            ++CHILD;
            C += 1;  // the right child taken; keeping the left one is not counted
        }
        if (CURRENT >= NODE(CHILD)) {
            C += 1;  // CURRENT fits in the hole
            break;
        }
        NODE(INDEX) = NODE(CHILD);
        INDEX = CHILD;
        M += 1;  // a child moved up; the final store of CURRENT is not counted
    }
    NODE(INDEX) = CURRENT;
}

void PYRAMID() {
    for (SMALLINT I = N / 2 - 1; I >= 0; --I) {
        DOWNHEAP(I, N, NODE(I));
    }
    // Invariant: nodes 0..I form a heap, and nodes I+1..N-1 hold the largest values in order.
    for (SMALLINT I = N - 1; I >= 1; --I) {
        const SMALLINT CURRENT = NODE(I);
        NODE(I) = NODE(0);  // the largest remaining value to the end; this store is not counted
        DOWNHEAP(0, I, CURRENT);
    }
}

}  // namespace sortlab
