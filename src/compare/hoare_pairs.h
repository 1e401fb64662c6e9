// The Hoare sort's partition summed over the patterns of a kind of stretch without listing them:
// the sums over every kind of stretch met, and what one rank of the pivot makes of a kind, in
// binomial coefficients.
#pragma once

#include <gmpxx.h>

#include <array>
#include <cstddef>
#include <vector>

namespace sortlab::compare::hoare_pairs {

constexpr std::size_t figures = 3;  // M, C and K; W is 2 M
using Sums = std::array<mpz_class, figures>;

// The binomial coefficients C(n, r) for n up to a size, 0 outside Pascal's triangle.
class Binomials {
  public:
    explicit Binomials(int most);
    const mpz_class& operator()(int n, int r) const {
        return n < 0 || r < 0 || r > n ? zero_ : rows_[row(n) + static_cast<std::size_t>(r)];
    }

  private:
    static std::size_t row(int n) {
        return static_cast<std::size_t>(n) * static_cast<std::size_t>(n + 1) / 2;
    }
    std::vector<mpz_class> rows_;
    mpz_class zero_;
};

// A stretch as the sort meets it: its length, and the positions (from 0) of its largest and its
// least values where they are former pivots, -1 where they are not known.
struct Kind {
    int length = 0;
    int largest = -1;
    int least = -1;
};

// Each kind's sums of M, C and K over all its orderings, (length - known)! of them. A part gains a
// known value, the pivot, only where the pivot crosses over to it, and is then no longer than the
// side of the stretch it lay on, half the stretch rounded down; any other known value it keeps
// from the stretch. So a stretch with one known value is never longer than half the array, and one
// with two never longer than half of that.
class KindSums {
  public:
    KindSums(int size, int most_one_known, int most_two_known);
    // The sums of a part, or nullptr for a part too short to be partitioned.
    const Sums* part(const Kind& kind) const {
        return kind.length < 2 ? nullptr : &sums_[index(kind)];
    }
    Sums& operator[](const Kind& kind) { return sums_[index(kind)]; }
    int most_one_known() const { return most_one_known_; }
    int most_two_known() const { return most_two_known_; }

  private:
    std::size_t index(const Kind& kind) const;
    int most_one_known_;
    int most_two_known_;
    // For each length, where its kinds begin: none known, the largest known, the least, both.
    std::vector<std::array<std::size_t, 4>> offsets_;
    std::vector<Sums> sums_;
};

// One partition's counts summed over its patterns: how many patterns there are, and the sums of
// M, of D and of E over them, where C + 2 M = length - 1 + D and K = C + 2 M + 2 E (D is 2 where
// the scans end with the pivot alone between them, else 1; E is 1 where the last round of the
// scans makes no exchange).
struct Counts {
    mpz_class patterns;
    mpz_class moves;
    mpz_class ends;
    mpz_class idle;
};

// The partition of a stretch of KIND around the pivot at its middle with SMALLER values below it,
// summed over the patterns of smaller and larger values that KIND's known values leave (neither of
// them at the middle): its counts into COUNTS, and the sums of its parts, each part's sums times
// the patterns that give it, into LEFT and RIGHT.
void partitions_of(const Binomials& choose, const KindSums& sums, const Kind& kind, int smaller,
                   Counts& counts, Sums& left, Sums& right);

}  // namespace sortlab::compare::hoare_pairs
