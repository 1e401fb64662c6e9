// The rules of the companions' kinds of input, each a value for every position 1..n of an array
// of any length, and their table.
#include "fill/inputs.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace sortlab {
namespace {

// The length of the array being made, and its position I (from 1) within VALUES.
int LENGTHOF(std::span<SMALLINT> VALUES) {
    return static_cast<int>(VALUES.size());
}
SMALLINT& AT(std::span<SMALLINT> VALUES, int I) {
    return VALUES[static_cast<std::size_t>(I - 1)];
}

void ASCENDINGINPUT(std::span<SMALLINT> VALUES, MT19937& /*FROM*/) {
    for (int I = 1; I <= LENGTHOF(VALUES); ++I) {
        AT(VALUES, I) = static_cast<SMALLINT>(I);
    }
}

void DESCENDINGINPUT(std::span<SMALLINT> VALUES, MT19937& /*FROM*/) {
    const int SIZE = LENGTHOF(VALUES);
    for (int I = 1; I <= SIZE; ++I) {
        AT(VALUES, I) = static_cast<SMALLINT>(SIZE + 1 - I);
    }
}

void ZEROINPUT(std::span<SMALLINT> VALUES, MT19937& /*FROM*/) {
    std::fill(VALUES.begin(), VALUES.end(), SMALLINT{0});
}

// Rising to the middle and falling again, like the pipes of an organ: 1, 2, ..., 2, 1.
void ORGANINPUT(std::span<SMALLINT> VALUES, MT19937& /*FROM*/) {
    const int SIZE = LENGTHOF(VALUES);
    for (int I = 1; I <= SIZE; ++I) {
        AT(VALUES, I) = static_cast<SMALLINT>(std::min(I, SIZE + 1 - I));
    }
}

// The random fill's rule for n values: each one drawn from 0..n-1.
void RANDOMINPUT(std::span<SMALLINT> VALUES, MT19937& FROM) {
    BELOWEACH(FROM, VALUES, LENGTHOF(VALUES));
}

// 1..n shuffled by exchanges from the end down (Fisher and Yates): every order equally likely.
void PERMUTATIONINPUT(std::span<SMALLINT> VALUES, MT19937& FROM) {
    ASCENDINGINPUT(VALUES, FROM);
    for (int I = LENGTHOF(VALUES); I >= 2; --I) {
        std::swap(AT(VALUES, I), AT(VALUES, 1 + BELOW(FROM, I)));
    }
}

// 1..n with one exchange of neighbours for every twenty values, at least one.
void NEARLYINPUT(std::span<SMALLINT> VALUES, MT19937& FROM) {
    ASCENDINGINPUT(VALUES, FROM);
    const int SIZE = LENGTHOF(VALUES);
    for (int K = std::max(1, SIZE / 20); K > 0; --K) {
        const int P = 1 + BELOW(FROM, SIZE - 1);
        std::swap(AT(VALUES, P), AT(VALUES, P + 1));
    }
}

// Each value drawn from 0..4: many equal values.
void FEWINPUT(std::span<SMALLINT> VALUES, MT19937& FROM) {
    BELOWEACH(FROM, VALUES, 5);
}

constexpr INPUTKIND KINDS[] = {
    {"ascending", false, ASCENDINGINPUT, "1, 2, ..., n"},
    {"descending", false, DESCENDINGINPUT, "n, n - 1, ..., 1"},
    {"zero", false, ZEROINPUT, "every value 0"},
    {"organ", false, ORGANINPUT, "1, 2, ..., 2, 1: up to the middle and down again"},
    {"random", true, RANDOMINPUT, "each value drawn from 0..n-1, as sortlab's random fill"},
    {"permutation", true, PERMUTATIONINPUT, "1..n in an order drawn uniformly"},
    {"nearly", true, NEARLYINPUT, "1..n with n / 20 (at least one) neighbours exchanged"},
    {"few", true, FEWINPUT, "each value drawn from 0..4: many equal values"},
};

}  // namespace

const std::span<const INPUTKIND> INPUTKINDS = KINDS;

const INPUTKIND* INPUTNAMED(std::string_view NAME) {
    const auto* const FOUND = std::find_if(std::begin(KINDS), std::end(KINDS),
                                           [NAME](const INPUTKIND& K) { return K.NAME == NAME; });
    return FOUND == std::end(KINDS) ? nullptr : FOUND;
}

}  // namespace sortlab
