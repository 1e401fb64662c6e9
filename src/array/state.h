// The program-wide state: the work array, the figures that every screen reads and writes, and the
// generator of the random fill. All of it lives for the whole run and is zero at start (the
// generator seeded); nothing is allocated while it runs.
#pragma once

#include <cstdint>
#include <random>

#include "types.h"

namespace sortlab {

inline constexpr SMALLINT N = 200;  // number of values in the work array

// The standard MT19937, parameter for parameter, on 32-bit words: the same numbers as
// std::mt19937, whose words are 64 bits wide on many systems and which is three times slower here.
using MT19937 =
    std::mersenne_twister_engine<std::uint32_t, 32, 624, 397, 31, 0x9908b0df, 11, 0xffffffff, 7,
                                 0x9d2c5680, 15, 0xefc60000, 18, 1812433253>;

inline SMALLINT A[N + 1];  // the work array at positions 1..N; position 0 is never used
inline REAL CHECK;         // checksum of the last screen: A[1] + ... + A[N]
inline SMALLINT SER;       // series count of the last listing
inline REAL M;             // moves made by the last sort
inline REAL C;             // comparisons made by the last sort
inline SMALLINT PV;        // values already printed on the current listing line (0..9)
inline SMALLINT SEL;       // the last menu answer
inline MT19937 RNG;        // generator of the random fill

// The state of a fresh run: every variable of this header zero, and the generator seeded with
// SEED. A variable added above is added here too, in the same order.
void RESET(std::uint32_t SEED);

}  // namespace sortlab
