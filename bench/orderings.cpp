// Every ordering of 1..n through the three methods of sortlab's menu, as sortlab-compare --all
// runs them by default: the program's split of the orderings between workers beside a plain loop
// over std::next_permutation on one thread, which sorts a copy of each ordering with each method
// (the forms every program runs) and tallies its M and C.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <vector>

#include "compare/orderings.h"
#include "compare/workers.h"
#include "sort/sort.h"

namespace {

// The methods of the menu, the default of sortlab-compare.
std::vector<const sortlab::METHOD*> menu_methods() {
    std::vector<const sortlab::METHOD*> methods;
    for (const sortlab::METHOD& method : sortlab::METHODS) {
        if (method.ANSWER != 0) {
            methods.push_back(&method);
        }
    }
    return methods;
}

void BM_EveryOrderingPlainLoop(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const std::vector<const sortlab::METHOD*> methods = menu_methods();
    for (auto _ : state) {
        const sortlab::compare::SortingState sorting(size);
        std::vector<sortlab::compare::MethodCounts> counts(methods.size());
        std::vector<sortlab::SMALLINT> ordering(static_cast<std::size_t>(size));
        std::iota(ordering.begin(), ordering.end(), sortlab::SMALLINT{1});
        do {
            for (std::size_t k = 0; k < methods.size(); ++k) {
                const sortlab::compare::Counts figures =
                    sortlab::compare::sort_counted(methods[k]->SORT, ordering.data());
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

// The program's own run over every ordering, by the methods' plain forms, which make the same
// steps and count K and W as well: the same work with --full-counts and without.
void BM_EveryOrderingProgram(benchmark::State& state) {
    sortlab::compare::OrderingsRun run;
    run.size = static_cast<int>(state.range(0));
    run.jobs = static_cast<unsigned>(state.range(1));
    for (const sortlab::METHOD* method : menu_methods()) {
        run.methods.push_back(method->PLAIN);
    }
    for (auto _ : state) {
        std::vector<sortlab::compare::MethodCounts> counts;
        benchmark::DoNotOptimize(sortlab::compare::sort_every_ordering(run, counts));
        benchmark::DoNotOptimize(counts);
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<long long>(sortlab::compare::factorial(run.size)));
}
BENCHMARK(BM_EveryOrderingProgram)
    ->ArgsProduct({{9, 10, 11, 12}, {1, 4, 15}})
    ->ArgNames({"n", "jobs"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
