// The heap sort: the values as a max-heap of nodes 0..LENGTH-1, node K kept in A[K + 1], whose
// root is moved again and again to the end of the part not yet sorted. One sift, SIFT, serves both
// forms, its template flag FAST choosing at the one step where they differ: the plain form takes
// the larger child by a test and counts into M and C, the fast form takes it by adding, without a
// branch, and counts into whole numbers of its caller's. Unheard, in heaps of 32 nodes and more,
// the fast form sifts by a third way, SIFTALONG, without a branch on the values: along the whole
// path of larger children first, then where the value fits is counted off the path. SIFTALONG
// stands beside SIFT as pdqsort keeps partition_right_branchless beside partition_right, a
// template flag choosing which one runs. All make the very same moves and counts.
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
                     .STOPSAT = "{i}"};
constexpr EVENT MOVEDUP{.WORD = "move",
                        .MOVES = 1,
                        .WRITES = 1,
                        .LINE = 5,
                        .SAYS = "the child A[{j}] moved up, now A[{i}] = {A[i]}",
                        .SHOWS = PATHSHOWS,
                        .ASKS = SIFTASKS,
                        .STOPSAT = "{j}"};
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
// COMPARISONS: M and C themselves in the plain form, whole numbers of the caller's in the fast one,
// which also adds every comparison of two values to TESTS (the plain form counts them in KK).
template <bool FAST, bool HEARD, typename TALLY>
[[gnu::always_inline]] inline void SIFT(SMALLINT INDEX, SMALLINT COUNT, SMALLINT CURRENT,
                                        TALLY& MOVES, TALLY& COMPARISONS, int& TESTS) {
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
                TESTS += 1;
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
        if constexpr (FAST) {
            TESTS += 1;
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

// WHEN0 when TAKE is 0, WHEN1 when it is 1: picked by arithmetic, which the compiler keeps free of
// branches, where a choice written with ?: may become a branch.
SMALLINT PICK(int TAKE, SMALLINT WHEN0, SMALLINT WHEN1) {
    return static_cast<SMALLINT>(WHEN0 ^ ((WHEN0 ^ WHEN1) & -TAKE));
}

// The same sift without a branch on the values, for new arrays, where whether a value fits is a
// branch that the processor guesses wrong at about every sift. The path of larger children from
// INDEX down to a leaf does not depend on CURRENT, so it is taken whole first, two levels at a time
// where all four grandchildren are in the heap (their loads wait for nothing but the node). Along
// the path the values never grow, so CURRENT fits below as many of them as are greater than it:
// those move up one level each, and CURRENT goes where the last of them was. Adds the sift's moves
// and counts to the whole numbers of its caller's, as SIFT does.
[[gnu::always_inline]] inline void SIFTALONG(SMALLINT INDEX, SMALLINT COUNT, SMALLINT CURRENT,
                                             int& MOVES, int& COMPARISONS, int& TESTS) {
    constexpr int DEEPEST = 16;  // levels of a heap of MOST nodes, and more
    int PLACE[DEEPEST + 1];      // PLACE[0] is INDEX; PLACE[K] the node of level K of the path
    SMALLINT VALUE[DEEPEST];     // VALUE[K] the value at PLACE[K + 1] before the sift
    int RIGHTS[DEEPEST + 1];     // RIGHTS[K]: right children taken on the levels before level K
    int LEVELS = 0;
    int TAKEN = 0;  // right children taken so far
    int NODEAT = INDEX;
    PLACE[0] = INDEX;
    RIGHTS[0] = 0;
    // Invariant: PLACE[0..LEVELS] is the path so far, down to NODEAT, each the larger child of
    // the one before, the right one only where it is larger.
    while (4 * NODEAT + 6 < COUNT) {  // the node's four grandchildren are in the heap
        const SMALLINT* const CHILDREN = &NODE(2 * NODEAT + 1);
        const SMALLINT* const GRANDCHILDREN = &NODE(4 * NODEAT + 3);
        const SMALLINT NEAR[6] = {CHILDREN[0],      CHILDREN[1],      GRANDCHILDREN[0],
                                  GRANDCHILDREN[1], GRANDCHILDREN[2], GRANDCHILDREN[3]};
        const int FIRST = NEAR[0] < NEAR[1] ? 1 : 0;
        const SMALLINT CHILD = PICK(FIRST, NEAR[0], NEAR[1]);
        const SMALLINT LEFTOF = PICK(FIRST, NEAR[2], NEAR[4]);  // the taken child's two children
        const SMALLINT RIGHTOF = PICK(FIRST, NEAR[3], NEAR[5]);
        const int SECOND = LEFTOF < RIGHTOF ? 1 : 0;
        const SMALLINT GRANDCHILD = PICK(SECOND, LEFTOF, RIGHTOF);
        const int CHILDAT = 2 * NODEAT + 1 + FIRST;
        const int GRANDCHILDAT = 2 * CHILDAT + 1 + SECOND;
        TAKEN += FIRST;
        VALUE[LEVELS] = CHILD;
        ++LEVELS;
        PLACE[LEVELS] = CHILDAT;
        RIGHTS[LEVELS] = TAKEN;
        TAKEN += SECOND;
        VALUE[LEVELS] = GRANDCHILD;
        ++LEVELS;
        PLACE[LEVELS] = GRANDCHILDAT;
        RIGHTS[LEVELS] = TAKEN;
        NODEAT = GRANDCHILDAT;
    }
    bool ONECHILD = false;  // the path's last level had a left child only
    while (NODEAT < COUNT / 2) {
        int CHILDAT = 2 * NODEAT + 1;
        int RIGHT = 0;
        if (CHILDAT < COUNT - 1) {
            RIGHT = NODE(CHILDAT) < NODE(CHILDAT + 1) ? 1 : 0;
        } else {
            ONECHILD = true;
        }
        CHILDAT += RIGHT;
        TAKEN += RIGHT;
        VALUE[LEVELS] = NODE(CHILDAT);
        ++LEVELS;
        PLACE[LEVELS] = CHILDAT;
        RIGHTS[LEVELS] = TAKEN;
        NODEAT = CHILDAT;
    }
    int RISING = 0;  // the values of the path greater than CURRENT: the first RISING of them
    for (int K = 0; K < LEVELS; ++K) {
        RISING += VALUE[K] > CURRENT ? 1 : 0;
    }
    // The levels SIFT goes through: one for each value moved up, and the one where CURRENT fits,
    // unless it goes to the leaf. Each makes the fitting test, and the test of the right child
    // where there is one; a right child taken and CURRENT fitting are counted in C.
    const int FITTING = RISING < LEVELS ? 1 : 0;
    const int THROUGH = RISING + FITTING;
    MOVES += RISING;
    COMPARISONS += RIGHTS[THROUGH] + FITTING;
    TESTS += 2 * THROUGH - (ONECHILD && THROUGH == LEVELS ? 1 : 0);
    for (int K = 0; K < RISING; ++K) {
        NODE(PLACE[K]) = VALUE[K];
    }
    NODE(PLACE[RISING]) = CURRENT;
}

template <bool FAST, bool HEARD>
void PYRAMIDWITH() {
    // Read once: a store into A could otherwise be taken to change it.
    const SMALLINT COUNT = LENGTH;
    // The fast form counts into whole numbers, added to M and C once the sort is done; the plain
    // one into M and C themselves.
    int MOVES = 0;
    int COMPARISONS = 0;
    int TESTS = 0;
    const auto SIFTDOWN = [&](SMALLINT INDEX, SMALLINT NODES, SMALLINT CURRENT) {
        // The path pays from heaps of about 32 nodes on; in smaller ones a sift is so short that
        // its own bookkeeping costs more than the branch it spares.
        constexpr SMALLINT ALONGFROM = 32;
        if constexpr (FAST && !HEARD) {
            if (NODES >= ALONGFROM) {
                SIFTALONG(INDEX, NODES, CURRENT, MOVES, COMPARISONS, TESTS);
            } else {
                SIFT<true, false>(INDEX, NODES, CURRENT, MOVES, COMPARISONS, TESTS);
            }
        } else if constexpr (FAST) {
            SIFT<true, HEARD>(INDEX, NODES, CURRENT, MOVES, COMPARISONS, TESTS);
        } else {
            SIFT<false, HEARD>(INDEX, NODES, CURRENT, M, C, TESTS);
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
    if constexpr (FAST) {
        // As the plain form counts them: every comparison of two values, and every store, which
        // is each move, the end of each sift and each root moved.
        KK += TESTS;
        const int SIFTS = COUNT / 2 + COUNT - 1;  // the build's and the sort's, whole
        WW += MOVES + SIFTS + COUNT - 1;
    }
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
    int TESTS = 0;  // the plain form counts its comparisons of values in KK itself
    if (TRACE.HEAR == nullptr) {
        SIFT<false, false>(INDEX, COUNT, CURRENT, M, C, TESTS);
    } else {
        SIFT<false, true>(INDEX, COUNT, CURRENT, M, C, TESTS);
    }
}

void PYRAMID() {
    PYRAMIDFORM<true>();
}

void PYRAMIDPLAIN() {
    PYRAMIDFORM<false>();
}

}  // namespace sortlab
