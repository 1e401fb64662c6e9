// The heap sort: the values as a max-heap of nodes 0..LENGTH-1, node K kept in A[K + 1], whose
// root is moved again and again to the end of the part not yet sorted. One sift serves both forms,
// and its template flag FAST chooses at the one step where they differ: the plain form takes the
// larger child by a test and counts into M and C (and every comparison and store into KK and WW),
// the fast form takes it by adding, without a branch, and counts into whole numbers of its
// caller's; both make the very same moves and counts. pdqsort instead keeps two whole partitions
// side by side, partition_right and partition_right_branchless, and a template flag chooses which
// one runs; a sift is short enough to keep as one.
#include "sort/sort.h"

namespace sortlab {
namespace {

SMALLINT& NODE(int K) {
    return A[K + 1];
}

// Places CURRENT into the heap of COUNT nodes from node INDEX down, adding to MOVES and
// COMPARISONS: M and C themselves in the plain form, whole numbers of the caller's in the fast one.
template <bool FAST, bool HEARD, typename TALLY>
[[gnu::always_inline]] inline void SIFT(SMALLINT INDEX, SMALLINT COUNT, SMALLINT CURRENT,
                                        TALLY& MOVES, TALLY& COMPARISONS) {
    TELL<HEARD>(STEP::SIFT, INDEX + 1, COUNT, CURRENT);
    // INDEX is a hole whose value CURRENT is being placed. Invariant: every node of the heap
    // below the hole that is not on its path down is no larger than its parent, and every value
    // moved up so far is no smaller than CURRENT.
    while (INDEX < COUNT / 2) {  // INDEX has at least one child
        SMALLINT CHILD = static_cast<SMALLINT>((INDEX + 1) * 2 - 1);  // the left child
        if (CHILD < COUNT - 1) {  // a right child too: the value test is made only then
            if constexpr (FAST) {
                // The larger child chosen by adding, not by a branch the processor would often
                // guess wrong.
                const bool RIGHT = NODE(CHILD) < NODE(CHILD + 1);
                CHILD = static_cast<SMALLINT>(CHILD + RIGHT);
                COMPARISONS += RIGHT;
                if (RIGHT) {
                    TELL<HEARD>(STEP::RIGHTCHILD, CHILD + 1);
                }
            } else if (COMPARED<true, HEARD>(NODE(CHILD) < NODE(CHILD + 1), CHILD + 1, CHILD + 2)) {
                CHILD = static_cast<SMALLINT>(CHILD + 1);
                COMPARISONS += 1;  // the right child taken; keeping the left one is not counted
                TELL<HEARD>(STEP::RIGHTCHILD, CHILD + 1);
            }
        }
        // Told as CURRENT < A[CHILD + 1], the question whose answer yes moves the child up.
        if (COMPARED<!FAST, HEARD>(CURRENT >= NODE(CHILD), 0, CHILD + 1, CURRENT)) {
            COMPARISONS += 1;  // CURRENT fits in the hole
            TELL<HEARD>(STEP::FITS, CHILD + 1, 0, CURRENT);
            break;
        }
        NODE(INDEX) = NODE(CHILD);
        STORED<!FAST>(1);
        MOVES += 1;  // a child moved up; the final store of CURRENT is not counted
        TELL<HEARD>(STEP::MOVE, INDEX + 1, CHILD + 1);
        INDEX = CHILD;
    }
    NODE(INDEX) = CURRENT;
    STORED<!FAST>(1);  // stored even where it already was
    TELL<HEARD>(STEP::PLACE, INDEX + 1, 0, CURRENT);
}

template <bool FAST, bool HEARD>
void PYRAMIDWITH() {
    // Read once: a store into A could otherwise be taken to change it.
    const SMALLINT COUNT = LENGTH;
    // The fast form counts into whole numbers, added to M and C once the sort is done; the plain
    // one into M and C themselves.
    int MOVES = 0;
    int COMPARISONS = 0;
    const auto SIFTDOWN = [&](SMALLINT INDEX, SMALLINT NODES, SMALLINT CURRENT) {
        if constexpr (FAST) {
            SIFT<true, HEARD>(INDEX, NODES, CURRENT, MOVES, COMPARISONS);
        } else {
            SIFT<false, HEARD>(INDEX, NODES, CURRENT, M, C);
        }
    };
    TELL<HEARD>(STEP::BUILD, COUNT / 2);
    // Invariant: every subtree whose root is above I is a heap.
    for (SMALLINT I = static_cast<SMALLINT>(COUNT / 2 - 1); I >= 0; --I) {
        SIFTDOWN(I, COUNT, NODE(I));
    }
    // Invariant: nodes 0..I form a heap, and nodes I+1..COUNT-1 hold the largest values in order.
    for (SMALLINT I = static_cast<SMALLINT>(COUNT - 1); I >= 1; --I) {
        const SMALLINT CURRENT = NODE(I);
        NODE(I) = NODE(0);  // the largest remaining value to the end: a store M does not count
        STORED<!FAST>(1);
        TELL<HEARD>(STEP::ROOT, I + 1, 1);
        SIFTDOWN(0, I, CURRENT);
    }
    M += MOVES;
    C += COMPARISONS;
}

template <bool FAST>
void PYRAMIDFORM() {
    if (TRACE.HEAR == nullptr) {
        PYRAMIDWITH<FAST, false>();
    } else {
        PYRAMIDWITH<FAST, true>();
    }
}

}  // namespace

void DOWNHEAP(SMALLINT INDEX, SMALLINT COUNT, SMALLINT CURRENT) {
    if (TRACE.HEAR == nullptr) {
        SIFT<false, false>(INDEX, COUNT, CURRENT, M, C);
    } else {
        SIFT<false, true>(INDEX, COUNT, CURRENT, M, C);
    }
}

void PYRAMID() {
    PYRAMIDFORM<true>();
}

void PYRAMIDPLAIN() {
    PYRAMIDFORM<false>();
}

}  // namespace sortlab
