// The Hoare sort's two countings of every ordering side by side: by listing each kind of
// stretch's patterns and by the pairs of its scans, the same sums where both run, and the second
// alone at the sizes only it reaches.
#include <benchmark/benchmark.h>

#include "compare/count_hoare.h"

namespace {

template <bool (*COUNT)(const sortlab::compare::CountingRun&, sortlab::compare::CountedRow&)>
void BM_HoareCounting(benchmark::State& state) {
    sortlab::compare::CountingRun run;
    run.size = static_cast<int>(state.range(0));
    run.jobs = static_cast<unsigned>(state.range(1));
    for (auto _ : state) {
        sortlab::compare::CountedRow row;
        benchmark::DoNotOptimize(COUNT(run, row));
        benchmark::DoNotOptimize(row);
    }
}

void BM_HoareByPatterns(benchmark::State& state) {
    BM_HoareCounting<sortlab::compare::count_hoare_by_patterns>(state);
}
void BM_HoareByPairs(benchmark::State& state) {
    BM_HoareCounting<sortlab::compare::count_hoare_by_pairs>(state);
}

// Where both run, one thread and every core alike.
BENCHMARK(BM_HoareByPatterns)
    ->ArgsProduct({{16, 20, 22}, {1, 15}})
    ->ArgNames({"n", "jobs"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_HoareByPairs)
    ->ArgsProduct({{16, 20, 22, 50, 100, 200}, {1, 15}})
    ->ArgNames({"n", "jobs"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
