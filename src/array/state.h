// The program-wide state: the work array, the figures that every screen reads and writes, the
// generator of the random fill and the listener of the methods' steps. All of it lives for the
// whole run and is zero at start (the generator seeded); nothing is allocated while it runs. Each
// thread has a state of its own, so that a worker of sortlab-compare sorts in its own copy with
// the very procedures that sortlab calls; sortlab itself has one thread. The generator alone is
// the program's, not a thread's: the arrays are drawn from it in order, by one thread.
#pragma once

#include <cstdint>

#include "array/mt19937.h"
#include "types.h"

namespace sortlab {

inline constexpr SMALLINT N = 200;  // number of values in the work array
inline constexpr SMALLINT MOST =
    10000;  // the most values the methods sort: sortlab-compare's limit

// A step of a sorting method, told to a listener as it happens: the positions P and Q involved
// and a VALUE where the step has one. Steps that count add to M or C as said; steps that write
// into the array are told after the write.
enum class STEP : unsigned char {
    PASS,        // Shell method: a pass with the gap P begins
    CHAIN,       // Shell method: a step of the chain from P to Q = P + gap; C + 1
    EXCHANGE,    // Shell method: A[P] and A[Q] exchanged; M + 1 and C + 1
    BUILD,       // heap sort: the heap is built by sifts from position P down to position 1
    SIFT,        // heap sort: VALUE is placed into the heap of Q nodes from position P down
    RIGHTCHILD,  // heap sort: the right child at position P is taken over the left one; C + 1
    FITS,        // heap sort: VALUE fits above the child at position P, the sift stops; C + 1
    MOVE,        // heap sort: the child at Q moved up into P; M + 1
    PLACE,       // heap sort: VALUE stored at position P, the end of a sift; not counted
    ROOT,        // heap sort: the root at Q moved to P, the end of the unsorted part; not counted
    PARTITION,   // Hoare sort: A[P]..A[Q] partitioned around VALUE
    LEFTSCAN,    // Hoare sort: a step of the left scan past position P; C + 1
    RIGHTSCAN,   // Hoare sort: a step of the right scan past position P; C + 1
    SWAP,        // Hoare sort: A[P] and A[Q] exchanged; M + 1
    COMPARE,     // plain forms only: is A[P] less than A[Q]? P or Q is 0 where the value held
                 // aside, VALUE, stands instead; not counted in M or C, but in KK
};
// Who is told the steps: HEAR, called with TO, the listener's own context; nobody when HEAR is
// null.
struct LISTENER {
    void (*HEAR)(void* TO, STEP WHAT, SMALLINT P, SMALLINT Q, SMALLINT VALUE);
    void* TO;
};

inline thread_local SMALLINT A[MOST + 1];  // the work array at positions 1..N; 0 is never used
inline thread_local SMALLINT LENGTH = N;   // values the methods sort, A[1]..A[LENGTH]: N in sortlab
inline thread_local REAL CHECK;            // checksum of the last screen: A[1] + ... + A[N]
inline thread_local SMALLINT SER;          // series count of the last listing
inline thread_local REAL M;                // moves made by the last sort
inline thread_local REAL C;                // comparisons made by the last sort
inline thread_local REAL KK;               // every value comparison made by the last sort
inline thread_local REAL WW;               // every store into the array by the last sort
inline thread_local SMALLINT PV;           // values already printed on the current listing line
inline thread_local SMALLINT SEL;          // the last menu answer
inline MT19937 RNG;  // generator of the random fill: one for the program, drawn from in order
inline thread_local LISTENER TRACE;  // told every step of a method; nobody when its HEAR is null

// The state of a fresh run: every variable of this header zero (LENGTH at N), and the generator
// seeded with SEED. A variable added above is added here too, in the same order.
void RESET(std::uint32_t SEED);

}  // namespace sortlab
