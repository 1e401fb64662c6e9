// Every ordering of 1..n through the methods: each worker takes blocks of consecutive ranks,
// unranks the first ordering of its block and steps through the rest with std::next_permutation.
#include "compare/orderings.h"

#include <algorithm>
#include <numeric>

#include "compare/workers.h"

namespace sortlab::compare {
namespace {

// Orderings in a block: large enough that unranking and taking a block cost nothing measurable,
// small enough to share the work evenly and to stop soon when asked.
constexpr unsigned long long block_orderings = 1ULL << 14;

struct SharedWork {
    const OrderingsRun* run = nullptr;
    unsigned long long total = 0;
    unsigned long long blocks = 0;
    std::atomic<unsigned long long> next_block{0};
    std::atomic<unsigned long long> done{0};
};

// The blocks of orderings, taken until none is left, each sorted by the plain forms and its four
// counts tallied: with the full counts or without, the same work, so that the run with them is
// no slower than the run without (which leaves K and W unread).
void sort_blocks(SharedWork& work, std::vector<MethodCounts>& into, bool shows_progress) {
    const OrderingsRun& run = *work.run;
    const SortingState state(run.size);
    std::vector<SMALLINT> ordering(static_cast<std::size_t>(run.size));
    const std::size_t methods = run.methods.size();
    for (;;) {
        const unsigned long long block = work.next_block.fetch_add(1);
        if (block >= work.blocks ||
            (run.stopped != nullptr && run.stopped->load(std::memory_order_relaxed) != 0)) {
            return;
        }
        const unsigned long long first = block * block_orderings;
        const unsigned long long count = std::min(block_orderings, work.total - first);
        unrank_ordering(first, ordering);
        for (unsigned long long k = 0; k < count; ++k) {
            for (std::size_t method = 0; method < methods; ++method) {
                const FullCounts counts = sort_fully_counted(run.methods[method], ordering.data());
                into[method].moves.add(counts.counts.moves);
                into[method].comparisons.add(counts.counts.comparisons);
                into[method].compared.add(counts.compared);
                into[method].stored.add(counts.stored);
            }
            std::next_permutation(ordering.begin(), ordering.end());
        }
        const unsigned long long done = work.done.fetch_add(count) + count;
        if (shows_progress && run.tick) {
            run.tick(done);
        }
    }
}

}  // namespace

unsigned long long factorial(int n) {
    unsigned long long product = 1;
    for (int k = 2; k <= n; ++k) {
        product *= static_cast<unsigned long long>(k);
    }
    return product;
}

void unrank_ordering(unsigned long long rank, std::span<SMALLINT> into) {
    // The factorial number system: the first value is the one at rank / (n - 1)! among those
    // left, and so on.
    std::vector<SMALLINT> left(into.size());
    std::iota(left.begin(), left.end(), SMALLINT{1});
    for (std::size_t place = 0; place < into.size(); ++place) {
        const unsigned long long block = factorial(static_cast<int>(into.size() - place - 1));
        const auto which = static_cast<std::ptrdiff_t>(rank / block);
        rank %= block;
        into[place] = left[static_cast<std::size_t>(which)];
        left.erase(left.begin() + which);
    }
}

bool sort_every_ordering(const OrderingsRun& run, std::vector<MethodCounts>& into) {
    SharedWork work;
    work.run = &run;
    work.total = factorial(run.size);
    work.blocks = (work.total + block_orderings - 1) / block_orderings;
    const auto workers =
        static_cast<unsigned>(std::clamp<unsigned long long>(run.jobs, 1, work.blocks));
    std::vector<std::vector<MethodCounts>> each(workers,
                                                std::vector<MethodCounts>(run.methods.size()));
    on_workers(workers, [&](unsigned worker) { sort_blocks(work, each[worker], worker == 0); });
    into.assign(run.methods.size(), MethodCounts{});
    for (const std::vector<MethodCounts>& part : each) {
        for (std::size_t method = 0; method < part.size(); ++method) {
            into[method].moves.add_all(part[method].moves);
            into[method].comparisons.add_all(part[method].comparisons);
            into[method].compared.add_all(part[method].compared);
            into[method].stored.add_all(part[method].stored);
        }
    }
    return run.stopped == nullptr || run.stopped->load() == 0;
}

}  // namespace sortlab::compare
