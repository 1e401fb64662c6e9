// The sorting menu and the sort run, the frame that is the same around every method.
#include <array>

#include "array/listing.h"
#include "console/console.h"
#include "sort/sort.h"

namespace sortlab {
namespace {

// The procedures of the menu's methods, in its order: all that the lab runs of their rows, taken
// from them at compile time, so that the lab's program holds nothing else of the table (the plain
// forms, the other methods, the teaching texts and events that only the companions read).
using SORTPROCEDURE = void (*)();
constexpr auto MENUSORTS = [] {
    std::array<SORTPROCEDURE, MENUCOUNT()> SORTS{};
    std::size_t K = 0;
    for (SORTPROCEDURE& SORT : SORTS) {
        SORT = METHODS[K++].SORT;
    }
    return SORTS;
}();

bool RUNSORT(SORTPROCEDURE SORT) {
    CLRSCR();  // the sort runs on a blank screen
    CHECK = 0.0;
    SER = 0;
    M = 0.0;
    C = 0.0;
    SORT();
    CHECKSUM();  // taken after the sort, so it must equal the checksum of the array before it
    REPORT();
    WRITETEXT("M = ");
    WRITEREAL(M, 6);
    WRITETEXT(" C = ");
    WRITEREAL(C, 6);
    ENDLINE();
    return WAITENTER();
}

}  // namespace

bool SORTRUN(const METHOD& WHICH) {
    return RUNSORT(WHICH.SORT);
}

bool SORTMENU() {
    if (MENU(MENUTEXT<MENULINES<MENUMETHODS>>, SEL) == Read::END) {
        return false;
    }
    // The menu's methods answer 1, 2, 3 in their order; any other answer chooses none: back to
    // the main menu, the array untouched.
    if (SEL < 1 || static_cast<std::size_t>(SEL) > MENUSORTS.size()) {
        return true;
    }
    return RUNSORT(MENUSORTS[static_cast<std::size_t>(SEL - 1)]);
}

}  // namespace sortlab
