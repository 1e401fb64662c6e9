// Unsigned numbers of 128 bits as two halves, for the exact figures whose products outgrow 64 bits:
// not every target has a 128-bit type, and a floating-point figure could differ between them.
#pragma once

#include <cstdint>

namespace sortlab::compare {

struct Wide {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

// The product of A and B whole, by 32-bit parts.
inline Wide product(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a_low = a & 0xffffffffU;
    const std::uint64_t a_high = a >> 32;
    const std::uint64_t b_low = b & 0xffffffffU;
    const std::uint64_t b_high = b >> 32;
    const std::uint64_t low_low = a_low * b_low;
    const std::uint64_t high_low = a_high * b_low;
    const std::uint64_t low_high = a_low * b_high;
    const std::uint64_t middle =
        (low_low >> 32) + (high_low & 0xffffffffU) + (low_high & 0xffffffffU);
    return Wide{a_high * b_high + (high_low >> 32) + (low_high >> 32) + (middle >> 32),
                (middle << 32) | (low_low & 0xffffffffU)};
}

}  // namespace sortlab::compare
