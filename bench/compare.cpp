// sortlab-compare's run of random arrays beside a plain loop doing the same work on one thread: the
// loop draws each array from the generator of the seed, as the program deals them, sorts a copy
// with the method's fast form and tallies M and C; the program's run deals the arrays in batches
// to its workers, sorts them with the same procedures and takes in every figure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <vector>

#include "array/state.h"
#include "cli/output_file.h"
#include "compare/results.h"
#include "compare/run.h"
#include "fill/inputs.h"
#include "sort/sort.h"

namespace {

constexpr unsigned long long seed = 5489;

// The methods a benchmark's argument names: 0 for the sorting menu's three, sortlab-compare's
// default, else the row of METHODS from 1.
sortlab::compare::MethodChoice methods_of(long long which) {
    if (which == 0) {
        return sortlab::compare::menu_methods;
    }
    sortlab::compare::MethodChoice chosen{};
    for (std::size_t k = 0; k < std::size(sortlab::METHODS); ++k) {
        chosen[k] = static_cast<std::size_t>(which) == k + 1;
    }
    return chosen;
}

// The figures a loop keeps of one method: the sum, the least and the most of M and of C.
struct Kept {
    unsigned long long sum = 0;
    unsigned long long least = ~0ULL;
    unsigned long long most = 0;
    void add(double value) {
        const auto whole = static_cast<unsigned long long>(value);
        sum += whole;
        least = std::min(least, whole);
        most = std::max(most, whole);
    }
};

void BM_RandomPlainLoop(benchmark::State& state) {
    const sortlab::compare::MethodChoice chosen = methods_of(state.range(0));
    const auto arrays = static_cast<unsigned long long>(state.range(1));
    const sortlab::INPUTKIND& kind = *sortlab::INPUTNAMED("random");
    sortlab::LENGTH = sortlab::N;
    for (auto _ : state) {
        sortlab::MT19937 generator(static_cast<std::uint32_t>(seed));
        std::vector<sortlab::SMALLINT> values(static_cast<std::size_t>(sortlab::N));
        Kept kept[std::size(sortlab::METHODS)][2];
        for (unsigned long long k = 0; k < arrays; ++k) {
            kind.MAKE(values, generator);
            for (std::size_t m = 0; m < std::size(sortlab::METHODS); ++m) {
                if (!chosen[m]) {
                    continue;
                }
                std::copy(values.begin(), values.end(), sortlab::A + 1);
                sortlab::M = sortlab::C = 0.0;
                sortlab::METHODS[m].SORT();
                kept[m][0].add(sortlab::M);
                kept[m][1].add(sortlab::C);
            }
        }
        benchmark::DoNotOptimize(kept);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(arrays));
}

// The program's run of the same arrays with J workers: --inputs random --random R --jobs J, and
// --methods as the first argument says.
void BM_RandomProgram(benchmark::State& state) {
    sortlab::compare::Options asked;
    asked.inputs = {sortlab::INPUTNAMED("random")};
    asked.chosen = methods_of(state.range(0));
    asked.random = static_cast<unsigned long long>(state.range(1));
    asked.jobs = static_cast<unsigned long long>(state.range(2));
    asked.seed = seed;
    const std::atomic<int> stopped{0};
    sortlab::compare::RunWays ways;
    ways.stopped = &stopped;
    for (auto _ : state) {
        sortlab::compare::Results results = sortlab::compare::results_for(asked, false);
        sortlab::OutputFile none;
        std::vector<sortlab::compare::HardestFile> hardest;
        benchmark::DoNotOptimize(sortlab::compare::run(asked, ways, results, none, hardest));
        benchmark::DoNotOptimize(results);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(asked.random));
}

constexpr long long arrays_of_a_run = 100000;

BENCHMARK(BM_RandomPlainLoop)
    ->ArgsProduct({{0, 1, 2, 3}, {arrays_of_a_run}})
    ->ArgNames({"method", "arrays"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RandomProgram)
    ->ArgsProduct({{0, 1, 2, 3}, {arrays_of_a_run}, {1}})
    ->ArgsProduct({{0}, {arrays_of_a_run}, {7, 15}})
    ->ArgNames({"method", "arrays", "jobs"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
