// The listing, the series count, the checksum and the summary line, and the view screen, which is
// nothing but these pieces under the header of a sorted array.
#include "array/listing.h"

#include "console/console.h"

namespace sortlab {

void VIVOD(SMALLINT X) {
    PV = static_cast<SMALLINT>(PV + 1);
    WRITEINT(A[X], 4);
    if (PV > 9) {  // the tenth entry ends the line, so the next output starts on a fresh one
        PV = 0;
        ENDLINE();
    }
}

void SERIES() {
    SER = 0;
    for (SMALLINT I = 1; I <= N - 1; ++I) {
        // Only a step of exactly one up counts; equal neighbours and larger steps do not.
        if (A[I] + 1 == A[I + 1]) {
            ++SER;
        }
    }
}

void CHECKSUM() {
    CHECK = 0.0;
    for (SMALLINT I = 1; I <= N; ++I) {
        CHECK += A[I];
    }
}

void SUMMARY() {
    WRITETEXT("Serii = ");
    WRITEINT(SER, 10);
    WRITETEXT(" Kontrolnaya summa = ");
    WRITEREAL(CHECK, 10);
    ENDLINE();
}

void REPORT() {
    PV = 0;
    WRITELINE("Massiv a sortirovanniy v pryamom poryadke:");
    for (SMALLINT I = 1; I <= N; ++I) {
        VIVOD(I);
    }
    SERIES();
    SUMMARY();
}

bool VIEW() {
    CLRSCR();
    CHECKSUM();
    REPORT();  // the same header as after a sort, whether or not the array is sorted
    return WAITENTER();
}

}  // namespace sortlab
