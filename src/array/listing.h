// The listing of the work array and its figures, shared by the fill screen, the sort report and
// the view screen.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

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
void LISTING();   // A[1]..A[N] as VIVOD(1), ..., VIVOD(N) list them from PV = 0
void SERIES();    // SER = the number of neighbours A[I], A[I+1] with A[I] + 1 == A[I+1]
void CHECKSUM();  // CHECK = A[1] + ... + A[N], added one value at a time
void SUMMARY();   // the summary line from SER and CHECK
void REPORT();    // header, listing of A[1]..A[N], series count and summary line
bool VIEW();      // the view screen; false when the session is over

// The summary line's texts and the width of its two fields.
inline constexpr std::string_view SERIITEXT = "Serii = ";
inline constexpr std::string_view SUMMATEXT = " Kontrolnaya summa = ";
inline constexpr int SUMMARYFIELD = 10;
inline constexpr std::size_t SUMMARYLENGTH =
    SERIITEXT.size() + SUMMARYFIELD + SUMMATEXT.size() + SUMMARYFIELD + 1;  // and the line end

// The summary line with its two fields blank, and where they begin.
inline constexpr std::size_t SERIESFIELDAT = SERIITEXT.size();
inline constexpr std::size_t SUMFIELDAT = SERIESFIELDAT + SUMMARYFIELD + SUMMATEXT.size();
inline constexpr auto SUMMARYBLANK = [] {
    std::array<char, SUMMARYLENGTH> LINE{};
    LINE.fill(' ');
    std::copy(SERIITEXT.begin(), SERIITEXT.end(), LINE.begin());
    std::copy(SUMMATEXT.begin(), SUMMATEXT.end(), LINE.begin() + SERIESFIELDAT + SUMMARYFIELD);
    LINE.back() = '\n';
    return LINE;
}();

// The summary line of the series count SERIESCOUNT and the checksum SUM, as SUMMARY writes it, into
// LINE: its template with the two numbers right-aligned in their fields. False where a number is
// wider than its field, which SUMMARY then writes whole.
constexpr bool SUMMARYINTO(std::array<char, SUMMARYLENGTH>& LINE, long long SERIESCOUNT,
                           long long SUM) {
    LINE = SUMMARYBLANK;
    return FIELDINTO(LINE.data() + SERIESFIELDAT, SERIESCOUNT, SUMMARYFIELD) &&
           FIELDINTO(LINE.data() + SUMFIELDAT, SUM, SUMMARYFIELD);
}

// The bytes of a listing of N values and its summary line, its values within 0..999, the fields
// of four characters; with the series count and the checksum that the summary line shows.
inline constexpr std::size_t KNOWNLENGTH = static_cast<std::size_t>(N) * 4 + N / 10 + SUMMARYLENGTH;
struct KNOWNLISTING {
    std::array<char, KNOWNLENGTH> TEXT;
    SMALLINT SERIESCOUNT;
    int SUM;
};
static_assert(N % 10 == 0, "a listing of N values is whole rows of ten");

// The listing of the array whose A[I] is VALUEAT(I) for I = 1..N, with its summary line: the
// bytes that VIVOD(1), ..., VIVOD(N) from PV = 0, SERIES, CHECKSUM and SUMMARY make for it, made
// at compile time, for an array known then. The compiler refuses it for a value beyond 0..999.
template <auto VALUEAT>
inline constexpr KNOWNLISTING LISTINGOF = [] {
    constexpr int ENTRY = 4;
    KNOWNLISTING MADE{};
    std::size_t AT = 0;
    long long SERIESCOUNT = 0;
    int SUM = 0;
    for (SMALLINT I = 1; I <= N; ++I) {
        const SMALLINT VALUE = VALUEAT(I);
        for (int K = 0; K < ENTRY; ++K) {
            MADE.TEXT[AT + static_cast<std::size_t>(K)] = ' ';
        }
        if (VALUE < 0 || VALUE > 999 || !FIELDINTO(MADE.TEXT.data() + AT, VALUE, ENTRY)) {
            throw "a value beyond 0..999";  // at compile time: no such text is made
        }
        AT += ENTRY;
        if (I % 10 == 0) {
            MADE.TEXT[AT++] = '\n';
        }
        SERIESCOUNT += I < N && VALUE + 1 == VALUEAT(static_cast<SMALLINT>(I + 1)) ? 1 : 0;
        SUM += VALUE;
    }
    std::array<char, SUMMARYLENGTH> LINE{};
    SUMMARYINTO(LINE, SERIESCOUNT, SUM);
    for (const char CH : LINE) {
        MADE.TEXT[AT++] = CH;
    }
    MADE.SERIESCOUNT = static_cast<SMALLINT>(SERIESCOUNT);
    MADE.SUM = SUM;
    return MADE;
}();

}  // namespace sortlab
