// The sorting menu, the sort run around every method, and the three methods. Each method sorts
// A[1]..A[LENGTH] (A[1]..A[N] in sortlab) in place into ascending order, adding to M and C at its
// own fixed points, and tells each of its steps to TRACE when somebody listens.
#pragma once

#include <algorithm>
#include <iterator>
#include <string_view>

#include "array/state.h"

namespace sortlab {

// Tells the listener the step just made. Each method is compiled twice from one text: plain, as
// it runs when nobody listens, where TELL<false> is nothing at all and the method is exactly as
// fast as without a listener; and heard, where TELL<true> calls TRACE. The method's entry picks
// one of the two once, by whether TRACE is set.
template <bool HEARD>
inline void TELL(STEP WHAT, int P, int Q = 0, int VALUE = 0) {
    if constexpr (HEARD) {
        TRACE(WHAT, static_cast<SMALLINT>(P), static_cast<SMALLINT>(Q),
              static_cast<SMALLINT>(VALUE));
    }
}

void SHELL();                                                     // the Shell-method sort
void DOWNHEAP(SMALLINT INDEX, SMALLINT COUNT, SMALLINT CURRENT);  // one sift down the heap
void PYRAMID();                                                   // the heap sort built on DOWNHEAP
void HOAR(SMALLINT L, SMALLINT R);                                // the Hoare sort of A[L]..A[R]
void HOARSORT();  // HOAR(1, LENGTH): the whole array

// One sorting method: its answer in the sorting menu, its line there, its name for tools, and the
// procedure that sorts the whole array with it.
struct METHOD {
    SMALLINT ANSWER;
    std::string_view LINE;
    std::string_view NAME;
    void (*SORT)();
};

inline constexpr METHOD METHODS[] = {
    {1, "1. Metod shella", "shell", SHELL},
    {2, "2. Metod Pyramidy", "heap", PYRAMID},
    {3, "3. Metod Hoara", "hoare", HOARSORT},
};

// The sorting menu's answers.
inline constexpr SMALLINT SHELLSORT = METHODS[0].ANSWER;
inline constexpr SMALLINT HEAPSORT = METHODS[1].ANSWER;
inline constexpr SMALLINT HOARESORT = METHODS[2].ANSWER;

// The method of that answer, or nullptr when the answer names none.
constexpr const METHOD* METHODOF(SMALLINT ANSWER) {
    const METHOD* const FOUND =
        std::find_if(std::begin(METHODS), std::end(METHODS),
                     [ANSWER](const METHOD& WHICH) { return WHICH.ANSWER == ANSWER; });
    return FOUND == std::end(METHODS) ? nullptr : FOUND;
}
bool SORTRUN(const METHOD& WHICH);  // sorts with that method and shows the report; false when over
bool SORTMENU();                    // the sorting menu; false when the session is over

}  // namespace sortlab
