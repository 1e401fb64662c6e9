// The fill menu and the fill screen, which lists each value the moment it is stored.
#include "fill/fill.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

#include "array/listing.h"
#include "console/console.h"

namespace sortlab {

namespace {

// The value that the K-th filling stores at position I.
template <std::size_t K>
constexpr SMALLINT VALUEOF(SMALLINT I) {
    return FILLINGS[K].VALUE(I);
}

// Whether every value of the K-th filling has a field of four characters, 0..999; the compiler
// can work it out only for a filling that draws nothing, whose rule it can run for every position.
template <std::size_t K>
constexpr bool FOURWIDE() {
    for (SMALLINT I = 1; I <= N; ++I) {
        const SMALLINT VALUE = VALUEOF<K>(I);
        if (VALUE < 0 || VALUE > 999) {
            return false;
        }
    }
    return true;
}
template <std::size_t K>
inline constexpr bool COMPUTABLE = requires {
    typename std::bool_constant<FOURWIDE<K>()>;
};
// Whether the K-th filling's values, listing and summary line are made at compile time.
template <std::size_t K>
inline constexpr bool KNOWNFILLING = [] {
    if constexpr (COMPUTABLE<K>) {
        return FOURWIDE<K>();
    } else {
        return false;
    }
}();

// The fill screen of the K-th filling. Its rule is known here, so that the compiler builds it into
// the loop rather than calling it through a pointer for every value; a filling whose values are
// known at compile time has its values, its listing and its summary line made then, and its screen
// is those bytes as they stand.
template <std::size_t K>
bool FILLWITH() {
    CLRSCR();
    PV = 0;
    CHECK = 0.0;
    SER = 0;
    WRITELINE("Massiv a:");
    if constexpr (KNOWNFILLING<K>) {
        static constexpr auto VALUES = [] {
            std::array<SMALLINT, N> MADE{};
            for (SMALLINT I = 1; I <= N; ++I) {
                MADE[static_cast<std::size_t>(I - 1)] = VALUEOF<K>(I);
            }
            return MADE;
        }();
        static constexpr const KNOWNLISTING& SCREEN = LISTINGOF<VALUEOF<K>>;
        std::copy(VALUES.begin(), VALUES.end(), A + 1);
        WRITETEXT({SCREEN.TEXT.data(), SCREEN.TEXT.size()});
        CHECK = SCREEN.SUM;  // as CHECKSUM and SERIES leave them
        SER = SCREEN.SERIESCOUNT;
    } else {
        if constexpr (FILLINGS[K].VALUE == DRAWAT) {
            BELOWEACH(RNG, {A + 1, N}, N);  // a draw for every position: the next N in one loop
        } else {
            for (SMALLINT I = 1; I <= N; ++I) {
                A[I] = FILLINGS[K].VALUE(I);
            }
        }
        LISTING();   // as VIVOD(I) would have listed each value as it was stored
        CHECKSUM();  // the sum of the values just stored, taken as every screen takes it
        SERIES();
        SUMMARY();
    }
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
