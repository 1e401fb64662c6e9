// What a method's row says of it beyond its procedures: the events it tells, each with what it
// counts and writes, its place in the method's steps, its note and its sentence, and what it
// changes in the method's pictures; and the method's teaching text. Every program, page and test
// reads a method from these rows, so a method is described in its own source file and nowhere else.
#pragma once

#include <span>
#include <string_view>

#include "types.h"

namespace sortlab {

// Where an event's positions i and j come from, its P and Q as told.
enum class PLACES : unsigned char {
    PQ,         // i = P, j = Q (0: none)
    P,          // i = P, no j
    FIRSTPAIR,  // i = 1, j = 1 + P: the first pair of a chain with the gap P
    FIRSTTOP,   // i = 1, j = P
    PAIRTOP,    // i = P - 1, j = P: a left child and the right one
    PARENT,     // i = P halved (rounded down), j = P: a hole and its child
};

// The parts of a method's pictures, which its events set as they happen. Each picture that a
// page or the player draws is made of some of them (PICTURE below).
enum class PART : unsigned char {
    GAP,         // the gap of a chain: positions 1, 1 + GAP, 1 + 2 GAP, ...
    HEAP,        // the last position of the heap A[1]..A[HEAP]
    PATH,        // the positions a sift has passed, in order
    LOW,         // the stretch A[LOW]..A[HIGH]
    HIGH,        //
    PIVOT,       // the value the stretch is partitioned around
    I,           // the scans' positions
    J,           //
    SORTEDFROM,  // the sorted part A[SORTEDFROM]..A[SORTEDTO]
    SORTEDTO,    //
    HELD,        // a value held aside while the method works
    LEAST,       // the position of the least value found so far
};
inline constexpr int PARTS = 12;

// What a part is set to: the event's i or j (a position, or on the path one more position), one
// more or less than them, j - i, the event's value, 1, the array's last position (its length),
// the part's own value and one more or less, or nothing.
enum class SOURCE : unsigned char {
    I,
    J,
    IPLUS,
    IMINUS,
    JPLUS,
    JMINUS,
    SPAN,
    VALUE,
    ONE,
    END,
    GROWN,
    SHRUNK,
    NONE,
};

struct SHOW {
    PART WHAT;
    SOURCE FROM;
};

// The pictures a method is drawn with, from the parts its events set.
enum class PICTURE : unsigned char {
    CHAIN,    // the gap chain (GAP)
    HEAP,     // the heap with its boundary and the sifted path (HEAP, PATH)
    STRETCH,  // the stretch with its pivot and the scans (LOW, HIGH, PIVOT, I, J)
    SORTED,   // the sorted part's boundary (SORTEDFROM, SORTEDTO)
    HELD,     // the value held aside (HELD)
    LEAST,    // the least value found so far (LEAST)
};

// The parts each picture is drawn from, a row a picture in the order above.
struct PICTUREPARTS {
    PICTURE WHAT;
    std::span<const PART> PARTS;
};
inline constexpr PART CHAINPARTS[] = {PART::GAP};
inline constexpr PART HEAPPARTS[] = {PART::HEAP, PART::PATH};
inline constexpr PART STRETCHPARTS[] = {PART::LOW, PART::HIGH, PART::PIVOT, PART::I, PART::J};
inline constexpr PART SORTEDPARTS[] = {PART::SORTEDFROM, PART::SORTEDTO};
inline constexpr PART HELDPARTS[] = {PART::HELD};
inline constexpr PART LEASTPARTS[] = {PART::LEAST};
inline constexpr PICTUREPARTS DRAWNFROM[] = {
    {PICTURE::CHAIN, CHAINPARTS},   {PICTURE::HEAP, HEAPPARTS}, {PICTURE::STRETCH, STRETCHPARTS},
    {PICTURE::SORTED, SORTEDPARTS}, {PICTURE::HELD, HELDPARTS}, {PICTURE::LEAST, LEASTPARTS},
};

// One kind of event that a method tells. Its sentence and note are templates whose fields, in
// braces, the trace, the player and the pages fill alike:
//   {i} {j}            the event's positions, and {i-1} {i+1} {j-1} {j+1}
//   {A[i]} {A[j]}      the values at them once the event is made
//   {value}            the value the event tells (a pivot, a sifted or held value), named only
//                      by an event whose note names it: the note is where a reader of the
//                      trace's text finds it
//   {first} {second}   a comparison's two values, and {answer}, "yes" or "no"
//   {n}                the array's length
//   {gap} {heap} {pivot} {held} {I} {J} {least}   the pictures' parts as they stand after it
struct EVENT {
    std::string_view WORD{};   // its name in the trace, one lower-case word
    SMALLINT MOVES = 0;        // what it adds to M
    SMALLINT COMPARISONS = 0;  // to C
    SMALLINT COMPARED = 0;     // to K, every comparison of two values: a comparison's own event
    // 0, 1 or 2, each a store that W counts: two are the exchange of A[P] and A[Q]; one is at P,
    // of A[Q] where the event tells a Q, or else of the VALUE it tells.
    SMALLINT WRITES = 0;
    PLACES AT = PLACES::PQ;
    bool MARK = false;   // a pass, a partition, a sift or the like: where the player's key p goes
    bool FRESH = false;  // its pictures start afresh: every part is cleared before its SHOWS
    SMALLINT LINE = 0;   // the step of the method's code that it tells, from 1
    std::string_view NOTE{};    // the text trace's note, where the event writes nothing
    std::string_view SAYS{};    // its sentence; a comparison's when the answer is yes
    std::string_view SAYSNO{};  // a comparison's sentence when the answer is no
    // A comparison only: which of its two values is the one held aside (0: neither, 1: the first,
    // 2: the second), and the events that follow it at once and that it decides, which tell two
    // comparisons of the same method apart where the held value does not.
    SMALLINT HELDAT = 0;
    std::string_view DECIDES{};
    std::span<const SHOW> SHOWS{};  // what it sets in the pictures, in order
    // A step of a scan or a sift, which the player's practice asks of: ASKS, the question put
    // before a run of such steps begins (the steps of one scan share it), a template of the
    // pictures' parts as they stand then and {n}; and STOPSAT, a template of the event's own fields
    // that says where the scan or the sift has stopped when the run ends with this event, empty
    // where a run never ends with it.
    std::string_view ASKS{};
    std::string_view STOPSAT{};
};

// The teaching text of a method, kept in its own source file beside its procedures.
struct TEACHING {
    std::string_view TITLE{};                   // "the Shell method"
    std::string_view IDEA{};                    // what it does and why it works
    std::string_view INVARIANT{};               // what holds while it runs
    std::string_view KCOUNTS{};                 // what K counts of it
    std::string_view WCOUNTS{};                 // what W counts of it
    std::string_view HELDNAME{};                // the value it holds aside, "the pivot", or empty
    bool FASTFORM = false;                      // whether SORT is a fast form beside the plain one
    std::span<const std::string_view> STEPS{};  // its code, a numbered line each
    std::span<const EVENT* const> EVENTS{};     // every event it tells, its comparisons' too
    std::span<const PICTURE> PICTURES{};        // what its pictures draw
};

// A method's marker in a plot, from a fixed set, apart from one another in shape.
enum class MARKER : unsigned char { CIRCLE, SQUARE, UP, DIAMOND, DOWN, PLUS, CROSS, STAR };

// What a method's counters follow in the ordering it sorts. sortlab-compare keeps, for each, how
// it counts the four counters over every ordering of 1..n without sorting each (where it can),
// the bounds that no array passes, and how its search for the hardest arrays is tuned.
enum class STRUCTURE : unsigned char {
    // Nothing known of it: every ordering visited up to 12 values and refused past them, the
    // search tuned as the first method's, no bound. Any number of methods may follow it.
    NONE,
    CHAINS,      // the chains of a gap halved down to 1: not counted, every ordering is visited
    HEAPS,       // the heaps that the build's sifts make, and the sifts of the sorting phase
    PARTITIONS,  // the patterns of the partitions around the middle element's value
    // M the inversions; C = K the same and one more for each value that a smaller one before it
    // stops; W = M + n - 1.
    INVERSIONSMINIMA,
    // M n less the cycles of the ordering, W = 2 M; C = K = n (n - 1) / 2 on every ordering.
    CYCLES,
    // M the inversions, W = 2 M; C = K the comparisons of passes one more than the largest entry
    // of the inversion table, n - 1 at most.
    INVERSIONSLARGEST,
};

}  // namespace sortlab
