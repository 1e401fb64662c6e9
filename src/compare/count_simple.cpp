// The counters over every ordering of 1..n of the methods that follow an ordering's inversion
// table, whose entries are independent and uniform (the k-th from 0 to k - 1), or its cycles: a
// method that moves each value past the larger ones before it and compares once more where one
// smaller stops it; one that exchanges n minus the cycles; one that moves every inversion once,
// in one pass more than the most larger values any value has before it, at most n - 1.
#include <algorithm>
#include <functional>
#include <vector>

#include "compare/exact_number.h"

namespace sortlab::compare {
namespace {

using Counts = std::vector<unsigned long long>;  // orderings by value

// A convolved with B: the counts of the sum of two independent counters.
Counts convolved(const Counts& a, const Counts& b) {
    Counts sum(a.size() + b.size() - 1, 0);
    for (std::size_t x = 0; x < a.size(); ++x) {
        for (std::size_t y = 0; y < b.size(); ++y) {
            sum[x + y] += a[x] * b[y];
        }
    }
    return sum;
}

// The counts of the inversions of the orderings of 1..n: the k-th entry of the table from 0 to
// k - 1, each once.
Counts inversions(int n) {
    Counts counts{1};
    for (int k = 2; k <= n; ++k) {
        counts = convolved(counts, Counts(static_cast<std::size_t>(k), 1));
    }
    return counts;
}

// COUNTS with every value V taken to SHIFT + TIMES V.
Counts scaled(const Counts& counts, unsigned long long times, unsigned long long shift) {
    Counts out(static_cast<std::size_t>(shift + times * (counts.size() - 1) + 1), 0);
    for (std::size_t value = 0; value < counts.size(); ++value) {
        out[static_cast<std::size_t>(shift + times * value)] += counts[value];
    }
    return out;
}

// A counted figure from its counts: the sum in GMP's numbers, the distribution whole.
CountedFigure from_counts(const Counts& counts, const mpz_class& orderings) {
    mpz_class sum;
    Distribution distribution;
    for (std::size_t value = 0; value < counts.size(); ++value) {
        if (counts[value] != 0) {
            sum += whole(value) * whole(counts[value]);
            distribution.emplace(value, counts[value]);
        }
    }
    CountedFigure figure = figure_of(sum, orderings);
    figure.distributed = true;
    figure.distribution = std::move(distribution);
    return figure;
}

// The harmonic number 1 + 1/2 + ... + 1/n, exactly.
mpq_class harmonic(int n) {
    mpq_class sum;
    for (int k = 1; k <= n; ++k) {
        sum += mpq_class(1, k);
    }
    return sum;
}

// The figure of the mean MEAN over ORDERINGS orderings, without its distribution.
CountedFigure from_mean(const mpq_class& mean, const mpz_class& orderings) {
    const mpq_class sum = mean * orderings;
    return figure_of(sum.get_num() / sum.get_den(), orderings);
}

// Fills the row from the four counters' counts where n! fits them, or from their exact means.
void fill_row(const CountingRun& run, CountedRow& into, const std::function<Counts(int)>& counts,
              const std::function<mpq_class(int)>& means) {
    const mpz_class orderings = factorial_of(run.size);
    into.orderings = orderings.get_str();
    for (int figure = 0; figure < 4; ++figure) {
        into.figures[static_cast<std::size_t>(figure)] =
            run.distributions ? from_counts(counts(figure), orderings)
                              : from_mean(means(figure), orderings);
    }
}

}  // namespace

// By the inversions and the minima: M is the inversions; C the same and one more for each value
// that a smaller one before it stops, all but the values less than every one before them (1/k of
// the orderings for the k-th); K = C, and W = M + n - 1, each value put back once.
bool count_inversions_minima(const CountingRun& run, CountedRow& into) {
    const int n = run.size;
    const auto counts = [n](int figure) {
        if (figure == 0 || figure == 3) {
            return scaled(inversions(n), 1, figure == 0 ? 0 : static_cast<unsigned>(n) - 1);
        }
        // The k-th value makes s + 1 comparisons for s < k - 1 values moved, k - 1 for all.
        Counts compared{1};
        for (int k = 2; k <= n; ++k) {
            Counts each(static_cast<std::size_t>(k), 1);
            each[0] = 0;
            each[static_cast<std::size_t>(k) - 1] = 2;
            compared = convolved(compared, each);
        }
        return compared;
    };
    const auto means = [n](int figure) {
        mpq_class moves(n * (n - 1), 4);
        if (figure == 0) {
            return moves;
        }
        if (figure == 3) {
            return mpq_class(moves + (n - 1));
        }
        return mpq_class(moves + n - harmonic(n));
    };
    fill_row(run, into, counts, means);
    return true;
}

// By the cycles: C is n (n - 1) / 2 on every ordering; M, an exchange for each value not in its
// place when its round comes, is n less the cycles of the ordering, whose counts are the Stirling
// numbers of the first kind; K = C and W = 2 M.
bool count_cycles(const CountingRun& run, CountedRow& into) {
    const int n = run.size;
    const auto counts = [n](int figure) {
        if (figure == 1 || figure == 2) {
            Counts once(static_cast<std::size_t>(n * (n - 1) / 2) + 1, 0);
            once.back() = 1;
            for (int k = 2; k <= n; ++k) {
                once.back() *= static_cast<unsigned long long>(k);
            }
            return once;
        }
        // cycles[c]: the orderings of 1..k with c cycles, the k-th value a cycle of its own or
        // placed after any of the k - 1 others in theirs.
        Counts cycles{0, 1};
        for (int k = 2; k <= n; ++k) {
            Counts next(static_cast<std::size_t>(k) + 1, 0);
            for (std::size_t c = 1; c < cycles.size(); ++c) {
                next[c + 1] += cycles[c];
                next[c] += static_cast<unsigned long long>(k - 1) * cycles[c];
            }
            cycles = std::move(next);
        }
        Counts moves(static_cast<std::size_t>(n), 0);
        for (std::size_t c = 1; c < cycles.size(); ++c) {
            moves[static_cast<std::size_t>(n) - c] = cycles[c];
        }
        return scaled(moves, figure == 3 ? 2 : 1, 0);
    };
    const auto means = [n](int figure) {
        if (figure == 1 || figure == 2) {
            return mpq_class(n * (n - 1), 2);
        }
        mpq_class moves = n - harmonic(n);
        return figure == 3 ? mpq_class(2 * moves) : moves;
    };
    fill_row(run, into, counts, means);
    return true;
}

// By the inversions and the largest entry of their table: M is the inversions and W = 2 M. The
// passes with exchanges are as many as the most larger values that any value has before it, p,
// and one pass more sees the array sorted, n - 1 passes at most, the t-th of n - t comparisons:
// C = K = the comparisons of min(p + 1, n - 1) passes. The orderings with p <= k are
// k! (k + 1)^(n - k), the entries of the inversion table by values each at most k.
bool count_inversions_largest(const CountingRun& run, CountedRow& into) {
    const int n = run.size;
    const auto comparisons = [n](int passes) {
        return static_cast<unsigned long long>(passes) * static_cast<unsigned long long>(n) -
               static_cast<unsigned long long>(passes) *
                   static_cast<unsigned long long>(passes + 1) / 2;
    };
    // The orderings whose p is exactly k, for k = 0..n - 1, each told to TAKE in turn: k!
    // (k + 1)^(n - k) less the same for k - 1, made as they are needed, as they are large.
    const auto each_p = [n](const std::function<void(int k, const mpz_class& exactly)>& take) {
        mpz_class factorial = 1;
        mpz_class below;
        for (int k = 0; k < n; ++k) {
            if (k > 0) {
                factorial *= k;
            }
            mpz_class at_most;
            const auto base = static_cast<unsigned long>(k) + 1;
            const auto exponent = static_cast<unsigned long>(n) - static_cast<unsigned long>(k);
            mpz_ui_pow_ui(at_most.get_mpz_t(), base, exponent);
            at_most *= factorial;
            take(k, at_most - below);
            below = at_most;
        }
    };
    const auto counts = [&](int figure) {
        if (figure == 0 || figure == 3) {
            return scaled(inversions(n), figure == 0 ? 1 : 2, 0);
        }
        Counts compared;
        each_p([&](int k, const mpz_class& exactly) {
            const auto value = static_cast<std::size_t>(comparisons(std::min(k + 1, n - 1)));
            compared.resize(std::max(compared.size(), value + 1), 0);
            compared[value] += std::stoull(exactly.get_str());
        });
        return compared;
    };
    const auto means = [&](int figure) {
        mpq_class moves(n * (n - 1), 4);
        if (figure == 0) {
            return moves;
        }
        if (figure == 3) {
            return mpq_class(2 * moves);
        }
        mpz_class sum;
        each_p([&](int k, const mpz_class& exactly) {
            sum += exactly * whole(comparisons(std::min(k + 1, n - 1)));
        });
        return mpq_class(sum, factorial_of(n));
    };
    fill_row(run, into, counts, means);
    return true;
}

}  // namespace sortlab::compare
