// The fill menu and the three ways of filling the work array.
#pragma once

#include <cstdint>
#include <random>

#include "array/state.h"

namespace sortlab {

// The fill menu's answers.
inline constexpr SMALLINT RANDOMFILL = 1;  // values drawn from 0..N-1
inline constexpr SMALLINT ASCENDING = 2;   // 1..N
inline constexpr SMALLINT DESCENDING = 3;  // N..1

// The standard MT19937, parameter for parameter, on 32-bit words: the same numbers as
// std::mt19937, whose words are 64 bits wide on many systems and which is three times slower here.
using MT19937 =
    std::mersenne_twister_engine<std::uint32_t, 32, 624, 397, 31, 0x9908b0df, 11, 0xffffffff, 7,
                                 0x9d2c5680, 15, 0xefc60000, 18, 1812433253>;
inline MT19937 RNG;  // generator of the random fill, seeded once at start-up

SMALLINT DRAW();  // the next value of the random fill, 0..N-1
// The fill screen: fills, lists and sums A; false when the session is over.
bool FILL(SMALLINT HOW);
bool FILLMENU();  // the fill menu; false when the session is over

}  // namespace sortlab
