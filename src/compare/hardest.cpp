// The hardest arrays of the methods: every ordering tried up to twelve values; above, by C those
// of the methods that build their own, the others' found by a deterministic search that escapes
// local maxima: exchanges of two values, a worse array taken with odds that fall as it cools.
#include "compare/hardest.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <utility>

#include "array/mt19937.h"
#include "compare/orderings.h"
#include "fill/inputs.h"
#include "sort/sort.h"

namespace sortlab::compare {
namespace {

// The counter maximised and the one that breaks its ties.
unsigned long long first_of(const Counts& counts, bool by_moves) {
    return by_moves ? counts.moves : counts.comparisons;
}
unsigned long long second_of(const Counts& counts, bool by_moves) {
    return by_moves ? counts.comparisons : counts.moves;
}

// Whether A is harder than B: more of the counter maximised, or as much and more of the other.
bool harder(const Counts& a, const Counts& b, bool by_moves) {
    return first_of(a, by_moves) != first_of(b, by_moves)
               ? first_of(a, by_moves) > first_of(b, by_moves)
               : second_of(a, by_moves) > second_of(b, by_moves);
}

struct Candidate {
    Hardest hardest;
    unsigned long long order = 0;  // its rank, or its restart: the lower wins a tie
    bool any = false;
};

// Whether A is to be kept over B: harder, or as hard and earlier.
bool better(const Candidate& a, const Candidate& b, bool by_moves) {
    if (!b.any) {
        return a.any;
    }
    if (!a.any) {
        return false;
    }
    if (harder(a.hardest.counts, b.hardest.counts, by_moves)) {
        return true;
    }
    return !harder(b.hardest.counts, a.hardest.counts, by_moves) && a.order < b.order;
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
            if (!best.any || harder(counts, best.hardest.counts, search.by_moves)) {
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

// The arrays tried by one restart: the budget shared evenly, the first restarts taking one more
// where it does not divide.
unsigned long long restart_tries(const HardestSearch& search, unsigned long long restart) {
    const unsigned long long budget = search_arrays(search);
    return budget / search_restarts + (restart < budget % search_restarts ? 1 : 0);
}

// The bounds. A partition of k values makes C + 2 M = k - 1 + d with d 1 or 2, so M is at most
// (k + 1) / 2, and the parts' lengths follow from how many values are below the pivot.
unsigned long long partitions_moves_bound(int size) {
    std::vector<unsigned long long> most(static_cast<std::size_t>(size) + 1, 0);
    for (int k = 2; k <= size; ++k) {
        const int middle = (k - 1) / 2;
        unsigned long long parts = 0;
        for (int below = 0; below < k; ++below) {
            const int left = below < middle ? below + 1 : below;
            const int right = below <= middle ? k - 1 - below : k - below;
            parts = std::max(parts, most[static_cast<std::size_t>(left)] +
                                        most[static_cast<std::size_t>(right)]);
        }
        most[static_cast<std::size_t>(k)] = static_cast<unsigned long long>(k + 1) / 2 + parts;
    }
    return most[static_cast<std::size_t>(size)];
}

// C along the chains of the halved gaps: the steps of the passes whose gap is 2 or more, each step
// an exchange at most; every exchange takes away at least one pair out of order, and those left are
// the exchanges of the passes of gap 1, of which there are at most n - 1, of n - 1 steps each. So
// C is at most those steps, (n - 1)^2 and n (n - 1) / 2.
unsigned long long chains_comparisons_bound(int size) {
    const auto n = static_cast<unsigned long long>(size);
    unsigned long long steps = 0;
    for (unsigned long long gap = n / 2; gap >= 2; gap /= 2) {
        steps += (n - 1) / gap;
    }
    return steps + (n - 1) * (n - 1) + n * (n - 1) / 2;
}

// Of the heaps and their sifts: a sift moves a child up at most once a level it can go down, and
// counts a right child taken at most once a level and the value fitting at most once.
unsigned long long heaps_bound(int size, bool by_moves) {
    const auto levels = [](int node, int count) {
        unsigned long long down = 0;
        for (; node < count / 2; node = 2 * node + 1) {
            ++down;
        }
        return down;
    };
    unsigned long long sum = 0;
    const auto add = [&](int node, int count) {
        const unsigned long long down = levels(node, count);
        sum += by_moves ? down : down + (down > 0 ? 1 : 0);
    };
    for (int node = size / 2 - 1; node >= 0; --node) {
        add(node, size);
    }
    for (int count = size - 1; count >= 1; --count) {
        add(0, count);
    }
    return sum;
}

// How the search goes for the methods whose counters follow a structure: the budget at 200 values
// and how the work of a sort grows with n (as n, or as n squared), and the starting temperature,
// in sixteenths of the counter maximised. The search may start every restart from an array made
// for the structure rather than from a drawn one; and where a method's row of METHODS builds its
// hardest array by C, the structure may say that the same array is its hardest by M as well.
struct SearchRow {
    STRUCTURE follows;
    unsigned long long budget_at_200;
    int growth;
    unsigned long long temperature;
    std::vector<SMALLINT> (*start)(int size, bool by_moves);
    bool built_by_moves;
};
// The rows measured at 200 values: the budget that finds the arrays the manual quotes, in about
// half a minute on 15 threads; a name that is no method's searches as the first does.
constexpr SearchRow search_rows[] = {
    {STRUCTURE::CHAINS, 12800000, 2, 64, nullptr, false},
    {STRUCTURE::HEAPS, 32000000, 1, 8, heap_hard_ordering, false},
    {STRUCTURE::PARTITIONS, 16000000, 1, 24, nullptr, false},
    // Their built arrays are their hardest by M too: every comparison of the descending order
    // moves a value, and the cycle of 2, 3, ..., n, 1 makes an exchange in every round.
    {STRUCTURE::INVERSIONSMINIMA, 12800000, 2, 64, nullptr, true},
    {STRUCTURE::CYCLES, 12800000, 2, 64, nullptr, true},
    {STRUCTURE::INVERSIONSLARGEST, 12800000, 2, 64, nullptr, true},
};

const SearchRow& search_row(std::string_view method) {
    const METHOD* const row = METHODNAMED(method);
    const auto* const found = std::find_if(
        std::begin(search_rows), std::end(search_rows),
        [row](const SearchRow& each) { return row != nullptr && each.follows == row->FOLLOWS; });
    return found == std::end(search_rows) ? search_rows[0] : *found;
}

// Positions I != J of SIZE drawn from DRAWS: of any two values, or of two values next to each
// other in order, which moves an array less.
std::pair<std::size_t, std::size_t> exchange_of(MT19937& draws, const std::vector<int>& where,
                                                int size) {
    if ((draws() & 1U) == 0) {
        const auto i = static_cast<std::size_t>(BELOW(draws, size));
        const auto j =
            static_cast<std::size_t>((static_cast<int>(i) + 1 + BELOW(draws, size - 1)) % size);
        return {i, j};
    }
    const int value = 1 + BELOW(draws, size - 1);
    return {static_cast<std::size_t>(where[static_cast<std::size_t>(value)]),
            static_cast<std::size_t>(where[static_cast<std::size_t>(value) + 1])};
}

// Whether an array worse by LOSS of the counter maximised is taken at TEMPERATURE (in sixteenths
// of the counter): with the odds 2^-(16 LOSS / TEMPERATURE), drawn in whole numbers so that every
// target takes the same arrays.
bool taken(MT19937& draws, unsigned long long loss, unsigned long long temperature) {
    if (loss == 0) {
        return true;
    }
    if (temperature == 0) {
        return false;
    }
    const unsigned long long halvings = 16 * loss / temperature;
    return halvings < 32 && (std::uint64_t{draws()} << halvings) < (std::uint64_t{1} << 32);
}

// One restart of the search, annealing: an exchange of two values drawn from the restart's own
// generator is kept when the array is at least as hard, and otherwise with odds that fall with the
// loss and with the temperature, which cools evenly to 0 over the restart's tries.
Candidate anneal(const HardestSearch& search, std::vector<SMALLINT> ordering,
                 unsigned long long restart, unsigned long long tries, SharedSearch& shared,
                 bool shows_progress) {
    const int size = search.size;
    const bool by_moves = search.by_moves;
    const unsigned long long hottest = search_row(search.method).temperature;
    MT19937 draws(static_cast<std::uint32_t>(search.seed + 1 + restart));
    std::vector<int> where(static_cast<std::size_t>(size) + 1);  // the position of each value
    for (std::size_t at = 0; at < ordering.size(); ++at) {
        where[static_cast<std::size_t>(ordering[at])] = static_cast<int>(at);
    }
    Counts now = sort_counted(search.sort, ordering.data());
    Candidate best{Hardest{ordering, now}, restart, true};
    for (unsigned long long k = 0; k < tries; ++k) {
        // Before every try, whose sort can take a tenth of a second at the largest sizes: a stop
        // ends the search within the sort under way.
        if (stopping(search)) {
            break;
        }
        const auto [i, j] = exchange_of(draws, where, size);
        std::swap(ordering[i], ordering[j]);
        const Counts tried = sort_counted(search.sort, ordering.data());
        const unsigned long long loss = first_of(tried, by_moves) < first_of(now, by_moves)
                                            ? first_of(now, by_moves) - first_of(tried, by_moves)
                                            : 0;
        if (taken(draws, loss, hottest * (tries - k) / tries)) {
            now = tried;
            where[static_cast<std::size_t>(ordering[i])] = static_cast<int>(i);
            where[static_cast<std::size_t>(ordering[j])] = static_cast<int>(j);
            if (harder(now, best.hardest.counts, by_moves)) {
                best.hardest = Hardest{ordering, now};
            }
        } else {
            std::swap(ordering[i], ordering[j]);
        }
        // The progress every 256 tries.
        if ((k & 255U) == 255U || k + 1 == tries) {
            const unsigned long long step = (k & 255U) + 1;
            const unsigned long long done = shared.done.fetch_add(step) + step;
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
        const Candidate found =
            anneal(search, shared.starts[static_cast<std::size_t>(restart)], restart,
                   restart_tries(search, restart), shared, shows_progress);
        if (better(found, best, search.by_moves)) {
            best = found;
        }
    }
}

}  // namespace

bool built_by_moves(std::string_view method) {
    return search_row(method).built_by_moves;
}

unsigned long long default_budget(std::string_view method, int size) {
    const SearchRow& row = search_row(method);
    unsigned long long budget = row.budget_at_200;
    for (int grown = 0; grown < row.growth; ++grown) {
        budget = budget * 200 / static_cast<unsigned long long>(size);
    }
    return std::max<unsigned long long>(budget, 256ULL * search_restarts);
}

unsigned long long search_arrays(const HardestSearch& search) {
    if (search.size <= most_exhaustive_size) {
        return factorial(search.size);
    }
    return search.budget != 0 ? search.budget : default_budget(search.method, search.size);
}

unsigned long long hardest_bound(std::string_view method, int size, bool by_moves) {
    const METHOD* const row = METHODNAMED(method);
    if (row == nullptr) {
        return 0;
    }
    const auto n = static_cast<unsigned long long>(size);
    switch (row->FOLLOWS) {
        case STRUCTURE::PARTITIONS:
            return by_moves ? partitions_moves_bound(size) : 1 + (n - 1) * (n - 2) / 2;
        case STRUCTURE::CHAINS:
            return by_moves ? n * (n - 1) / 2 : chains_comparisons_bound(size);
        case STRUCTURE::HEAPS:
            return heaps_bound(size, by_moves);
        // By the inversions, each pair out of order is moved once and each pair compared at most
        // once; by the cycles, every pair is compared once and an exchange made at most once a
        // round.
        case STRUCTURE::INVERSIONSMINIMA:
        case STRUCTURE::INVERSIONSLARGEST:
            return n * (n - 1) / 2;
        case STRUCTURE::CYCLES:
            return by_moves ? n - 1 : n * (n - 1) / 2;
        case STRUCTURE::NONE:
            return 0;
    }
    return 0;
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
        const SearchRow& row = search_row(search.method);
        const std::vector<SMALLINT> made = row.start != nullptr
                                               ? row.start(search.size, search.by_moves)
                                               : std::vector<SMALLINT>{};
        for (unsigned k = 0; k < search_restarts; ++k) {
            std::vector<SMALLINT> start(static_cast<std::size_t>(search.size));
            kind->MAKE(start, from);  // drawn all the same, so that the seed's draws stay in step
            if (!made.empty()) {
                start = made;
            }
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
                            [&search](const Candidate& kept, const Candidate& each) {
                                return better(each, kept, search.by_moves) ? each : kept;
                            })
                .hardest;
    return !stopping(search);
}

std::string hardest_file_text(const Finding& how, const Hardest& found,
                              const std::optional<FullCounts>& full) {
    const std::string counter = how.by_moves ? "M" : "C";
    std::string text = "hardest array of " + std::to_string(found.values.size()) + " values for " +
                       std::string(how.method) + " by " + counter + " (";
    if (how.built) {
        text += "built";
    } else if (found.values.size() <= static_cast<std::size_t>(most_exhaustive_size)) {
        text += "every ordering tried";
    } else {
        text += "a search of " + std::to_string(how.budget) + " arrays from " +
                std::to_string(search_restarts) + " starts";
    }
    text += "): M = " + std::to_string(found.counts.moves) +
            " C = " + std::to_string(found.counts.comparisons);
    if (full) {
        text += " K = ";
        text += std::to_string(full->compared);
        text += " W = ";
        text += std::to_string(full->stored);
    }
    if (how.bound != 0) {
        text += "; no array of " + std::to_string(found.values.size()) + " values has " + counter +
                " over " + std::to_string(how.bound);
    }
    text += '\n';
    for (const SMALLINT value : found.values) {
        text += std::to_string(value);
        text += '\n';
    }
    return text;
}

}  // namespace sortlab::compare
