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

// A kind of event that a method tells: each method declares its own, in its own source file
// (sort/rows.h says what one holds).
struct EVENT;

// Who is told the steps of a method as they happen: HEAR, called with TO, the listener's own
// context, the kind of event, the positions P and Q it involves and a VALUE where it has one (an
// event that writes into the array is told after the write); nobody when HEAR is null.
struct LISTENER {
    void (*HEAR)(void* TO, const EVENT& WHAT, SMALLINT P, SMALLINT Q, SMALLINT VALUE);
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
