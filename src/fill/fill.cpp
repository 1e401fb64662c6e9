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

bool FILL(SMALLINT HOW) {
    CLRSCR();
    PV = 0;
    CHECK = 0.0;
    SER = 0;
    WRITELINE("Massiv a:");
    SMALLINT J = N;  // the next value of the descending fill
    for (SMALLINT I = 1; I <= N; ++I) {
        switch (HOW) {
            case RANDOMFILL:
                A[I] = DRAW();
                break;
            case ASCENDING:
                A[I] = I;
                break;
            default:
                A[I] = J;
                J = static_cast<SMALLINT>(J - 1);
                break;
        }
        VIVOD(I);
    }
    CHECKSUM();  // the sum of the values just stored, taken as every screen takes it
    SERIES();
    SUMMARY();
    return WAITENTER();
}

bool FILLMENU() {
    if (MENU({RULE, "1. Slu4ayniy vibor", "2. Ot 1 to n", "3. Ot n down to 1", RULE}, SEL) ==
        Read::END) {
        return false;
    }
    if (SEL < RANDOMFILL || SEL > DESCENDING) {
        return true;  // no fill chosen: back to the main menu, the array untouched
    }
    return FILL(SEL);
}

}  // namespace sortlab
