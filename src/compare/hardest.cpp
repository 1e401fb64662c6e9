// The hardest arrays of the methods that do not build their own: every ordering tried up to ten
// values, and a deterministic local search above.
#include "compare/hardest.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "array/mt19937.h"
#include "compare/orderings.h"
#include "fill/inputs.h"

namespace sortlab::compare {
namespace {

// Whether A is harder than B: more comparisons, or as many and more moves.
bool harder(const Counts& a, const Counts& b) {
    return a.comparisons != b.comparisons ? a.comparisons > b.comparisons : a.moves > b.moves;
}

struct Candidate {
    Hardest hardest;
    unsigned long long order = 0;  // its rank, or its restart: the lower wins a tie
    bool any = false;
};

// Whether A is to be kept over B: harder, or as hard and earlier.
bool better(const Candidate& a, const Candidate& b) {
    if (!b.any) {
        return a.any;
    }
    if (!a.any) {
        return false;
    }
    if (harder(a.hardest.counts, b.hardest.counts)) {
        return true;
    }
    return !harder(b.hardest.counts, a.hardest.counts) && a.order < b.order;
}

struct SharedSearch {
    const HardestSearch* search = nullptr;
    unsigned long long items = 0;  // blocks of orderings, or restarts
    std::atomic<unsigned long long> next{0};
    std::atomic<unsigned long long> done{0};
    std::vector<std::vector<SMALLINT>> starts;  // the restarts' first orderings
};

bool stopping(const HardestSearch& search) {
    return search.stopped != nullptr && search.stopped->load(std::memory_order_relaxed) != 0;
}

constexpr unsigned long long block_orderings = 1ULL << 12;

// Every ordering of its blocks; the hardest, the first in rank order of the hardest, in BEST.
void try_every_ordering(SharedSearch& shared, Candidate& best, bool shows_progress) {
    const HardestSearch& search = *shared.search;
    const SortingState state(search.size);
    const unsigned long long total = factorial(search.size);
    std::vector<SMALLINT> ordering(static_cast<std::size_t>(search.size));
    for (unsigned long long block = shared.next++; block < shared.items && !stopping(search);
         block = shared.next++) {
        const unsigned long long first = block * block_orderings;
        const unsigned long long count = std::min(block_orderings, total - first);
        unrank_ordering(first, ordering);
        for (unsigned long long k = 0; k < count; ++k) {
            const Counts counts = sort_counted(search.sort, ordering.data());
            if (!best.any || harder(counts, best.hardest.counts)) {
                best = Candidate{Hardest{ordering, counts}, first + k, true};
            }
            std::next_permutation(ordering.begin(), ordering.end());
        }
        const unsigned long long done = shared.done.fetch_add(count) + count;
        if (shows_progress && search.tick) {
            search.tick(done);
        }
    }
}

// One restart of the local search: exchanges of two positions drawn from the restart's own
// generator, each kept when the array is at least as hard as before it.
Candidate climb(const HardestSearch& search, std::vector<SMALLINT> ordering,
                unsigned long long restart, SharedSearch& shared, bool shows_progress) {
    const int size = search.size;
    MT19937 draws(static_cast<std::uint32_t>(search.seed + 1 + restart));
    Counts now = sort_counted(search.sort, ordering.data());
    Candidate best{Hardest{ordering, now}, restart, true};
    const unsigned long long exchanges =
        search.exchanges != 0 ? search.exchanges : search_exchanges(size);
    for (unsigned long long k = 0; k < exchanges; ++k) {
        // Before every try, whose sort can take a tenth of a second at the largest sizes: a stop
        // ends the search within the sort under way.
        if (stopping(search)) {
            break;
        }
        const auto i = static_cast<std::size_t>(BELOW(draws, size));
        const auto j =
            static_cast<std::size_t>((static_cast<int>(i) + 1 + BELOW(draws, size - 1)) % size);
        std::swap(ordering[i], ordering[j]);
        const Counts tried = sort_counted(search.sort, ordering.data());
        if (harder(now, tried)) {
            std::swap(ordering[i], ordering[j]);
        } else {
            now = tried;
            if (harder(now, best.hardest.counts)) {
                best.hardest = Hardest{ordering, now};
            }
        }
        if ((k & 255U) == 255U) {
            const unsigned long long done = shared.done.fetch_add(256) + 256;
            if (shows_progress && search.tick) {
                search.tick(done);
            }
        }
    }
    return best;
}

void search_restarts_of(SharedSearch& shared, Candidate& best, bool shows_progress) {
    const HardestSearch& search = *shared.search;
    const SortingState state(search.size);
    for (unsigned long long restart = shared.next++; restart < shared.items && !stopping(search);
         restart = shared.next++) {
        const Candidate found = climb(search, shared.starts[static_cast<std::size_t>(restart)],
                                      restart, shared, shows_progress);
        if (better(found, best)) {
            best = found;
        }
    }
}

}  // namespace

unsigned long long search_exchanges(int size) {
    // About four million values sorted by each restart: at 200 values 20 000 exchanges.
    return std::max<unsigned long long>(256, 4000000ULL / static_cast<unsigned long long>(size));
}

unsigned long long search_arrays(int size) {
    if (size <= most_exhaustive_size) {
        return factorial(size);
    }
    return search_restarts * (search_exchanges(size) / 256 * 256);
}

bool find_hardest(const HardestSearch& search, Hardest& found) {
    SharedSearch shared;
    shared.search = &search;
    const bool every = search.size <= most_exhaustive_size;
    if (every) {
        shared.items = (factorial(search.size) + block_orderings - 1) / block_orderings;
    } else {
        shared.items = search_restarts;
        // The restarts begin from the first orderings of the permutation kind of the seed, drawn
        // in order as sortlab-compare draws them.
        MT19937 from(static_cast<std::uint32_t>(search.seed));
        const INPUTKIND* const kind = INPUTNAMED("permutation");
        for (unsigned k = 0; k < search_restarts; ++k) {
            std::vector<SMALLINT> start(static_cast<std::size_t>(search.size));
            kind->MAKE(start, from);
            shared.starts.push_back(std::move(start));
        }
    }
    const auto workers =
        static_cast<unsigned>(std::clamp<unsigned long long>(search.jobs, 1, shared.items));
    std::vector<Candidate> bests(workers);
    on_workers(workers, [&](unsigned worker) {
        if (every) {
            try_every_ordering(shared, bests[worker], worker == 0);
        } else {
            search_restarts_of(shared, bests[worker], worker == 0);
        }
    });
    found = std::accumulate(bests.begin(), bests.end(), Candidate{},
                            [](const Candidate& kept, const Candidate& each) {
                                return better(each, kept) ? each : kept;
                            })
                .hardest;
    return !stopping(search);
}

std::string hardest_file_text(std::string_view method, bool built, const Hardest& found,
                              const std::optional<FullCounts>& full) {
    std::string text = "hardest array of " + std::to_string(found.values.size()) + " values for " +
                       std::string(method) + " (" +
                       (built                                         ? "built"
                        : found.values.size() <= most_exhaustive_size ? "every ordering tried"
                                                                      : "local search") +
                       "): M = " + std::to_string(found.counts.moves) +
                       " C = " + std::to_string(found.counts.comparisons);
    if (full) {
        text += " K = ";
        text += std::to_string(full->compared);
        text += " W = ";
        text += std::to_string(full->stored);
    }
    text += '\n';
    for (const SMALLINT value : found.values) {
        text += std::to_string(value);
        text += '\n';
    }
    return text;
}

}  // namespace sortlab::compare
