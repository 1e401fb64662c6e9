// How many arrays gave each value of one counter, and what follows from it exactly: the mean as
// a reduced fraction and in thousandths, the standard deviation and the percentiles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sortlab::compare {

// Value of the counter -> the number of arrays that gave it.
using Distribution = std::map<unsigned long long, unsigned long long>;

// A dense distribution of small values, as the workers count them: arrays[value].
struct DenseCounts {
    std::vector<unsigned long long> arrays;

    // VALUE is a counter of a few values, far inside the range of an index.
    void add(unsigned long long value) {
        const auto at = static_cast<std::size_t>(value);
        if (at >= arrays.size()) {
            arrays.resize(at + 1, 0);
        }
        ++arrays[at];
    }
    void add_all(const DenseCounts& other);
    Distribution sparse() const;
};

struct Totals {
    unsigned long long arrays = 0;
    unsigned long long sum = 0;
    unsigned long long least = 0;
    unsigned long long most = 0;
};
Totals totals_of(const Distribution& counts);

// NUMERATOR/DENOMINATOR of SUM / ARRAYS in lowest terms ("7/2", or "3" when it is whole).
std::string reduced_fraction(unsigned long long sum, unsigned long long arrays);

// The spread of a distribution: the standard deviation over the arrays (dividing by their
// number) in thousandths, rounded half up on the exact root, and the percentiles by nearest rank.
struct Spread {
    unsigned long long sd_thousandths = 0;
    unsigned long long percentiles[5] = {};  // 1, 25, 50, 75, 99
};
inline constexpr unsigned percentile_ranks[5] = {1, 25, 50, 75, 99};
Spread spread_of(const Distribution& counts);

}  // namespace sortlab::compare
