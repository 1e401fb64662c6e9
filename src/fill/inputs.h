// The kinds of input that sortlab-compare sorts, each one rule for an array of any length n: the
// fixed orders, one array each, and the drawn kinds, whose every array takes the next draws of
// the generator given to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "array/state.h"

namespace sortlab {

// One kind of input: its name, whether its arrays are drawn from a generator (and so differ one
// from the next), the rule that stores the values of positions 1..n at VALUES[0..n-1], and what
// its arrays hold, in a line for the help and the pages.
struct INPUTKIND {
    std::string_view NAME;
    bool DRAWN = false;
    void (*MAKE)(std::span<SMALLINT> VALUES, MT19937& FROM) = nullptr;
    std::string_view ABOUT{};
};

// ascending, descending, zero, organ, random, permutation, nearly, few: in this order.
extern const std::span<const INPUTKIND> INPUTKINDS;

// The kind of that name, or nullptr when there is none.
const INPUTKIND* INPUTNAMED(std::string_view NAME);

// A number below K from a 32-bit output X of the generator: the upper half of X * K, the same with
// every standard library.
constexpr SMALLINT BELOWOF(std::uint32_t X, int K) {
    return static_cast<SMALLINT>((static_cast<std::uint64_t>(X) * static_cast<std::uint64_t>(K)) >>
                                 32);
}
// A number below K from the next output of the generator.
inline SMALLINT BELOW(MT19937& FROM, int K) {
    return BELOWOF(FROM(), K);
}
// VALUES.size() numbers below K, one from each of the next outputs, in order: as BELOW for each,
// in one loop.
inline void BELOWEACH(MT19937& FROM, std::span<SMALLINT> VALUES, int K) {
    FROM.EACH(VALUES.size(),
              [VALUES, K](std::size_t AT, std::uint32_t X) { VALUES[AT] = BELOWOF(X, K); });
}

}  // namespace sortlab
