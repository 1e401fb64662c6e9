// The exact figures of a distribution. The standard deviation is found in whole numbers of 128
// bits, so that every target, whatever its floating point, gives the same digits.
#include "compare/counts.h"

#include <cmath>
#include <numeric>

#include "compare/wide.h"

namespace sortlab::compare {
namespace {

Wide sum(Wide a, Wide b) {
    const std::uint64_t low = a.low + b.low;
    return Wide{a.high + b.high + (low < a.low ? 1U : 0U), low};
}

// A - B, for A >= B.
Wide difference(Wide a, Wide b) {
    return Wide{a.high - b.high - (a.low < b.low ? 1U : 0U), a.low - b.low};
}

// A * B, for a product that fits.
Wide times(Wide a, std::uint64_t b) {
    const Wide low = product(a.low, b);
    return Wide{low.high + a.high * b, low.low};
}

bool at_most(Wide a, Wide b) {
    return a.high < b.high || (a.high == b.high && a.low <= b.low);
}

double approximately(Wide a) {
    return std::ldexp(static_cast<double>(a.high), 64) + static_cast<double>(a.low);
}

}  // namespace

void DenseCounts::add_all(const DenseCounts& other) {
    if (other.arrays.size() > arrays.size()) {
        arrays.resize(other.arrays.size(), 0);
    }
    for (std::size_t value = 0; value < other.arrays.size(); ++value) {
        arrays[value] += other.arrays[value];
    }
}

Distribution DenseCounts::sparse() const {
    Distribution counts;
    for (std::size_t value = 0; value < arrays.size(); ++value) {
        if (arrays[value] != 0) {
            counts.emplace(value, arrays[value]);
        }
    }
    return counts;
}

Totals totals_of(const Distribution& counts) {
    Totals totals;
    if (counts.empty()) {
        return totals;
    }
    totals.least = counts.begin()->first;
    totals.most = counts.rbegin()->first;
    for (const auto& [value, arrays] : counts) {
        totals.arrays += arrays;
        totals.sum += value * arrays;
    }
    return totals;
}

std::string reduced_fraction(unsigned long long sum, unsigned long long arrays) {
    const unsigned long long common = std::gcd(sum, arrays);
    const unsigned long long numerator = common == 0 ? 0 : sum / common;
    const unsigned long long denominator = common == 0 ? 1 : arrays / common;
    if (denominator == 1) {
        return std::to_string(numerator);
    }
    return std::to_string(numerator) + "/" + std::to_string(denominator);
}

Spread spread_of(const Distribution& counts) {
    Spread spread;
    const Totals totals = totals_of(counts);
    if (totals.arrays == 0) {
        return spread;
    }
    // The variance times the arrays squared, V = N * (sum of squares) - (sum)^2, exactly; the
    // deviation in thousandths, rounded half up, is then the largest k with
    // ((2k - 1) N)^2 <= 4 000 000 V.
    Wide squares;
    for (const auto& [value, arrays] : counts) {
        squares = sum(squares, times(product(value, value), arrays));
    }
    const Wide variance =
        difference(times(squares, totals.arrays), product(totals.sum, totals.sum));
    const Wide bound = times(variance, 4000000);
    const auto fits = [&](std::uint64_t k) {
        const std::uint64_t side = (2 * k - 1) * totals.arrays;
        return k == 0 || at_most(product(side, side), bound);
    };
    auto k = static_cast<std::uint64_t>(std::llround(1000.0 * std::sqrt(approximately(variance)) /
                                                     static_cast<double>(totals.arrays)));
    while (k > 0 && !fits(k)) {
        --k;
    }
    while (fits(k + 1)) {
        ++k;
    }
    spread.sd_thousandths = k;

    // The p-th percentile by nearest rank: the value of the array at rank ceil(p N / 100), the
    // arrays in ascending order of the value.
    std::size_t next = 0;
    unsigned long long below = 0;
    for (const auto& [value, arrays] : counts) {
        below += arrays;
        while (next < std::size(percentile_ranks)) {
            // ceil(p N / 100), without the product p N, which could outgrow 64 bits.
            const unsigned long long p = percentile_ranks[next];
            const unsigned long long rank = std::max<unsigned long long>(
                1, totals.arrays / 100 * p + (totals.arrays % 100 * p + 99) / 100);
            if (rank > below) {
                break;
            }
            spread.percentiles[next++] = value;
        }
    }
    return spread;
}

}  // namespace sortlab::compare
