// The sorting menu and the sort run, the frame that is the same around all three methods.
#include "array/listing.h"
#include "console/console.h"
#include "sort/sort.h"

namespace sortlab {

void SORTWITH(SMALLINT WHICH) {
    switch (WHICH) {
        case SHELLSORT:
            SHELL();
            break;
        case HEAPSORT:
            PYRAMID();
            break;
        default:
            HOAR(1, N);
            break;
    }
}

bool SORTRUN(SMALLINT WHICH) {
    CLRSCR();  // the sort runs on a blank screen
    CHECK = 0.0;
    SER = 0;
    M = 0.0;
    C = 0.0;
    SORTWITH(WHICH);
    CHECKSUM();  // taken after the sort, so it must equal the checksum of the array before it
    REPORT();
    WRITETEXT("M = ");
    WRITEREAL(M, 6);
    WRITETEXT(" C = ");
    WRITEREAL(C, 6);
    ENDLINE();
    return WAITENTER();
}

bool SORTMENU() {
    if (MENU({RULE, "1. Metod shella", "2. Metod Pyramidy", "3. Metod Hoara", RULE}, SEL) ==
        Read::END) {
        return false;
    }
    if (SEL < SHELLSORT || SEL > HOARESORT) {
        return true;  // no method chosen: back to the main menu, the array untouched
    }
    return SORTRUN(SEL);
}

}  // namespace sortlab
