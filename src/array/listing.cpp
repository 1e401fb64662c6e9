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
    // Counted without a branch, so that the compiler compares many neighbours at a time.
    int COUNT = 0;
    for (SMALLINT I = 1; I <= N - 1; ++I) {
        // Only a step of exactly one up counts; equal neighbours and larger steps do not.
        COUNT += A[I] + 1 == A[I + 1] ? 1 : 0;
    }
    SER = static_cast<SMALLINT>(COUNT);
}

void CHECKSUM() {
    // The values are whole and their sum is far below 2^53, so the sum taken in whole numbers is
    // the floating-point sum taken value by value, bit for bit; it is taken so because a chain of
    // 200 floating-point additions is a quarter of the time of a view screen.
    int SUM = 0;
    for (SMALLINT I = 1; I <= N; ++I) {
        SUM += A[I];
    }
    CHECK = SUM;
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
