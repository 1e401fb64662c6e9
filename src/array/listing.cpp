// The listing, the series count, the checksum and the summary line, and the view screen, which is
// nothing but these pieces under the header of a sorted array.
#include "array/listing.h"

#include <array>

#include "console/console.h"

namespace sortlab {

void SERIES() {
    // Counted without a branch in 16-bit arithmetic, so that the compiler compares eight
    // neighbours at a time; the count is at most N - 1 and fits. Only a step of exactly one up
    // counts: A[I] + 1 taken in 16 bits wraps round from 32767, which the first test leaves out.
    SMALLINT COUNT = 0;
    for (SMALLINT I = 1; I <= N - 1; ++I) {
        const SMALLINT NEXT = A[I + 1];
        const bool UP = A[I] < NEXT;
        const bool ONE = static_cast<SMALLINT>(A[I] + 1) == NEXT;
        COUNT = static_cast<SMALLINT>(COUNT + (UP && ONE ? 1 : 0));
    }
    SER = COUNT;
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

void LISTING() {
    // By whole rows: the tenth value of each ends its line and sets PV to 0 again, so the rows
    // need no count of the values, and PV is 0 after each of them, as VIVOD leaves it. The values
    // past the last whole row, if there were any, would go by VIVOD itself.
    LISTROWS(A + 1, N / 10);
    PV = 0;
    for (SMALLINT I = N / 10 * 10 + 1; I <= N; ++I) {
        VIVOD(I);
    }
}

void SUMMARY() {
    // The line from its template, both numbers put into their fields, and written in one piece; a
    // number too wide for its field (none of the program's own) is written whole as it stands.
    std::array<char, SUMMARYLENGTH> LINE{};
    if (SUMMARYINTO(LINE, SER, ROUNDED(CHECK))) {
        WRITETEXT({LINE.data(), LINE.size()});
        return;
    }
    WRITETEXT(SERIITEXT);
    WRITEINT(SER, SUMMARYFIELD);
    WRITETEXT(SUMMATEXT);
    WRITEREAL(CHECK, SUMMARYFIELD);
    ENDLINE();
}

void REPORT() {
    PV = 0;
    WRITELINE("Massiv a sortirovanniy v pryamom poryadke:");
    LISTING();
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
