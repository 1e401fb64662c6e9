// The Hoare sort counted over every ordering of 1..n without visiting them. A partition compares
// values only with its pivot, so it acts on the pattern of which positions hold values below and
// above the pivot; the smaller values all go to the left part and the larger to the right, each
// part in an order that is uniform once one knows where the part's former pivots stand: the
// largest value of a left part, the least of a right part. Every stretch the sort meets is
// therefore one of a few kinds, its length and where its largest and least values stand when they
// are former pivots, and its figures summed over all its orderings follow from its patterns and
// the sums of the smaller kinds its parts are. Here the patterns are listed, which gives the whole
// distributions, up to 16 values; past them the same sums are counted by the pairs of the scans
// (count_hoare_pairs.cpp), without the distributions, in a time of a power of n.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "compare/count_hoare.h"
#include "compare/exact_number.h"
#include "compare/workers.h"

namespace sortlab::compare {
namespace {

constexpr int figures = 3;  // M, C and K; W is 2 M

// A stretch as the sort meets it: its length, and the positions (from 0) of its largest and its
// least values where they are former pivots, -1 where they are not known.
struct Stretch {
    int length = 0;
    int largest = -1;
    int least = -1;
};

// One kind of stretch summed over its orderings: how many there are, (length - known)!, each
// counter's sum over them, and, when kept, how many give each value.
struct Summed {
    mpz_class orderings;
    std::array<mpz_class, figures> sums;
    std::array<std::vector<unsigned long long>, figures> counts;
};

// Every kind of stretch up to a length, found from the shortest up.
class Kinds {
  public:
    explicit Kinds(int most) : offsets_(static_cast<std::size_t>(most) + 2, 0) {
        for (int length = 1; length <= most; ++length) {
            offsets_[static_cast<std::size_t>(length) + 1] =
                offsets_[static_cast<std::size_t>(length)] +
                static_cast<std::size_t>((length + 1) * (length + 1));
        }
        kinds_.resize(offsets_.back());
    }
    std::size_t index(const Stretch& kind) const {
        return offsets_[static_cast<std::size_t>(kind.length)] +
               static_cast<std::size_t>((kind.largest + 1) * (kind.length + 1) + kind.least + 1);
    }
    Summed& operator[](const Stretch& kind) { return kinds_[index(kind)]; }
    const Summed& operator[](const Stretch& kind) const { return kinds_[index(kind)]; }

  private:
    std::vector<std::size_t> offsets_;
    std::vector<Summed> kinds_;
};

// What one pattern's partition makes: its counts and the kinds of its two parts (length 1 or 0
// where a part is not sorted further).
struct Partitioned {
    int moves = 0;
    int counted = 0;   // C: the scans' steps
    int compared = 0;  // K: every comparison with the pivot
    Stretch left;
    Stretch right;
};

// The values of a pattern: 0 below the pivot, 1 the pivot, 2 above.
constexpr unsigned char below = 0;
constexpr unsigned char pivot = 1;
constexpr unsigned char above = 2;

// The partition of the method made on a pattern, as HOAR makes it, following the pivot and the
// stretch's known largest and least values to where they end.
Partitioned partition_of(const Stretch& kind, const unsigned char* pattern) {
    const int length = kind.length;
    const int middle = (length - 1) / 2;
    std::array<unsigned char, 64> from{};  // from[p]: the position whose value now stands at p
    for (int p = 0; p < length; ++p) {
        from[static_cast<std::size_t>(p)] = static_cast<unsigned char>(p);
    }
    const auto value = [&](int p) { return pattern[from[static_cast<std::size_t>(p)]]; };
    Partitioned made;
    int i = 0;
    int j = length - 1;
    do {
        // Each test of a scan is a comparison; the steps are counted in C, the test that stops
        // a scan only in K.
        while (value(i) < pivot) {
            ++i;
            ++made.counted;
        }
        while (value(j) > pivot) {
            --j;
            ++made.counted;
        }
        made.compared += 2;
        if (i <= j) {
            std::swap(from[static_cast<std::size_t>(i)], from[static_cast<std::size_t>(j)]);
            ++i;
            --j;
            ++made.moves;
        }
    } while (i <= j);
    made.compared += made.counted;
    int pivot_at = 0;
    int largest_at = -1;
    int least_at = -1;
    for (int p = 0; p < length; ++p) {
        const int was = from[static_cast<std::size_t>(p)];
        pivot_at = was == middle ? p : pivot_at;
        largest_at = was == kind.largest && was != middle ? p : largest_at;
        least_at = was == kind.least && was != middle ? p : least_at;
    }
    // The left part 0..j holds the smaller values and the right part i..length-1 the larger; the
    // pivot is the largest of the one it ends in and the least of the other, and a known largest
    // or least value goes along with its part.
    made.left = Stretch{j + 1, pivot_at <= j ? pivot_at : -1, least_at};
    made.right = Stretch{length - i, largest_at >= 0 ? largest_at - i : -1,
                         pivot_at >= i ? pivot_at - i : -1};
    return made;
}

// A part's sums, as a sort of it adds them: nothing for a part too short to be partitioned.
const Summed* sorted_part(const Kinds& kinds, const Stretch& part) {
    return part.length >= 2 ? &kinds[part] : nullptr;
}

// The distribution of a part's counter: the part's own, or for a part not sorted further every
// one of its orderings (one at most) at 0.
std::vector<unsigned long long> part_counts(const Summed* part, int figure) {
    return part != nullptr ? part->counts[static_cast<std::size_t>(figure)]
                           : std::vector<unsigned long long>{1};
}

// A += B * C, the counts of two independent parts combined, shifted by SHIFT.
void add_product(std::vector<unsigned long long>& a, const std::vector<unsigned long long>& b,
                 const std::vector<unsigned long long>& c, unsigned long long times, int shift) {
    const std::size_t size = b.size() + c.size() - 1 + static_cast<std::size_t>(shift);
    if (a.size() < size) {
        a.resize(size, 0);
    }
    for (std::size_t x = 0; x < b.size(); ++x) {
        if (b[x] == 0) {
            continue;
        }
        for (std::size_t y = 0; y < c.size(); ++y) {
            a[x + y + static_cast<std::size_t>(shift)] += times * b[x] * c[y];
        }
    }
}

// The patterns of one kind of stretch grouped by how many values are below the pivot: their
// counts summed, and how many patterns give each kind of part; with the distributions, how many
// give each partition's counts and both parts together.
struct ByBelow {
    std::array<unsigned long long, figures> counts{};
    // By (largest + 1) * (length + 1) + least + 1 of the left part, and of the right part.
    std::vector<unsigned long long> lefts;
    std::vector<unsigned long long> rights;
    unsigned long long patterns = 0;
    int left_length = 0;
    int right_length = 0;
    // (M, C, K, left's largest and least, right's largest and least) -> patterns
    std::map<std::array<int, 7>, unsigned long long> whole;
};

// The sums of one counter over the parts of one length that COUNTS says how many patterns give,
// by the parts' (largest + 1) * (length + 1) + least + 1 within a stretch of SIDE - 1 values.
mpz_class parts_sum(const Kinds& kinds, const std::vector<unsigned long long>& counts,
                    std::size_t side, int length, std::size_t figure) {
    mpz_class sum;
    if (length < 2) {
        return sum;
    }
    for (std::size_t at = 0; at < counts.size(); ++at) {
        if (counts[at] != 0) {
            const Stretch part{length, static_cast<int>(at / side) - 1,
                               static_cast<int>(at % side) - 1};
            sum += whole(counts[at]) * kinds[part].sums[figure];
        }
    }
    return sum;
}

// The pattern of KIND's known values into PATTERN, and the positions left free. A known largest
// or least value at the middle is the pivot, and every other value is on one side of it;
// elsewhere it is a larger or smaller value.
std::vector<int> free_positions(const Stretch& kind, std::array<unsigned char, 64>& pattern) {
    const int middle = (kind.length - 1) / 2;
    pattern[static_cast<std::size_t>(middle)] = pivot;
    std::vector<int> free;
    for (int p = 0; p < kind.length; ++p) {
        if (p == middle) {
            continue;
        }
        if (kind.largest == middle || p == kind.least) {
            pattern[static_cast<std::size_t>(p)] = below;
        } else if (kind.least == middle || p == kind.largest) {
            pattern[static_cast<std::size_t>(p)] = above;
        } else {
            free.push_back(p);
        }
    }
    return free;
}

// Every pattern of KIND partitioned, grouped by how many values are below the pivot.
std::vector<ByBelow> grouped(const Stretch& kind, bool distributions) {
    const int length = kind.length;
    std::array<unsigned char, 64> pattern{};
    const std::vector<int> free = free_positions(kind, pattern);
    const auto side = static_cast<std::size_t>(length) + 1;
    std::vector<ByBelow> groups(static_cast<std::size_t>(length));
    for (ByBelow& group : groups) {
        group.lefts.assign(side * side, 0);
        group.rights.assign(side * side, 0);
    }
    const auto place = [side](const Stretch& part) {
        return static_cast<std::size_t>(part.largest + 1) * side +
               static_cast<std::size_t>(part.least + 1);
    };
    const std::uint64_t patterns = std::uint64_t{1} << free.size();
    for (std::uint64_t bits = 0; bits < patterns; ++bits) {
        for (std::size_t f = 0; f < free.size(); ++f) {
            pattern[static_cast<std::size_t>(free[f])] = (bits >> f & 1U) != 0 ? above : below;
        }
        const int smaller =
            static_cast<int>(std::count(pattern.begin(), pattern.begin() + length, below));
        const Partitioned made = partition_of(kind, pattern.data());
        ByBelow& group = groups[static_cast<std::size_t>(smaller)];
        group.counts[0] += static_cast<unsigned long long>(made.moves);
        group.counts[1] += static_cast<unsigned long long>(made.counted);
        group.counts[2] += static_cast<unsigned long long>(made.compared);
        ++group.lefts[place(made.left)];
        ++group.rights[place(made.right)];
        ++group.patterns;
        group.left_length = made.left.length;
        group.right_length = made.right.length;
        if (distributions) {
            ++group.whole[{made.moves, made.counted, made.compared, made.left.largest,
                           made.left.least, made.right.largest, made.right.least}];
        }
    }
    return groups;
}

// The distributions of one group of patterns into SUMMED: each pattern's counts shifted onto
// the combined distributions of its two independent parts.
void add_distributions(const Kinds& kinds, const ByBelow& group, Summed& summed) {
    for (const auto& [made, count] : group.whole) {
        const Summed* left = sorted_part(kinds, Stretch{group.left_length, made[3], made[4]});
        const Summed* right = sorted_part(kinds, Stretch{group.right_length, made[5], made[6]});
        for (int figure = 0; figure < figures; ++figure) {
            add_product(summed.counts[static_cast<std::size_t>(figure)], part_counts(left, figure),
                        part_counts(right, figure), count, made[static_cast<std::size_t>(figure)]);
        }
    }
}

void count_kind(Kinds& kinds, const Stretch& kind, bool distributions) {
    const int length = kind.length;
    const int middle = (length - 1) / 2;
    const auto side = static_cast<std::size_t>(length) + 1;
    const std::vector<ByBelow> groups = grouped(kind, distributions);
    // Each pattern with s values below the pivot stands for the orderings of its free smaller
    // values and of its free larger ones, each part's orderings.
    Summed& summed = kinds[kind];
    const int known = (kind.largest >= 0 ? 1 : 0) + (kind.least >= 0 ? 1 : 0);
    summed.orderings = factorial_of(length - known);
    for (int smaller = 0; smaller < length; ++smaller) {
        const ByBelow& group = groups[static_cast<std::size_t>(smaller)];
        if (group.patterns == 0) {
            continue;
        }
        const int free_smaller = smaller - (kind.least >= 0 && kind.least != middle ? 1 : 0);
        const int free_larger =
            length - 1 - smaller - (kind.largest >= 0 && kind.largest != middle ? 1 : 0);
        const mpz_class left_orderings = factorial_of(free_smaller);
        const mpz_class right_orderings = factorial_of(free_larger);
        for (std::size_t figure = 0; figure < figures; ++figure) {
            const mpz_class lefts = parts_sum(kinds, group.lefts, side, group.left_length, figure);
            const mpz_class rights =
                parts_sum(kinds, group.rights, side, group.right_length, figure);
            summed.sums[figure] += left_orderings * right_orderings * whole(group.counts[figure]) +
                                   right_orderings * lefts + left_orderings * rights;
        }
        if (distributions) {
            add_distributions(kinds, group, summed);
        }
    }
}

// Every kind of stretch up to RUN's size, the shorter first, those of one length on the workers;
// false when stopped.
bool count_kinds(const CountingRun& run, Kinds& kinds) {
    for (int length = 2; length <= run.size; ++length) {
        std::vector<Stretch> each;
        for (int largest = -1; largest < length; ++largest) {
            for (int least = -1; least < length; ++least) {
                if (largest < 0 || largest != least) {
                    each.push_back(Stretch{length, largest, least});
                }
            }
        }
        std::atomic<std::size_t> next{0};
        on_workers(std::min<unsigned>(run.jobs, static_cast<unsigned>(each.size())),
                   [&](unsigned /*worker*/) {
                       for (std::size_t k = next++; k < each.size(); k = next++) {
                           if (run.stopped != nullptr && run.stopped->load() != 0) {
                               return;
                           }
                           count_kind(kinds, each[k], run.distributions);
                       }
                   });
        if (run.stopped != nullptr && run.stopped->load() != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool count_hoare_by_patterns(const CountingRun& run, CountedRow& into) {
    Kinds kinds(run.size);
    if (!count_kinds(run, kinds)) {
        return false;
    }
    const Summed& all = kinds[Stretch{run.size, -1, -1}];
    into.orderings = all.orderings.get_str();
    for (int figure = 0; figure < figures; ++figure) {
        CountedFigure& counted = into.figures[static_cast<std::size_t>(figure)];
        counted = figure_of(all.sums[static_cast<std::size_t>(figure)], all.orderings);
        counted.distributed = run.distributions;
        const std::vector<unsigned long long>& counts =
            all.counts[static_cast<std::size_t>(figure)];
        for (std::size_t value = 0; value < counts.size(); ++value) {
            if (counts[value] != 0) {
                counted.distribution.emplace(value, counts[value]);
            }
        }
    }
    // W: every exchange stores two values, and nothing else is stored.
    into.figures[3] = figure_of(2 * all.sums[0], all.orderings);
    into.figures[3].distributed = run.distributions;
    for (const auto& [value, orderings] : into.figures[0].distribution) {
        into.figures[3].distribution.emplace(2 * value, orderings);
    }
    return true;
}

bool count_hoare(const CountingRun& run, CountedRow& into) {
    return run.distributions ? count_hoare_by_patterns(run, into) : count_hoare_by_pairs(run, into);
}

}  // namespace sortlab::compare
