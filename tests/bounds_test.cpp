// The references beside K, ceil(log2 n!) and n log2 n, against direct computations: the
// factorial itself where it fits in 64 bits, and long double logarithms away from a rounding edge.
#include <gtest/gtest.h>

#include <cmath>

#include "compare/bounds.h"

namespace {

TEST(Bounds, CeilingOfLog2FactorialIsTheBitsOfTheFactorial) {
    unsigned long long factorial = 1;
    for (int n = 1; n <= 20; ++n) {
        factorial *= static_cast<unsigned long long>(n);
        unsigned long long bits = 0;
        while ((1ULL << bits) < factorial) {  // the least power of two not below n!
            ++bits;
        }
        EXPECT_EQ(sortlab::compare::ceil_log2_factorial(n), bits) << n;
    }
    // Beyond 64 bits: the sum of the logarithms, wherever it is not within a hair of a whole.
    long double sum = 0;
    int checked = 0;
    for (int n = 1; n <= 10000; ++n) {
        sum += std::log2(static_cast<long double>(n));
        // Every size to 400, then a few up to the largest, each a whole product of its own.
        const bool sampled = n <= 400 || n % 1111 == 0 || n == 10000;
        if (n > 20 && sampled && std::fabs(sum - std::round(sum)) > 1e-6L) {
            ASSERT_EQ(sortlab::compare::ceil_log2_factorial(n),
                      static_cast<unsigned long long>(std::ceil(sum)))
                << n;
            ++checked;
        }
    }
    EXPECT_GT(checked, 380);
}

TEST(Bounds, NLog2NInThousandths) {
    // Powers of two exactly: n times the exponent.
    for (int exponent = 0; exponent <= 13; ++exponent) {
        const int n = 1 << exponent;
        EXPECT_EQ(sortlab::compare::n_log2_n_thousandths(n),
                  1000ULL * static_cast<unsigned long long>(n * exponent))
            << n;
    }
    EXPECT_EQ(sortlab::compare::n_log2_n_thousandths(3), 4755U);       // 4.754887...
    EXPECT_EQ(sortlab::compare::n_log2_n_thousandths(200), 1528771U);  // 1528.77123...
    int checked = 0;
    for (int n = 1; n <= 10000; ++n) {
        const long double scaled = 1000.0L * n * std::log2(static_cast<long double>(n));
        const long double below = std::floor(scaled);
        if (std::fabs(scaled - below - 0.5L) > 1e-6L) {
            ASSERT_EQ(sortlab::compare::n_log2_n_thousandths(n),
                      static_cast<unsigned long long>(std::round(scaled)))
                << n;
            ++checked;
        }
    }
    EXPECT_GT(checked, 9900);
}

}  // namespace
