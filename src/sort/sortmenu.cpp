// The sorting menu and the sort run, the frame that is the same around every method.
#include "array/listing.h"
#include "console/console.h"
#include "sort/sort.h"

namespace sortlab {

bool SORTRUN(const METHOD& WHICH) {
    CLRSCR();  // the sort runs on a blank screen
    CHECK = 0.0;
    SER = 0;
    M = 0.0;
    C = 0.0;
    WHICH.SORT();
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
    if (MENU(MENUTEXT<MENULINES<MENUMETHODS>>, SEL) == Read::END) {
        return false;
    }
    const METHOD* const WHICH = METHODOF(SEL);
    // No method chosen: back to the main menu, the array untouched.
    return WHICH == nullptr || SORTRUN(*WHICH);
}

}  // namespace sortlab
