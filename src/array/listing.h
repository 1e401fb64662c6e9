// The listing of the work array and its figures, shared by the fill screen, the sort report and
// the view screen.
#pragma once

#include "array/state.h"
#include "console/console.h"

namespace sortlab {

// A[X] as the next entry of a listing, ten entries to a line. Here, and with the console's field
// and line end built into it (flatten), so that it is compiled into every listing's loop and the
// loop makes no call: PV and the buffer position then stay in registers from the first entry to
// the last.
[[gnu::flatten]] inline void VIVOD(SMALLINT X) {
    PV = static_cast<SMALLINT>(PV + 1);
    LISTFIELD(A[X]);  // WRITEINT(A[X], 4), in the room the console keeps for a listing
    if (PV > 9) {     // the tenth entry ends the line, so the next output starts on a fresh one
        PV = 0;
        LISTEND();
    }
}
void SERIES();    // SER = the number of neighbours A[I], A[I+1] with A[I] + 1 == A[I+1]
void CHECKSUM();  // CHECK = A[1] + ... + A[N], added one value at a time
void SUMMARY();   // the summary line from SER and CHECK
void REPORT();    // header, listing of A[1]..A[N], series count and summary line
bool VIEW();      // the view screen; false when the session is over

}  // namespace sortlab
