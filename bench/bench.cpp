// Benchmarks: each method on each fill in-process, a whole scripted session of the built program
// with its CPU time beside what a program written only to go fast and cat spend on the same bytes,
// and its start-up beside empty programs.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "fill/fill.h"
#include "process.h"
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
    const sortlab::METHOD& method =
        *sortlab::METHODOF(static_cast<sortlab::SMALLINT>(state.range(1)));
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
// Fills: 1 random, 2 ascending, 3 descending. Methods: 1 Shell, 2 heap, 3 Hoare.
BENCHMARK(BM_Method)->ArgsProduct({{1, 2, 3}, {1, 2, 3}})->ArgNames({"fill", "method"});

// Each method on a new random array every time, drawn on from the seed 5489, as sortlab-compare
// sorts them. Sorting the one array of BM_Method again and again lets the processor learn that
// array's branches by heart, which flatters a method that branches on the values. The second
// argument chooses the method's fast form (0), which every program runs, or its plain form (1).
void BM_MethodOnNewArrays(benchmark::State& state) {
    const sortlab::FILLING& how = *sortlab::FILLINGOF(sortlab::RANDOMFILL);
    const sortlab::METHOD& method =
        *sortlab::METHODOF(static_cast<sortlab::SMALLINT>(state.range(0)));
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
BENCHMARK(BM_MethodOnNewArrays)->ArgsProduct({{1, 2, 3}, {0, 1}})->ArgNames({"method", "plain"});

// The CPU time (user and system) of one run of PROGRAM with standard input from the file IN and
// standard output to /dev/null, or into a pipe that this process reads to the end and drops, so
// that the reader keeps up whatever the length of the output.
double cpu_ms(const char* program, const char* in, bool pipe) {
    int ends[2] = {-1, -1};
    if (pipe && ::pipe(ends) != 0) {
        return 0;
    }
    const pid_t child = fork();
    if (child == 0) {
        const int input = open(in, O_RDONLY);
        const int output = pipe ? ends[1] : open("/dev/null", O_WRONLY);
        dup2(input, 0);
        dup2(output, 1);
        if (pipe) {
            close(ends[0]);
        }
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pipe) {
        close(ends[1]);
        static char dropped[1 << 16];
        while (read(ends[0], dropped, sizeof dropped) > 0) {
        }
        close(ends[0]);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return 1e3 * (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec));
}

// A file of this run's own in /tmp, so that benchmarks run side by side do not meet.
std::string scratch(const char* what) {
    return "/tmp/sortlab_bench_" + std::to_string(getpid()) + "_" + what;
}

double median(std::vector<double> figures) {
    std::sort(figures.begin(), figures.end());
    const std::size_t n = figures.size();
    return n == 0 ? 0 : n % 2 == 1 ? figures[n / 2] : (figures[n / 2 - 1] + figures[n / 2]) / 2;
}

// One program beside which sortlab is measured: its name in the counters, the program and the
// file its standard input comes from.
struct Beside {
    const char* name;
    const char* program;
    const char* in;
};

// sortlab on IN beside the two others, all one after the other in every iteration; the counters
// are the medians of each one's time (NAME_ms) and of each iteration's own ratio of sortlab's
// time to the other's (per_NAME), so that a slower moment of the machine weighs on all alike.
void side_by_side(benchmark::State& state, const char* in, bool pipe,
                  const std::array<Beside, 2>& others) {
    std::vector<double> program;
    std::array<std::vector<double>, 2> other;
    std::array<std::vector<double>, 2> ratio;
    for (auto _ : state) {
        program.push_back(cpu_ms(SORTLAB_EXE, in, pipe));
        for (std::size_t k = 0; k < others.size(); ++k) {
            other[k].push_back(cpu_ms(others[k].program, others[k].in, pipe));
            ratio[k].push_back(other[k].back() > 0 ? program.back() / other[k].back() : 0);
        }
    }
    state.counters["sortlab_ms"] = median(program);
    for (std::size_t k = 0; k < others.size(); ++k) {
        state.counters[std::string(others[k].name) + "_ms"] = median(other[k]);
        state.counters[std::string("per_") + others[k].name] = median(ratio[k]);
    }
}

// The scripted session of fill and view screens: each round fills 1..200 and views it, fills
// 200..1 and views it, and fills at random; 4,000 rounds are about 52,000 screens and 22 MB.
// Beside sortlab, on the same script: bench/floor.cpp, a program written only to print the same
// bytes for the same answers as fast as it can, and cat pushing sortlab's output from a file.
// Argument 0: output to /dev/null (0) or into a pipe (1), the producer's time only; argument 1:
// the rounds of the script.
void BM_Session(benchmark::State& state) {
    const bool pipe = state.range(0) == 1;
    const auto rounds = state.range(1);
    const std::string script = scratch("script");
    const std::string output = scratch("output");
    {
        std::ofstream out(script);
        for (long round = 0; round < rounds; ++round) {
            out << "1\n2\n\n3\n\n1\n3\n\n3\n\n1\n1\n\n";
        }
        out << "4\n";
    }
    {
        testing_support::Options options;
        options.in = testing_support::Stdin::FILE;
        options.in_path = script.c_str();
        options.out = testing_support::Stdout::FILE;
        options.path = output.c_str();
        options.seconds = 60;
        std::ofstream(output).close();  // the file must exist to be opened for writing
        testing_support::run_program("", options);
    }
    side_by_side(state, script.c_str(), pipe,
                 {{{"floor", SORTLAB_FLOOR, script.c_str()}, {"cat", "/bin/cat", output.c_str()}}});
    std::remove(script.c_str());
    std::remove(output.c_str());
}
BENCHMARK(BM_Session)
    ->ArgNames({"pipe", "rounds"})
    ->ArgsProduct({{0, 1}, {4000, 40000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Start-up: a session that only answers 4, beside an empty C++ program that prints one line with
// std::cout and an empty C program, each with its standard output to /dev/null.
void BM_Start(benchmark::State& state) {
    const std::string exit_only = scratch("exit");
    std::ofstream(exit_only) << "4\n";
    side_by_side(
        state, exit_only.c_str(), false,
        {{{"hello", SORTLAB_HELLO, "/dev/null"}, {"empty_c", SORTLAB_EMPTY, "/dev/null"}}});
    std::remove(exit_only.c_str());
}
BENCHMARK(BM_Start)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
