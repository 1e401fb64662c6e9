// The fresh start of the program-wide state.
#include "array/state.h"

#include <algorithm>
#include <iterator>

namespace sortlab {

void RESET(std::uint32_t SEED) {
    std::fill(std::begin(A), std::end(A), SMALLINT{0});
    LENGTH = N;
    CHECK = 0.0;
    SER = 0;
    M = 0.0;
    C = 0.0;
    KK = 0.0;
    WW = 0.0;
    PV = 0;
    SEL = 0;
    RNG.seed(SEED);
    TRACE = LISTENER{};
}

}  // namespace sortlab
