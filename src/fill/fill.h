// The fill menu and the three ways of filling the work array.
#pragma once

#include <random>

#include "array/state.h"

namespace sortlab {

// The fill menu's answers.
inline constexpr SMALLINT RANDOMFILL = 1;  // values drawn from 0..N-1
inline constexpr SMALLINT ASCENDING = 2;   // 1..N
inline constexpr SMALLINT DESCENDING = 3;  // N..1

inline std::mt19937 RNG;  // generator of the random fill, seeded once at start-up

SMALLINT DRAW();  // the next value of the random fill, 0..N-1
// The fill screen: fills, lists and sums A; false when the session is over.
bool FILL(SMALLINT HOW);
bool FILLMENU();  // the fill menu; false when the session is over

}  // namespace sortlab
