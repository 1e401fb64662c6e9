// The fill menu and the fill screen, which lists each value the moment it is stored.
#include "fill/fill.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <utility>

#include "array/listing.h"
#include "console/console.h"

namespace sortlab {

namespace {

// The fill screen of the K-th filling. Its rule is known here, so that the compiler builds it into
// the loop rather than calling it through a pointer for every value.
template <std::size_t K>
bool FILLWITH() {
    CLRSCR();
    PV = 0;
    CHECK = 0.0;
    SER = 0;
    WRITELINE("Massiv a:");
    for (SMALLINT I = 1; I <= N; ++I) {
        A[I] = FILLINGS[K].VALUE(I);
        VIVOD(I);
    }
    CHECKSUM();  // the sum of the values just stored, taken as every screen takes it
    SERIES();
    SUMMARY();
    return WAITENTER();
}

// The fill screens of the fillings numbered K..., in that order.
template <std::size_t... K>
constexpr std::array<bool (*)(), sizeof...(K)> SCREENSOF(std::index_sequence<K...> /*NUMBERS*/) {
    return {FILLWITH<K>...};
}

// The fill screen of every filling, in the order of FILLINGS.
constexpr auto SCREENS = SCREENSOF(std::make_index_sequence<std::size(FILLINGS)>());

}  // namespace

bool FILL(const FILLING& HOW) {
    return SCREENS[static_cast<std::size_t>(&HOW - FILLINGS)]();
}

bool FILLMENU() {
    if (MENU(MENUTEXT<MENULINES<FILLINGS>>, SEL) == Read::END) {
        return false;
    }
    const FILLING* const HOW = FILLINGOF(SEL);
    // No fill chosen: back to the main menu, the array untouched.
    return HOW == nullptr || FILL(*HOW);
}

}  // namespace sortlab
