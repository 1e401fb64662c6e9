// The Hoare sort counted over every ordering of 1..n by the pairs of its scans. Every stretch the
// sort meets is of a kind, its length and where its former pivots stand, its other values in an
// order uniform over their orderings; a kind's sums over its orderings are its partitions' counts
// summed over the pivot's rank and the patterns of smaller and larger values, and its parts' sums
// times how many patterns give each part. Those pattern counts are products of binomial
// coefficients (hoare_pairs.cpp), so a kind takes a time of a power of its length; the kinds,
// found from the shortest up, those of one length at once on the workers, take a time that grows
// as about n^6.
#include <algorithm>
#include <atomic>
#include <vector>

#include "compare/count_hoare.h"
#include "compare/exact_number.h"
#include "compare/hoare_pairs.h"
#include "compare/workers.h"

namespace sortlab::compare {
namespace {

using hoare_pairs::Binomials;
using hoare_pairs::Counts;
using hoare_pairs::Kind;
using hoare_pairs::KindSums;
using hoare_pairs::Sums;

// A kind's sums over its orderings: for each rank of the pivot, each pattern stands for the
// orderings of its free smaller values and of its free larger ones, and each part for its own
// orderings times the other part's.
void count_kind(const Binomials& choose, const std::vector<mpz_class>& factorials, KindSums& sums,
                const Kind& kind) {
    const int length = kind.length;
    const int middle = (length - 1) / 2;
    // A known value at the middle is the pivot: all the others are on one side of it.
    Kind patterned = kind;
    int fewest = kind.least >= 0 ? 1 : 0;
    int most = length - 1 - (kind.largest >= 0 ? 1 : 0);
    if (kind.largest == middle) {
        patterned.largest = -1;
        fewest = length - 1;
        most = length - 1;
    } else if (kind.least == middle) {
        patterned.least = -1;
        fewest = 0;
        most = 0;
    }
    Sums total;
    Counts counts;
    Sums left;
    Sums right;
    mpz_class both;
    mpz_class own;
    for (int smaller = fewest; smaller <= most; ++smaller) {
        for (std::size_t f = 0; f < hoare_pairs::figures; ++f) {
            left[f] = 0;
            right[f] = 0;
        }
        hoare_pairs::partitions_of(choose, sums, patterned, smaller, counts, left, right);
        const mpz_class& smaller_orderings =
            factorials[static_cast<std::size_t>(smaller - (patterned.least >= 0 ? 1 : 0))];
        const mpz_class& larger_orderings = factorials[static_cast<std::size_t>(
            length - 1 - smaller - (patterned.largest >= 0 ? 1 : 0))];
        for (std::size_t f = 0; f < hoare_pairs::figures; ++f) {
            mpz_addmul(total[f].get_mpz_t(), larger_orderings.get_mpz_t(), left[f].get_mpz_t());
            mpz_addmul(total[f].get_mpz_t(), smaller_orderings.get_mpz_t(), right[f].get_mpz_t());
        }
        // The partition's own counts, for each pattern once in each of its orderings. C + 2 M is
        // the length less one, and one more where the pivot stands alone between the scans at the
        // end; K adds the two tests that stop the scans in each round.
        both = smaller_orderings * larger_orderings;
        own = counts.patterns * (length - 1) + counts.ends;
        mpz_addmul(total[1].get_mpz_t(), both.get_mpz_t(), own.get_mpz_t());
        mpz_addmul(total[2].get_mpz_t(), both.get_mpz_t(), own.get_mpz_t());
        own = 2 * counts.moves;
        mpz_submul(total[1].get_mpz_t(), both.get_mpz_t(), own.get_mpz_t());
        mpz_addmul(total[0].get_mpz_t(), both.get_mpz_t(), counts.moves.get_mpz_t());
        own = 2 * counts.idle;
        mpz_addmul(total[2].get_mpz_t(), both.get_mpz_t(), own.get_mpz_t());
    }
    sums[kind] = total;
}

// The fewest steps of one length's kinds worth sharing between the workers.
constexpr std::size_t shared_steps = 1000000;

// Every kind the sort meets up to RUN's size, the shorter first, those of one length on the
// workers; false when stopped.
bool count_kinds(const CountingRun& run, const Binomials& choose, KindSums& sums) {
    std::vector<mpz_class> factorials(static_cast<std::size_t>(run.size) + 1);
    factorials[0] = 1;
    for (int n = 1; n <= run.size; ++n) {
        factorials[static_cast<std::size_t>(n)] = factorials[static_cast<std::size_t>(n - 1)] * n;
    }
    const auto stopped = [&run] { return run.stopped != nullptr && run.stopped->load() != 0; };
    for (int length = 2; length <= run.size; ++length) {
        std::vector<Kind> each{Kind{length, -1, -1}};
        for (int p = 0; length <= sums.most_one_known() && p < length; ++p) {
            each.push_back(Kind{length, p, -1});
            each.push_back(Kind{length, -1, p});
        }
        for (int p = 0; length <= sums.most_two_known() && p < length; ++p) {
            for (int q = 0; q < length; ++q) {
                if (q != p) {
                    each.push_back(Kind{length, p, q});
                }
            }
        }
        std::atomic<std::size_t> next{0};
        const auto work = [&](unsigned /*worker*/) {
            for (std::size_t k = next++; k < each.size() && !stopped(); k = next++) {
                count_kind(choose, factorials, sums, each[k]);
            }
        };
        // A kind takes about its length cubed steps; where the length's kinds take less time
        // than starting the threads, they are counted here.
        const auto cube = static_cast<std::size_t>(length) * static_cast<std::size_t>(length) *
                          static_cast<std::size_t>(length);
        const std::size_t workers =
            each.size() * cube < shared_steps ? 1 : std::min<std::size_t>(run.jobs, each.size());
        on_workers(static_cast<unsigned>(workers), work);
        if (stopped()) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool count_hoare_by_pairs(const CountingRun& run, CountedRow& into) {
    const Binomials choose(run.size);
    KindSums sums(run.size, run.size / 2, run.size / 2 / 2);
    if (!count_kinds(run, choose, sums)) {
        return false;
    }
    const Sums& all = sums[Kind{run.size, -1, -1}];
    const mpz_class orderings = factorial_of(run.size);
    into.orderings = orderings.get_str();
    for (std::size_t figure = 0; figure < hoare_pairs::figures; ++figure) {
        into.figures[figure] = figure_of(all[figure], orderings);
    }
    // W: every exchange stores two values, and nothing else is stored.
    into.figures[3] = figure_of(2 * all[0], orderings);
    return true;
}

}  // namespace sortlab::compare
