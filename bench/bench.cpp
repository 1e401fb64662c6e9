// Benchmarks of the work done in-process: each method on each fill, and on new arrays in both its
// forms. Whole programs are timed by hyperfine in bench/programs.sh.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <iterator>

#include "fill/fill.h"
#include "sort/sort.h"

namespace {

// The array as the fill HOW leaves it, the random one drawn on from the generator where it is.
void fill_array(const sortlab::FILLING& how) {
    for (sortlab::SMALLINT i = 1; i <= sortlab::N; ++i) {
        sortlab::A[i] = how.VALUE(i);
    }
}

void BM_Method(benchmark::State& state) {
    const sortlab::FILLING& how =
        *sortlab::FILLINGOF(static_cast<sortlab::SMALLINT>(state.range(0)));
    const sortlab::METHOD& method = sortlab::METHODS[state.range(1)];
    for (auto _ : state) {
        state.PauseTiming();
        sortlab::RNG.seed(5489);  // the same array every time
        fill_array(how);
        sortlab::M = sortlab::C = 0.0;
        state.ResumeTiming();
        method.SORT();
        benchmark::DoNotOptimize(sortlab::A);
    }
    state.counters["M"] = sortlab::M;
    state.counters["C"] = sortlab::C;
}
// Every fill of FILLINGS, by its answer in the fill menu, with every method of METHODS, by its
// place in the table (its answer in the sorting menu less one, for the menu's methods).
BENCHMARK(BM_Method)
    ->Apply([](auto* bench) {
        for (const sortlab::FILLING& how : sortlab::FILLINGS) {
            for (std::size_t k = 0; k < std::size(sortlab::METHODS); ++k) {
                bench->Args({how.ANSWER, static_cast<long>(k)});
            }
        }
    }) -> ArgNames({"fill", "method"});

// Each method on a new random array every time, drawn on from the seed 5489, as sortlab-compare
// sorts them. Sorting the one array of BM_Method again and again lets the processor learn that
// array's branches by heart, which flatters a method that branches on the values. The second
// argument chooses the method's fast form (0), which every program runs, or its plain form (1).
void BM_MethodOnNewArrays(benchmark::State& state) {
    const sortlab::FILLING& how = *sortlab::FILLINGOF(sortlab::RANDOMFILL);
    const sortlab::METHOD& method = sortlab::METHODS[state.range(0)];
    void (*const sort)() = state.range(1) == 0 ? method.SORT : method.PLAIN;
    sortlab::RNG.seed(5489);
    double moves = 0;
    double comparisons = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fill_array(how);
        sortlab::M = sortlab::C = 0.0;
        state.ResumeTiming();
        sort();
        benchmark::DoNotOptimize(sortlab::A);
        moves += sortlab::M;
        comparisons += sortlab::C;
    }
    state.counters["M"] = benchmark::Counter(moves, benchmark::Counter::kAvgIterations);
    state.counters["C"] = benchmark::Counter(comparisons, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MethodOnNewArrays)
    ->Apply([](auto* bench) {
        for (std::size_t k = 0; k < std::size(sortlab::METHODS); ++k) {
            bench->Args({static_cast<long>(k), 0});
            bench->Args({static_cast<long>(k), 1});
        }
    }) -> ArgNames({"method", "plain"});

}  // namespace

BENCHMARK_MAIN();
