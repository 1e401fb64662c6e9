// The heap sort counted over every ordering of 1..n without visiting them. The build makes each
// subtree a heap from two heaps below it, and spreads the orderings of a subtree's values evenly
// over the heaps of them; so the sift that makes a subtree a heap meets a value of a uniform rank
// above two uniform heaps of a uniform split of the others, and its counts are summed over that
// rank alone. Each heap of n values is then reached by n!/H(n) orderings, and the sorting phase
// is summed over the heaps themselves, each sorted by the method's own sift.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "compare/exact_number.h"
#include "compare/workers.h"
#include "sort/sort.h"

namespace sortlab::compare {
namespace {

constexpr int figures = 4;  // M, C, K, W
using Figures = std::array<mpq_class, figures>;

// The nodes of the subtree of node NODE in a heap of COUNT nodes.
int subtree(int node, int count) {
    if (node >= count) {
        return 0;
    }
    return 1 + subtree(2 * node + 1, count) + subtree(2 * node + 2, count);
}

mpz_class choose(int n, int k) {
    mpz_class ways;
    if (k < 0 || k > n) {
        return ways;
    }
    mpz_bin_uiui(ways.get_mpz_t(), static_cast<unsigned long>(n), static_cast<unsigned long>(k));
    return ways;
}

// The mean counts of a sift whose hole is at NODE of a heap of COUNT nodes, the values below it
// two uniform heaps of a uniform split of the subtree's other values, of which SMALLER are smaller
// than the sifted value: as the sift counts them, the right child taken and the value fitting in
// C, every comparison in K, the children moved up in M, and each move and the last store in W.
class Sifts {
  public:
    explicit Sifts(int count) : count_(count), means_(static_cast<std::size_t>(count)) {}

    const Figures& mean(int node, int smaller) {
        std::vector<Figures>& at = means_[static_cast<std::size_t>(node)];
        if (at.empty()) {
            const int others = subtree(node, count_) - 1;
            for (int k = 0; k <= others; ++k) {
                at.push_back(found(node, k, others));
            }
        }
        return at[static_cast<std::size_t>(smaller)];
    }

  private:
    Figures found(int node, int smaller, int others) {
        Figures counts;
        const int left = 2 * node + 1;
        const int right = left + 1;
        if (left >= count_) {
            counts[3] = 1;  // a leaf: no comparison, and the value is stored where it comes to rest
            return counts;
        }
        const int left_nodes = subtree(left, count_);
        const int right_nodes = subtree(right, count_);
        // The larger child holds the largest of the others, in the right subtree with the odds of
        // its share; choosing between two children is a comparison, taking the right one counts.
        const mpq_class to_right(right_nodes, others);
        if (right_nodes > 0) {
            counts[1] += to_right;
            counts[2] += 1;
        }
        counts[2] += 1;  // the sifted value against the larger child
        if (smaller == others) {
            counts[1] += 1;  // it fits, and is stored in the hole
            counts[3] += 1;
            return counts;
        }
        // The child moves up, and the sift goes on below it: the subtree's values but its
        // largest, a uniform share of the others but the largest, hold a hypergeometric number
        // of the values smaller than the sifted one.
        counts[0] += 1;
        counts[3] += 1;
        for (const int child : {left, right}) {
            const int nodes = child == left ? left_nodes : right_nodes;
            if (nodes == 0) {
                continue;
            }
            const mpq_class odds = child == left ? mpq_class(1 - to_right) : to_right;
            const mpz_class all = choose(others - 1, nodes - 1);
            for (int k = 0; k <= std::min(smaller, nodes - 1); ++k) {
                const mpz_class ways =
                    choose(smaller, k) * choose(others - 1 - smaller, nodes - 1 - k);
                if (ways == 0) {
                    continue;
                }
                const mpq_class chance = odds * mpq_class(ways, all);
                const Figures& below = mean(child, k);
                for (std::size_t f = 0; f < figures; ++f) {
                    counts[f] += chance * below[f];
                }
            }
        }
        for (mpq_class& each : counts) {
            each.canonicalize();
        }
        return counts;
    }

    int count_;
    std::vector<std::vector<Figures>> means_;
};

// The mean counts of the build: every sift from node n/2 - 1 down to the root, each over the
// uniform rank of its value among its subtree's.
Figures build_means(int n) {
    Sifts sifts(n);
    Figures sums;
    for (int node = n / 2 - 1; node >= 0; --node) {
        const int nodes = subtree(node, n);
        for (int smaller = 0; smaller < nodes; ++smaller) {
            const Figures& sift = sifts.mean(node, smaller);
            for (std::size_t f = 0; f < figures; ++f) {
                sums[f] += sift[f] / nodes;
            }
        }
    }
    return sums;
}

// Every heap of a set of values, filled node by node: a node takes the largest value of its set,
// its children subtrees each a share of the rest, in every way.
struct Filling {
    int count = 0;
    std::array<SMALLINT, 32> heap{};                  // node k at heap[k]
    std::vector<std::pair<int, std::uint32_t>> todo;  // nodes still to fill, with their values
    std::array<unsigned long long, figures> sums{};
    unsigned long long heaps = 0;
    const std::atomic<int>* stopped = nullptr;
};

// The sorting phase of the method on one heap, by its own sift: the root to the end, again and
// again, and the value it replaces sifted down.
void sort_heap(Filling& filling) {
    const int n = filling.count;
    std::copy(filling.heap.begin(), filling.heap.begin() + n, A + 1);
    M = 0.0;
    C = 0.0;
    KK = 0.0;
    WW = 0.0;
    for (int i = n - 1; i >= 1; --i) {
        const SMALLINT current = A[i + 1];
        A[i + 1] = A[1];
        WW = WW + 1;  // the root moved to the end
        DOWNHEAP(0, static_cast<SMALLINT>(i), current);
    }
    filling.sums[0] += static_cast<unsigned long long>(M);
    filling.sums[1] += static_cast<unsigned long long>(C);
    filling.sums[2] += static_cast<unsigned long long>(KK);
    filling.sums[3] += static_cast<unsigned long long>(WW);
    ++filling.heaps;
}

// Every choice of NODES of the values of REST (a set of bits), each told to TAKE as its own set.
template <typename Take>
void each_share(std::uint32_t rest, int nodes, const Take& take) {
    std::vector<int> bits;
    for (int bit = 0; bit < 32; ++bit) {
        if ((rest >> bit & 1U) != 0) {
            bits.push_back(bit);
        }
    }
    // A mask over BITS with NODES bits, in Gosper's order of masks with as many bits.
    const std::uint64_t last = std::uint64_t{1} << bits.size();
    for (std::uint64_t pick = (std::uint64_t{1} << nodes) - 1; pick < last;) {
        std::uint32_t share = 0;
        for (std::size_t b = 0; b < bits.size(); ++b) {
            share |= (pick >> b & 1U) != 0 ? std::uint32_t{1} << bits[b] : 0U;
        }
        take(share);
        const std::uint64_t lowest = pick & (~pick + 1);
        const std::uint64_t ripple = pick + lowest;
        pick = ripple | (((pick ^ ripple) >> 2) / lowest);
    }
}

void fill(Filling& filling) {
    if (filling.todo.empty()) {
        sort_heap(filling);
        return;
    }
    if (filling.stopped != nullptr && filling.stopped->load(std::memory_order_relaxed) != 0) {
        return;
    }
    const auto [node, values] = filling.todo.back();
    filling.todo.pop_back();
    const int top = static_cast<int>(std::bit_width(values)) - 1;  // the largest value
    filling.heap[static_cast<std::size_t>(node)] = static_cast<SMALLINT>(top);
    const std::uint32_t rest = values & ~(std::uint32_t{1} << top);
    const int left = 2 * node + 1;
    const int left_nodes = subtree(left, filling.count);
    if (left_nodes == 0) {
        fill(filling);
    } else {
        each_share(rest, left_nodes, [&filling, rest, left](std::uint32_t share) {
            if (rest != share) {
                filling.todo.emplace_back(left + 1, rest & ~share);
            }
            filling.todo.emplace_back(left, share);
            fill(filling);
            filling.todo.pop_back();
            if (rest != share) {
                filling.todo.pop_back();
            }
        });
    }
    filling.todo.emplace_back(node, values);
}

}  // namespace

bool count_heap(const CountingRun& run, CountedRow& into) {
    const int n = run.size;
    const mpz_class orderings = factorial_of(n);
    const Figures build = build_means(n);
    // The heaps, shared out between the workers by the values of the root's left subtree.
    const int left_nodes = subtree(1, n);
    std::vector<std::uint32_t> shares;
    for (std::uint32_t pick = (std::uint32_t{1} << left_nodes) - 1; pick < (1U << (n - 1));) {
        shares.push_back(pick << 1);  // values 1..n - 1, bit v for the value v
        const std::uint32_t lowest = pick & (~pick + 1);
        const std::uint32_t ripple = pick + lowest;
        pick = ripple | (((pick ^ ripple) >> 2) / lowest);
    }
    const std::uint32_t values = ((std::uint32_t{1} << n) - 1) << 1;
    std::vector<Filling> each(std::max(1U, std::min<unsigned>(run.jobs, 64)));
    std::atomic<std::size_t> next{0};
    on_workers(static_cast<unsigned>(each.size()), [&](unsigned worker) {
        const SortingState state(n);
        Filling& filling = each[worker];
        filling.count = n;
        filling.stopped = run.stopped;
        filling.heap[0] = static_cast<SMALLINT>(n);
        for (std::size_t k = next++; k < shares.size(); k = next++) {
            const std::uint32_t share = shares[k];
            const std::uint32_t rest = values & ~(std::uint32_t{1} << n) & ~share;
            if (rest != 0) {
                filling.todo.emplace_back(2, rest);
            }
            filling.todo.emplace_back(1, share);
            fill(filling);
            filling.todo.clear();
        }
    });
    if (run.stopped != nullptr && run.stopped->load() != 0) {
        return false;
    }
    mpz_class heaps;
    std::array<mpz_class, figures> sorting;
    for (const Filling& filling : each) {
        heaps += whole(filling.heaps);
        for (std::size_t f = 0; f < figures; ++f) {
            sorting[f] += whole(filling.sums[f]);
        }
    }
    into.orderings = orderings.get_str();
    for (std::size_t f = 0; f < figures; ++f) {
        // The build's mean times n!, and each heap's sorting times the n!/H(n) orderings.
        const mpq_class sum = build[f] * orderings + mpq_class(sorting[f] * orderings, heaps);
        into.figures[f] = figure_of(sum.get_num() / sum.get_den(), orderings);
    }
    return true;
}

}  // namespace sortlab::compare
