// The fill menu and the fill screen, which lists each value the moment it is stored.
#include "fill/fill.h"

#include "array/listing.h"
#include "console/console.h"

namespace sortlab {

SMALLINT DRAW() {
    // The upper half of the 64-bit product spreads the 32-bit output evenly over 0..N-1, the same
    // with every standard library, unlike std::uniform_int_distribution.
    const std::uint64_t X = RNG();
    return static_cast<SMALLINT>((X * N) >> 32);
}

bool FILL(const FILLING& HOW) {
    CLRSCR();
    PV = 0;
    CHECK = 0.0;
    SER = 0;
    WRITELINE("Massiv a:");
    for (SMALLINT I = 1; I <= N; ++I) {
        A[I] = HOW.VALUE(I);
        VIVOD(I);
    }
    CHECKSUM();  // the sum of the values just stored, taken as every screen takes it
    SERIES();
    SUMMARY();
    return WAITENTER();
}

bool FILLMENU() {
    if (MENU(MENULINES<FILLINGS>, SEL) == Read::END) {
        return false;
    }
    const FILLING* const HOW = FILLINGOF(SEL);
    // No fill chosen: back to the main menu, the array untouched.
    return HOW == nullptr || FILL(*HOW);
}

}  // namespace sortlab
