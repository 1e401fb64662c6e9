// Benchmarks: each method on each fill in-process, and a whole scripted session of the built
// program with its CPU time beside what cat and a bare printer spend on the same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "fill/fill.h"
#include "process.h"
#include "sort/sort.h"

namespace {

// The array as the fill of that answer leaves it, the random one from the seed 5489.
void fill_array(const sortlab::FILLING& how) {
    sortlab::RNG.seed(5489);
    for (sortlab::SMALLINT i = 1; i <= sortlab::N; ++i) {
        sortlab::A[i] = how.VALUE(i);
    }
}

void BM_Method(benchmark::State& state) {
    const sortlab::FILLING& how =
        *sortlab::FILLINGOF(static_cast<sortlab::SMALLINT>(state.range(0)));
    const sortlab::METHOD& method =
        *sortlab::METHODOF(static_cast<sortlab::SMALLINT>(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        fill_array(how);
        sortlab::M = sortlab::C = 0.0;
        state.ResumeTiming();
        method.SORT();
        benchmark::DoNotOptimize(sortlab::A);
    }
    state.counters["M"] = sortlab::M;
    state.counters["C"] = sortlab::C;
}
// Fills: 1 random, 2 ascending, 3 descending. Methods: 1 Shell, 2 heap, 3 Hoare.
BENCHMARK(BM_Method)->ArgsProduct({{1, 2, 3}, {1, 2, 3}})->ArgNames({"fill", "method"});

// The CPU time of one run of PROGRAM (sortlab when null) with standard input from the file IN and
// standard output to /dev/null or into a pipe that is read to the end by this process.
double cpu_ms(const char* program, const char* in, bool pipe, long* writes = nullptr) {
    testing_support::Options options;
    options.program = program;
    options.seconds = 60;
    options.in = testing_support::Stdin::FILE;
    options.in_path = in;
    if (!pipe) {
        options.out = testing_support::Stdout::FILE;
        options.path = "/dev/null";
    }
    const testing_support::Outcome run = testing_support::run_program("", options);
    if (writes != nullptr) {
        *writes = run.writes;
    }
    return 1e3 * run.cpu_seconds;
}

// The scripted session of fill and view screens: each round fills 1..200 and views it, fills
// 200..1 and views it, and fills at random; about 52,000 screens, 22 MB. Beside sortlab: cat
// pushing the same bytes, and bench/floor.cpp, a program written only to print those bytes fast.
// Start-up is reported apart: the CPU time of a session that only answers 4, and of cat on an
// empty file. Argument 0: output to /dev/null; 1: output into a pipe (the producer's time only).
void BM_Session(benchmark::State& state) {
    const bool pipe = state.range(0) == 1;
    const std::string script = "/tmp/sortlab_bench_script";
    const std::string output = "/tmp/sortlab_bench_output";
    const std::string exit_only = "/tmp/sortlab_bench_exit";
    {
        std::ofstream out(script);
        for (int round = 0; round < 4000; ++round) {
            out << "1\n2\n\n3\n\n1\n3\n\n3\n\n1\n1\n\n";
        }
        out << "4\n";
        std::ofstream(exit_only) << "4\n";
    }
    {
        testing_support::Options options;
        options.in = testing_support::Stdin::FILE;
        options.in_path = script.c_str();
        options.out = testing_support::Stdout::FILE;
        options.path = output.c_str();
        std::ofstream(output).close();  // the file must exist to be opened for writing
        testing_support::run_program("", options);
    }
    double program = 0;
    double cat = 0;
    double floor = 0;
    double program_start = 0;
    double cat_start = 0;
    long writes = 0;
    for (auto _ : state) {
        program += cpu_ms(nullptr, script.c_str(), pipe, &writes);
        cat += cpu_ms("/bin/cat", output.c_str(), pipe);
        floor += cpu_ms(SORTLAB_FLOOR, "/dev/null", pipe);
        program_start += cpu_ms(nullptr, exit_only.c_str(), pipe);
        cat_start += cpu_ms("/bin/cat", "/dev/null", pipe);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["sortlab_ms"] = program / n;
    state.counters["cat_ms"] = cat / n;
    state.counters["floor_ms"] = floor / n;
    state.counters["ratio"] = cat > 0 ? program / cat : 0;
    state.counters["floor_ratio"] = cat > 0 ? floor / cat : 0;
    state.counters["start_ms"] = program_start / n;
    state.counters["cat_start_ms"] = cat_start / n;
    state.counters["net_ratio"] =
        cat > cat_start ? (program - program_start) / (cat - cat_start) : 0;
    state.counters["writes"] = static_cast<double>(writes);
    std::remove(script.c_str());
    std::remove(output.c_str());
    std::remove(exit_only.c_str());
}
BENCHMARK(BM_Session)
    ->ArgName("pipe")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
