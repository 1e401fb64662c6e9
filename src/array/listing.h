// The listing of the work array and its figures, shared by the fill screen, the sort report and
// the view screen.
#pragma once

#include "array/state.h"

namespace sortlab {

void VIVOD(SMALLINT X);  // A[X] as the next entry of a listing, ten entries to a line
void SERIES();           // SER := number of neighbours A[I], A[I+1] with A[I] + 1 = A[I+1]
void CHECKSUM();         // CHECK := A[1] + ... + A[N], added one value at a time
void SUMMARY();          // the summary line from SER and CHECK
void REPORT();           // header, listing of A[1]..A[N], series count and summary line
bool VIEW();             // the view screen; false when the session is over

}  // namespace sortlab
