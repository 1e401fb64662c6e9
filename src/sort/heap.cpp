// The heap sort: the values as a max-heap of nodes 0..LENGTH-1, node K kept in A[K + 1], whose
// root is moved again and again to the end of the part not yet sorted. The sift is written once
// with a template flag, as pdqsort keeps its two partitions: plainly, as the method is described,
// counting into M and C, or in a fast form that picks the child without a branch and counts into
// whole numbers of its caller's; both make the very same moves and counts.
#include "sort/sort.h"

namespace sortlab {
namespace {

// The method's events, at positions of A (node K at K + 1). Its comparisons are told as the
// questions A[P] < A[Q]: of the two children, left first, and of the sifted value with the child,
// the value first, held aside.
constexpr SHOW BUILDSHOWS[] = {{PART::HEAP, SOURCE::END}};
constexpr EVENT BUILT{.WORD = "build",
                      .AT = PLACES::FIRSTTOP,
                      .FRESH = true,
                      .LINE = 1,
                      .NOTE = "heap of {n}",
                      .SAYS = "the heap built by sifts from A[{j}] down to A[1]",
                      .SHOWS = BUILDSHOWS};
constexpr SHOW SIFTSHOWS[] = {
    {PART::HEAP, SOURCE::J}, {PART::PATH, SOURCE::I}, {PART::HELD, SOURCE::VALUE}};
constexpr EVENT SIFTED{.WORD = "sift",
                       .MARK = true,
                       .FRESH = true,
                       .LINE = 2,
                       .NOTE = "value {value}, heap of {j}",
                       .SAYS = "sift {value} into the heap A[1]..A[{j}] from A[{i}]",
                       .SHOWS = SIFTSHOWS};
// The sift as the practice asks of it: where the value comes to rest, at the bottom of the heap
// below the last child moved up, or in the hole where it fits.
constexpr std::string_view SIFTASKS = "where does the sift of {held} stop?";
constexpr SHOW PATHSHOWS[] = {{PART::PATH, SOURCE::J}};
constexpr EVENT RIGHTCHILD{.WORD = "child",
                           .COMPARISONS = 1,
                           .AT = PLACES::PAIRTOP,
                           .LINE = 3,
                           .SAYS = "the right child A[{j}] = {A[j]} taken over A[{i}] = {A[i]}",
                           .SHOWS = PATHSHOWS,
                           .ASKS = SIFTASKS};
constexpr EVENT FITS{.WORD = "fits",
                     .COMPARISONS = 1,
                     .AT = PLACES::PARENT,
                     .LINE = 4,
                     .NOTE = "value {value}",
                     .SAYS = "{value} fits above the child A[{j}] = {A[j]}, the sift stops",
                     .SHOWS = PATHSHOWS,
                     .ASKS = SIFTASKS,
                     .STOPS = "{i}"};
constexpr EVENT MOVEDUP{.WORD = "move",
                        .MOVES = 1,
                        .WRITES = 1,
                        .LINE = 5,
                        .SAYS = "the child A[{j}] moved up, now A[{i}] = {A[i]}",
                        .SHOWS = PATHSHOWS,
                        .ASKS = SIFTASKS,
                        .STOPS = "{j}"};
constexpr SHOW PLACESHOWS[] = {{PART::HELD, SOURCE::NONE}};
constexpr EVENT PLACED{.WORD = "place",
                       .WRITES = 1,
                       .AT = PLACES::P,
                       .LINE = 6,
                       .SAYS = "{A[i]} placed in A[{i}], the end of the sift",
                       .SHOWS = PLACESHOWS};
constexpr SHOW ROOTSHOWS[] = {{PART::HEAP, SOURCE::IMINUS}};
constexpr EVENT ROOTMOVED{.WORD = "root",
                          .WRITES = 1,
                          .FRESH = true,
                          .LINE = 7,
                          .SAYS = "the root to the end of the unsorted part, now A[{i}] = {A[i]}",
                          .SHOWS = ROOTSHOWS};
constexpr EVENT CHILDTEST{
    .WORD = "compare",
    .COMPARED = 1,
    .LINE = 3,
    .NOTE = "{first} < {second}: {answer}",
    .SAYS = "compared A[{i}] = {first} < A[{j}] = {second}: yes, the right child",
    .SAYSNO = "compared A[{i}] = {first} < A[{j}] = {second}: no, the left child",
    .DECIDES = "child",
    .ASKS = SIFTASKS};
constexpr EVENT FITTEST{.WORD = "compare",
                        .COMPARED = 1,
                        .LINE = 4,
                        .NOTE = "{first} < {second}: {answer}",
                        .SAYS = "compared {first} < A[{j}] = {second}: yes, the child moves up",
                        .SAYSNO = "compared {first} < A[{j}] = {second}: no, {first} fits",
                        .HELDAT = 1,
                        .DECIDES = "move fits",
                        .ASKS = SIFTASKS};

constexpr std::string_view CODE[] = {
    "build: sift A[k] for k = n / 2 (rounded down) down to 1",
    "sift v from A[p] into the heap A[1]..A[m]: a hole at p",
    "  take the larger child (the right one: C + 1)",
    "  if v >= the child: v fits, stop  (C + 1)",
    "  else the child moves up into the hole  (M + 1)",
    "place v in the hole (not counted)",
    "for m = n down to 2: the root to A[m], sift the old A[m]",
};
constexpr const EVENT* EVENTS[] = {&BUILT,  &SIFTED,    &RIGHTCHILD, &FITS,   &MOVEDUP,
                                   &PLACED, &ROOTMOVED, &CHILDTEST,  &FITTEST};
constexpr PICTURE PICTURES[] = {PICTURE::HEAP, PICTURE::HELD};

SMALLINT& NODE(int K) {
    return A[K + 1];
}

// Places CURRENT into the heap of COUNT nodes from node INDEX down, adding to MOVES and
// COMPARISONS: M and C themselves in the plain form, whole numbers of the caller's in the fast one.
template <bool FAST, bool HEARD, typename TALLY>
[[gnu::always_inline]] inline void SIFT(SMALLINT INDEX, SMALLINT COUNT, SMALLINT CURRENT,
                                        TALLY& MOVES, TALLY& COMPARISONS) {
    TELL<HEARD>(SIFTED, INDEX + 1, COUNT, CURRENT);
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
                    TELL<HEARD>(RIGHTCHILD, CHILD + 1);
                }
            } else if (COMPARED<true, HEARD>(CHILDTEST, NODE(CHILD) < NODE(CHILD + 1), CHILD + 1,
                                             CHILD + 2)) {
                CHILD = static_cast<SMALLINT>(CHILD + 1);
                COMPARISONS += 1;  // the right child taken; keeping the left one is not counted
                TELL<HEARD>(RIGHTCHILD, CHILD + 1);
            }
        }
        // Told as CURRENT < A[CHILD + 1], the question whose answer yes moves the child up.
        if (COMPARED<!FAST, HEARD>(FITTEST, CURRENT >= NODE(CHILD), 0, CHILD + 1, CURRENT)) {
            COMPARISONS += 1;  // CURRENT fits in the hole
            TELL<HEARD>(FITS, CHILD + 1, 0, CURRENT);
            break;
        }
        NODE(INDEX) = NODE(CHILD);
        STORED<!FAST>(1);
        MOVES += 1;  // a child moved up; the final store of CURRENT is not counted
        TELL<HEARD>(MOVEDUP, INDEX + 1, CHILD + 1);
        INDEX = CHILD;
    }
    NODE(INDEX) = CURRENT;
    STORED<!FAST>(1);  // stored even where it already was
    TELL<HEARD>(PLACED, INDEX + 1, 0, CURRENT);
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
    TELL<HEARD>(BUILT, COUNT / 2);
    // Invariant: every subtree whose root is above I is a heap.
    for (SMALLINT I = static_cast<SMALLINT>(COUNT / 2 - 1); I >= 0; --I) {
        SIFTDOWN(I, COUNT, NODE(I));
    }
    // Invariant: nodes 0..I form a heap, and nodes I+1..COUNT-1 hold the largest values in order.
    for (SMALLINT I = static_cast<SMALLINT>(COUNT - 1); I >= 1; --I) {
        const SMALLINT CURRENT = NODE(I);
        NODE(I) = NODE(0);  // the largest remaining value to the end: a store M does not count
        STORED<!FAST>(1);
        TELL<HEARD>(ROOTMOVED, I + 1, 1);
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

const TEACHING PYRAMIDTEXT{
    .TITLE = "The heap sort",
    .IDEA =
        "The values form a heap, each parent no smaller than its children, so the largest is "
        "at the root; it goes to the end again and again, and the heap is mended by a sift.",
    .INVARIANT = "A[1]..A[m] is a heap, and A[m+1]..A[n] holds the largest values in order.",
    .KCOUNTS = "every comparison of two children, and of the sifted value with a child",
    .WCOUNTS = "each child moved up, each value placed at the end of a sift, each root moved",
    .HELDNAME = "the sifted value",
    .FASTFORM = true,
    .STEPS = CODE,
    .EVENTS = EVENTS,
    .PICTURES = PICTURES,
};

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
