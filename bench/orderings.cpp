// Every ordering of 1..n through the three methods: sortlab-compare's split of the orderings
// between workers beside a plain loop over std::next_permutation on one thread, which sorts a
// copy of each ordering with each method and tallies its M and C the same way; and the program's
// run with the full counts, K and W too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <vector>

#include "compare/orderings.h"
#include "compare/workers.h"
#include "sort/sort.h"

namespace {

void BM_EveryOrderingPlainLoop(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const sortlab::compare::SortingState sorting(size);
        std::vector<sortlab::compare::MethodCounts> counts(std::size(sortlab::METHODS));
        std::vector<sortlab::SMALLINT> ordering(static_cast<std::size_t>(size));
        std::iota(ordering.begin(), ordering.end(), sortlab::SMALLINT{1});
        do {
            for (std::size_t k = 0; k < std::size(sortlab::METHODS); ++k) {
                const sortlab::compare::Counts figures =
                    sortlab::compare::sort_counted(sortlab::METHODS[k].SORT, ordering.data());
                counts[k].moves.add(figures.moves);
                counts[k].comparisons.add(figures.comparisons);
            }
        } while (std::next_permutation(ordering.begin(), ordering.end()));
        benchmark::DoNotOptimize(counts);
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<long long>(sortlab::compare::factorial(size)));
}
BENCHMARK(BM_EveryOrderingPlainLoop)
    ->DenseRange(9, 12)
    ->ArgName("n")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The program's own run over every ordering; with FULL, K and W counted by the plain forms.
void every_ordering_program(benchmark::State& state, bool full) {
    sortlab::compare::OrderingsRun run;
    run.size = static_cast<int>(state.range(0));
    run.jobs = static_cast<unsigned>(state.range(1));
    run.full = full;
    for (const sortlab::METHOD& method : sortlab::METHODS) {
        run.methods.push_back(method.PLAIN);  // as the program sorts every ordering
    }
    for (auto _ : state) {
        std::vector<sortlab::compare::MethodCounts> counts;
        benchmark::DoNotOptimize(sortlab::compare::sort_every_ordering(run, counts));
        benchmark::DoNotOptimize(counts);
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<long long>(sortlab::compare::factorial(run.size)));
}

void BM_EveryOrderingProgram(benchmark::State& state) {
    every_ordering_program(state, false);
}
BENCHMARK(BM_EveryOrderingProgram)
    ->ArgsProduct({{9, 10, 11, 12}, {1, 15}})
    ->ArgNames({"n", "jobs"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// sortlab-compare --all --full-counts: the same run with K and W counted as well.
void BM_EveryOrderingProgramFullCounts(benchmark::State& state) {
    every_ordering_program(state, true);
}
BENCHMARK(BM_EveryOrderingProgramFullCounts)
    ->ArgsProduct({{9, 10, 11, 12}, {1, 15}})
    ->ArgNames({"n", "jobs"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
