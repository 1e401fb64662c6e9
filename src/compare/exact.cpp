// The computed rows: each size's every ordering through the chosen methods, and each chosen
// method's hardest array at each size; K and W as well with the full counts.
#include "compare/exact.h"

#include <optional>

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

bool every_ordering_row(Results& results, std::size_t size, std::size_t input, const ExactRun& run,
                        unsigned long long before) {
    OrderingsRun orderings;
    orderings.size = results.sizes[size];
    std::vector<std::size_t> chosen;
    for (std::size_t k = 0; k < method_count; ++k) {
        if (results.chosen[k]) {
            orderings.methods.push_back(results.full ? METHODS[k].PLAIN : METHODS[k].SORT);
            chosen.push_back(k);
        }
    }
    orderings.full = results.full;
    orderings.jobs = run.jobs;
    orderings.stopped = run.stopped;
    if (run.tick) {
        orderings.tick = [&run, before](unsigned long long done) { run.tick(before + done); };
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

// Whether the method of METHODS[K] has its hardest array built rather than searched for.
bool built(std::size_t k) {
    return METHODS[k].HARDEST != nullptr;
}

bool hardest_rows(Results& results, std::size_t size, std::size_t input, const ExactRun& run,
                  unsigned long long& before, std::vector<HardestFile>& files) {
    const int n = results.sizes[size];
    for (std::size_t k = 0; k < method_count; ++k) {
        if (!results.chosen[k]) {
            continue;
        }
        Hardest found;
        if (built(k)) {
            const SortingState state(n);
            found.values.resize(static_cast<std::size_t>(n));
            METHODS[k].HARDEST(found.values.data(), static_cast<SMALLINT>(n));
            found.counts = sort_counted(METHODS[k].SORT, found.values.data());
        } else {
            HardestSearch search;
            search.sort = METHODS[k].SORT;
            search.size = n;
            search.seed = results.seed;
            search.jobs = run.jobs;
            search.stopped = run.stopped;
            if (run.tick) {
                search.tick = [&run, before](unsigned long long done) { run.tick(before + done); };
            }
            if (!find_hardest(search, found)) {
                return false;
            }
            before += search_arrays(n);
        }
        // The array is chosen by C and M alone; its K and W are then counted by the plain form,
        // which makes the same steps.
        std::optional<FullCounts> full;
        if (results.full) {
            const SortingState state(n);
            full = sort_fully_counted(METHODS[k].PLAIN, found.values.data());
        }
        keep_one(results, size, input, k, found.counts, full);
        files.push_back(HardestFile{hardest_file_name(METHODS[k].NAME, n),
                                    hardest_file_text(METHODS[k].NAME, built(k), found, full)});
    }
    return true;
}

}  // namespace

std::string hardest_file_name(std::string_view method, int size) {
    return std::string(method) + "-" + std::to_string(size) + ".txt";
}

unsigned long long exact_arrays(const Results& results) {
    unsigned long long arrays = 0;
    for (const int size : results.sizes) {
        for (const INPUTKIND* kind : results.inputs) {
            for (std::size_t k = 0; k < method_count; ++k) {
                if (kind == &hardest_kind && results.chosen[k] && !built(k)) {
                    arrays += search_arrays(size);
                }
            }
            if (kind == &every_ordering_kind) {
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
                before += factorial(results.sizes[size]);
            } else if (kind == &hardest_kind &&
                       !hardest_rows(results, size, input, run, before, hardest)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace sortlab::compare
