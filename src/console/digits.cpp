// The digits of whole numbers for lines built whole: how many characters a number takes, and its
// digits written in place.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "console/console.h"

namespace sortlab {
namespace {

// The magnitude of VALUE, taken in unsigned arithmetic, where the most negative value has one too.
unsigned long long MAGNITUDEOF(long long VALUE) {
    return VALUE < 0 ? 0ULL - static_cast<unsigned long long>(VALUE)
                     : static_cast<unsigned long long>(VALUE);
}

// 10 to the power of K, for K = 0..19: the least number of K + 1 digits.
constexpr auto TENS = [] {
    std::array<unsigned long long, 20> ALL{};
    unsigned long long POWER = 1;
    for (unsigned long long& EACH : ALL) {
        EACH = POWER;
        POWER *= 10;
    }
    return ALL;
}();

// The number of digits of MAGNITUDE, counted without a loop: a number of B bits has at least
// floor(B log10 2) digits, and one more when it is as large as the power of ten with that many;
// 1233 / 4096 is log10 2 to within what 64 bits need.
int DIGITCOUNT(unsigned long long MAGNITUDE) {
    const auto AT_LEAST = static_cast<std::size_t>(std::bit_width(MAGNITUDE | 1U) * 1233 >> 12);
    const int DIGITS = static_cast<int>(AT_LEAST) + (MAGNITUDE >= TENS[AT_LEAST] ? 1 : 0);
    return std::max(DIGITS, 1);
}

// The digits of 0..99, two each.
constexpr auto PAIRS = [] {
    std::array<std::array<char, 2>, 100> ALL{};
    int VALUE = 0;
    for (std::array<char, 2>& PAIR : ALL) {
        PAIR[0] = static_cast<char>('0' + VALUE / 10);
        PAIR[1] = static_cast<char>('0' + VALUE % 10);
        ++VALUE;
    }
    return ALL;
}();

// The digits from the right, two at a time from the table of 00..99, once their number is known;
// in 32-bit arithmetic, which costs less, as soon as the rest fits it.
char* PAIRSINTO(char* AT, long long VALUE) {
    unsigned long long MAGNITUDE = MAGNITUDEOF(VALUE);
    if (VALUE < 0) {
        *AT++ = '-';
    }
    char* const END = AT + DIGITCOUNT(MAGNITUDE);
    char* DIGIT = END;
    while (MAGNITUDE > std::numeric_limits<std::uint32_t>::max()) {
        DIGIT -= 2;
        std::memcpy(DIGIT, PAIRS[static_cast<std::size_t>(MAGNITUDE % 100)].data(), 2);
        MAGNITUDE /= 100;
    }
    auto REST = static_cast<std::uint32_t>(MAGNITUDE);
    while (REST >= 100) {
        DIGIT -= 2;
        std::memcpy(DIGIT, PAIRS[REST % 100].data(), 2);
        REST /= 100;
    }
    if (REST >= 10) {
        DIGIT -= 2;
        std::memcpy(DIGIT, PAIRS[REST].data(), 2);
    } else {
        *--DIGIT = static_cast<char>('0' + REST);
    }
    return END;
}

}  // namespace

int SIGNEDLENGTH(long long VALUE) {
    return DIGITCOUNT(MAGNITUDEOF(VALUE)) + (VALUE < 0 ? 1 : 0);
}

char* DIGITSINTO(char* AT, long long VALUE) {
    // The numbers below 100, most of those of a line, are one character or one pair.
    if (VALUE >= 0 && VALUE < 100) {
        if (VALUE < 10) {
            *AT = static_cast<char>('0' + VALUE);
            return AT + 1;
        }
        std::memcpy(AT, PAIRS[static_cast<std::size_t>(VALUE)].data(), 2);
        return AT + 2;
    }
    return PAIRSINTO(AT, VALUE);
}

}  // namespace sortlab
