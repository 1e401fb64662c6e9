// ceil(log2 n!) and n log2 n in whole-number arithmetic: no floating-point logarithm, whose last
// bits differ between libraries, decides a figure shown.
#include "compare/bounds.h"

#include <cstdint>
#include <vector>

#include "compare/wide.h"

namespace sortlab::compare {
namespace {

int bit_length(std::uint64_t value) {
    int bits = 0;
    while (value != 0) {
        ++bits;
        value >>= 1;
    }
    return bits;
}

}  // namespace

unsigned long long ceil_log2_factorial(int n) {
    std::vector<std::uint32_t> limbs{1};  // n!, the lowest 32 bits first
    for (int k = 2; k <= n; ++k) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t value = std::uint64_t{limb} * static_cast<std::uint64_t>(k) + carry;
            limb = static_cast<std::uint32_t>(value);
            carry = value >> 32;
        }
        if (carry != 0) {
            limbs.push_back(static_cast<std::uint32_t>(carry));
        }
    }
    const std::uint32_t top = limbs.back();
    const auto bits = static_cast<unsigned long long>(32 * (limbs.size() - 1)) +
                      static_cast<unsigned long long>(bit_length(top));
    bool power_of_two = (top & (top - 1)) == 0;
    for (std::size_t at = 0; at + 1 < limbs.size(); ++at) {
        power_of_two = power_of_two && limbs[at] == 0;
    }
    // 2^(bits-1) <= n! < 2^bits; the logarithm is whole only at a power of two.
    return power_of_two ? bits - 1 : bits;
}

unsigned long long n_log2_n_thousandths(int n) {
    const auto whole = static_cast<std::uint64_t>(n);
    const int exponent = bit_length(whole) - 1;
    // The mantissa n / 2^exponent in [1, 2), with 62 bits after the point; its binary digits
    // of the logarithm come one a squaring.
    std::uint64_t mantissa = whole << (62 - exponent);
    std::uint64_t fraction = 0;  // log2 of the mantissa, 64 bits after the point
    for (int bit = 63; bit >= 0; --bit) {
        const Wide square = product(mantissa, mantissa);
        mantissa = (square.high << 2) | (square.low >> 62);  // in [1, 4)
        if (mantissa >= (std::uint64_t{1} << 63)) {
            fraction |= std::uint64_t{1} << bit;
            mantissa >>= 1;
        }
    }
    const std::uint64_t scale = 1000 * whole;
    const Wide part = product(scale, fraction);
    return scale * static_cast<std::uint64_t>(exponent) + part.high + (part.low >> 63);
}

}  // namespace sortlab::compare
