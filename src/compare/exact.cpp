// The computed rows: each size's every ordering through the chosen methods, and each chosen
// method's hardest array at each size; K and W as well with the full counts.
#include "compare/exact.h"

#include <optional>

#include "compare/counting.h"
#include "compare/hardest.h"
#include "compare/orderings.h"

namespace sortlab::compare {
namespace {

// The tally and, when kept, the distribution of one counter of one row.
void keep(Results& results, std::size_t place, const Distribution& counts) {
    const Totals totals = totals_of(counts);
    results.tallies[place] = Tally{totals.sum, totals.least, totals.most};
    if (!results.distributions.empty()) {
        results.distributions[place] = counts;
    }
}

// The figures of one array as a row: M and C, and K and W when FULL holds them.
void keep_one(Results& results, std::size_t size, std::size_t input, std::size_t method,
              const Counts& counts, const std::optional<FullCounts>& full) {
    keep(results, results.place(size, input, method, 0), Distribution{{counts.moves, 1}});
    keep(results, results.place(size, input, method, 1), Distribution{{counts.comparisons, 1}});
    if (full) {
        keep(results, results.place(size, input, method, 2), Distribution{{full->compared, 1}});
        keep(results, results.place(size, input, method, 3), Distribution{{full->stored, 1}});
    }
}

// The rows of every ordering at one size counted by each chosen method's counting, which the
// options have made sure reaches that size.
bool counted_rows(Results& results, std::size_t size, std::size_t input, const ExactRun& run) {
    for (std::size_t k = 0; k < method_count; ++k) {
        if (!results.chosen[k] ||
            !counted_method(results.sizes[size], k, run, !results.distributions.empty())) {
            continue;
        }
        const Counting* const counting = counting_of(METHODS[k].NAME);
        CountingRun counting_run;
        counting_run.size = results.sizes[size];
        counting_run.full = results.full;
        // The distributions whenever the counting gives them: with them the least and the most.
        counting_run.distributions = counting_run.size <= counting->most_distributed_size;
        counting_run.jobs = run.jobs;
        counting_run.stopped = run.stopped;
        CountedRow row;
        if (!counting->count(counting_run, row)) {
            return false;
        }
        row.how = counting->how;
        for (std::size_t figure = 0; figure < results.figures(); ++figure) {
            const CountedFigure& counted = row.figures[figure];
            const std::size_t place = results.place(size, input, k, figure);
            if (counted.distributed) {
                const Totals totals = totals_of(counted.distribution);
                results.tallies[place] = Tally{0, totals.least, totals.most};
            }
            if (!results.distributions.empty()) {
                results.distributions[place] = counted.distribution;
            }
        }
        results.counted.resize(results.tallies.size() / figure_count);
        results.counted[results.place(size, input, k, 0) / figure_count] = std::move(row);
    }
    return true;
}

bool every_ordering_row(Results& results, std::size_t size, std::size_t input, const ExactRun& run,
                        unsigned long long before) {
    if (!counted_rows(results, size, input, run)) {
        return false;
    }
    OrderingsRun orderings;
    orderings.size = results.sizes[size];
    std::vector<std::size_t> chosen;
    for (std::size_t k = 0; k < method_count; ++k) {
        if (results.chosen[k] &&
            !counted_method(orderings.size, k, run, !results.distributions.empty())) {
            // The plain forms, with the full counts or without: at these few values they are
            // faster than the forms made for 200, and they make the same steps.
            orderings.methods.push_back(METHODS[k].PLAIN);
            chosen.push_back(k);
        }
    }
    orderings.jobs = run.jobs;
    orderings.stopped = run.stopped;
    if (run.tick) {
        orderings.tick = [&run, before](unsigned long long done) { run.tick(before + done); };
    }
    if (chosen.empty()) {
        return true;
    }
    std::vector<MethodCounts> counts;
    if (!sort_every_ordering(orderings, counts)) {
        return false;
    }
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        keep(results, results.place(size, input, chosen[k], 0), counts[k].moves.sparse());
        keep(results, results.place(size, input, chosen[k], 1), counts[k].comparisons.sparse());
        if (results.full) {
            keep(results, results.place(size, input, chosen[k], 2), counts[k].compared.sparse());
            keep(results, results.place(size, input, chosen[k], 3), counts[k].stored.sparse());
        }
    }
    return true;
}

// Whether the method of METHODS[K] has its hardest array at SIZE built rather than found: past
// the sizes where every ordering is tried, where its row builds one (by C, and by M where its
// search's row says that the same array serves).
bool built(const Results& results, std::size_t k, int size) {
    return METHODS[k].HARDEST != nullptr && size > most_exhaustive_size &&
           (!results.hardest_by_moves || built_by_moves(METHODS[k].NAME));
}

// The search for the hardest array of method K at SIZE, as the run asks for it.
HardestSearch search_for(const Results& results, std::size_t k, int size) {
    HardestSearch search;
    search.method = METHODS[k].NAME;
    search.sort = METHODS[k].SORT;
    search.size = size;
    search.by_moves = results.hardest_by_moves;
    search.seed = results.seed;
    search.budget = results.budget;
    return search;
}

bool hardest_rows(Results& results, std::size_t size, std::size_t input, const ExactRun& run,
                  unsigned long long& before, std::vector<HardestFile>& files) {
    const int n = results.sizes[size];
    for (std::size_t k = 0; k < method_count; ++k) {
        if (!results.chosen[k]) {
            continue;
        }
        Hardest found;
        HardestSearch search = search_for(results, k, n);
        if (built(results, k, n)) {
            const SortingState state(n);
            found.values.resize(static_cast<std::size_t>(n));
            METHODS[k].HARDEST(found.values.data(), static_cast<SMALLINT>(n));
            found.counts = sort_counted(METHODS[k].SORT, found.values.data());
        } else {
            search.jobs = run.jobs;
            search.stopped = run.stopped;
            if (run.tick) {
                search.tick = [&run, before](unsigned long long done) { run.tick(before + done); };
            }
            if (!find_hardest(search, found)) {
                return false;
            }
            before += search_arrays(search);
        }
        // The array is chosen by C and M alone; its K and W are then counted by the plain form,
        // which makes the same steps.
        std::optional<FullCounts> full;
        if (results.full) {
            const SortingState state(n);
            full = sort_fully_counted(METHODS[k].PLAIN, found.values.data());
        }
        keep_one(results, size, input, k, found.counts, full);
        const Finding how{METHODS[k].NAME, results.hardest_by_moves, built(results, k, n),
                          search_arrays(search),
                          hardest_bound(METHODS[k].NAME, n, results.hardest_by_moves)};
        files.push_back(HardestFile{hardest_file_name(METHODS[k].NAME, n),
                                    hardest_file_text(how, found, full)});
    }
    return true;
}

}  // namespace

bool counted_method(int size, std::size_t method, const ExactRun& run, bool distributions) {
    const Counting* const counting = counting_of(METHODS[method].NAME);
    return counting != nullptr &&
           (size > most_ordering_size ||
            (run.counting && (!distributions || size <= counting->most_distributed_size)));
}

std::string hardest_file_name(std::string_view method, int size) {
    return std::string(method) + "-" + std::to_string(size) + ".txt";
}

unsigned long long exact_arrays(const Results& results) {
    unsigned long long arrays = 0;
    for (const int size : results.sizes) {
        for (const INPUTKIND* kind : results.inputs) {
            for (std::size_t k = 0; k < method_count; ++k) {
                if (kind == &hardest_kind && results.chosen[k] && !built(results, k, size)) {
                    arrays += search_arrays(search_for(results, k, size));
                }
            }
            if (kind == &every_ordering_kind && size <= most_ordering_size) {
                arrays += factorial(size);
            }
        }
    }
    return arrays;
}

bool compute_exact_rows(Results& results, const ExactRun& run, std::vector<HardestFile>& hardest) {
    unsigned long long before = 0;
    for (std::size_t size = 0; size < results.sizes.size(); ++size) {
        for (std::size_t input = 0; input < results.inputs.size(); ++input) {
            const INPUTKIND* const kind = results.inputs[input];
            if (kind == &every_ordering_kind) {
                if (!every_ordering_row(results, size, input, run, before)) {
                    return false;
                }
                before +=
                    results.sizes[size] <= most_ordering_size ? factorial(results.sizes[size]) : 0;
            } else if (kind == &hardest_kind &&
                       !hardest_rows(results, size, input, run, before, hardest)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace sortlab::compare
