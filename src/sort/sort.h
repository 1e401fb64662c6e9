// The sorting menu, the sort run around every method, and the three methods. Each method sorts
// A[1]..A[N] in place into ascending order, adding to M and C at its own fixed points.
#pragma once

#include "array/state.h"

namespace sortlab {

// The sorting menu's answers.
inline constexpr SMALLINT SHELLSORT = 1;
inline constexpr SMALLINT HEAPSORT = 2;
inline constexpr SMALLINT HOARESORT = 3;

void SHELL();                                                     // the Shell-method sort
void DOWNHEAP(SMALLINT INDEX, SMALLINT COUNT, SMALLINT CURRENT);  // one sift down the heap
void PYRAMID();                                                   // the heap sort built on DOWNHEAP
void HOAR(SMALLINT L, SMALLINT R);                                // the Hoare sort of A[L]..A[R]

void SORTWITH(SMALLINT WHICH);  // sorts A[1]..A[N] with that method, adding to M and C
bool SORTRUN(SMALLINT WHICH);   // sorts with that method and shows the report; false when over
bool SORTMENU();                // the sorting menu; false when the session is over

}  // namespace sortlab
