// The fill menu and the three ways of filling the work array, each one rule for the value stored
// at a position, used alike by the fill screen, sortlab-compare and the benchmarks.
#pragma once

#include <algorithm>
#include <iterator>
#include <string_view>

#include "array/state.h"
#include "fill/inputs.h"

namespace sortlab {

// The next value of the random fill, 0..N-1: the one draw of every kind of input, BELOW, from the
// program's generator. Inline, so that it is compiled into the random fill's loop with the
// generator's refill, and the loop makes no call: PV and the listing's position stay in registers.
inline SMALLINT DRAW() {
    return BELOW(RNG, N);
}
// The random fill's rule: a draw for every position, whatever the position.
inline SMALLINT DRAWAT(SMALLINT /*I*/) {
    return DRAW();
}

// One way of filling the array: its answer in the fill menu, its line there, its name for tools,
// and the value it stores at position I when positions are filled from 1 up.
struct FILLING {
    SMALLINT ANSWER;
    std::string_view LINE;
    std::string_view NAME;
    SMALLINT (*VALUE)(SMALLINT I);
};

inline constexpr FILLING FILLINGS[] = {
    {1, "1. Slu4ayniy vibor", "random", DRAWAT},
    {2, "2. Ot 1 to n", "ascending", [](SMALLINT I) { return I; }},
    // The running value J of the descending fill, which starts at N and falls by one a store,
    // is N + 1 - I at position I.
    {3, "3. Ot n down to 1", "descending",
     [](SMALLINT I) { return static_cast<SMALLINT>(N + 1 - I); }},
};

// The fill menu's answer for the random fill, whose values are drawn from 0..N-1.
inline constexpr SMALLINT RANDOMFILL = FILLINGS[0].ANSWER;

// The filling of that answer, or nullptr when the answer names none.
constexpr const FILLING* FILLINGOF(SMALLINT ANSWER) {
    const FILLING* const FOUND =
        std::find_if(std::begin(FILLINGS), std::end(FILLINGS),
                     [ANSWER](const FILLING& HOW) { return HOW.ANSWER == ANSWER; });
    return FOUND == std::end(FILLINGS) ? nullptr : FOUND;
}
// The fill screen of HOW, one of FILLINGS: fills, lists and sums A; false when the session is over.
bool FILL(const FILLING& HOW);
bool FILLMENU();  // the fill menu; false when the session is over

}  // namespace sortlab
