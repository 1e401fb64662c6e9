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
// one of the two once, by whether TRACE has a HEAR.
template <bool HEARD>
inline void TELL(STEP WHAT, int P, int Q = 0, int VALUE = 0) {
    if constexpr (HEARD) {
        TRACE.HEAR(TRACE.TO, WHAT, static_cast<SMALLINT>(P), static_cast<SMALLINT>(Q),
                   static_cast<SMALLINT>(VALUE));
    }
}

// The full counts of the plain forms: KK, every comparison of two values made, whether or not C
// counts it, and WW, every store of a value into the array. The plain forms count them step by
// step here; the fast forms work them out from their own counts at the end, so they stay as fast
// as they are. Both return or count nothing more when FULL is false. A listener hears each comparison counted as the question whether one value is
// less than the other, A[P] < A[Q], with P or Q 0 for VALUE, a value held aside: every test of
// the methods is that question (the sifted value's fitting, CURRENT >= A[Q], is its opposite),
// so a listener reads the outcome off the two values.
template <bool FULL, bool HEARD = false>
inline bool COMPARED(bool OUTCOME, int P, int Q, int VALUE = 0) {
    if constexpr (FULL) {
        KK = KK + 1;
        TELL<HEARD>(STEP::COMPARE, P, Q, VALUE);
    }
    return OUTCOME;
}
template <bool FULL>
inline void STORED(int STORES) {
    if constexpr (FULL) {
        WW = WW + STORES;
    }
}

// Each method twice: the form every program runs, fast on new arrays, and the plain form beside
// it, written as the method is described; both make the same steps and count the same M and C,
// and the same KK and WW as well.
void SHELL();                                                     // the Shell-method sort
void SHELLPLAIN();                                                // its plain form
void DOWNHEAP(SMALLINT INDEX, SMALLINT COUNT, SMALLINT CURRENT);  // one sift down the heap
void PYRAMID();                                                   // the heap sort built on DOWNHEAP
void PYRAMIDPLAIN();                                              // its plain form
void HOAR(SMALLINT L, SMALLINT R);                                // the Hoare sort of A[L]..A[R]
void HOARPLAIN(SMALLINT L, SMALLINT R);                           // its plain form
void HOARSORT();       // HOAR(1, LENGTH): the whole array
void HOARSORTPLAIN();  // HOARPLAIN(1, LENGTH)

// One sorting method: its answer in the sorting menu, its line there, its name for tools, the
// procedure that sorts the whole array with it and its plain form, a line that describes it, and
// what its two counters count.
struct METHOD {
    SMALLINT ANSWER;
    std::string_view LINE;
    std::string_view NAME;
    void (*SORT)();
    void (*PLAIN)();
    std::string_view ABOUT;
    std::string_view MCOUNTS;
    std::string_view CCOUNTS;
};

inline constexpr METHOD METHODS[] = {
    {1, "1. Metod shella", "shell", SHELL, SHELLPLAIN,
     "exchange passes along chains of a gap halved down to 1, until no neighbours are out of order",
     "exchanges", "steps of the chains, and each exchange again"},
    {2, "2. Metod Pyramidy", "heap", PYRAMID, PYRAMIDPLAIN,
     "a max-heap built by sifts, its root moved again and again to the end of the unsorted part",
     "children moved up", "right children taken, and the sifted value fitting"},
    {3, "3. Metod Hoara", "hoare", HOARSORT, HOARSORTPLAIN,
     "partition around the middle element's value, then sort both parts",
     "exchanges, of an element with itself included", "steps of the two scans"},
};

// The menu's answers are the rows' numbers, and each row's line opens with its answer.
constexpr bool NUMBEREDINORDER() {
    SMALLINT K = 1;
    for (const METHOD& EACH : METHODS) {
        if (EACH.ANSWER != K || EACH.LINE.front() != '0' + K || EACH.LINE.substr(1, 2) != ". ") {
            return false;
        }
        ++K;
    }
    return true;
}
static_assert(NUMBEREDINORDER(), "the methods' rows are numbered 1, 2, 3 as the menu shows them");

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
