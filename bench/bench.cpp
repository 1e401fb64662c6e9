// Benchmarks: each method on each fill in-process, and a whole scripted session of the built
// program on a pipe, with its CPU time and write calls beside what cat spends on the same bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "fill/fill.h"
#include "sort/sort.h"

extern char** environ;

namespace {

void fill_array(sortlab::SMALLINT how) {
    sortlab::RNG.seed(5489);
    for (sortlab::SMALLINT i = 1; i <= sortlab::N; ++i) {
        sortlab::A[i] = how == sortlab::RANDOMFILL  ? sortlab::DRAW()
                        : how == sortlab::ASCENDING ? i
                                                    : static_cast<sortlab::SMALLINT>(201 - i);
    }
}

void BM_Method(benchmark::State& state) {
    const auto how = static_cast<sortlab::SMALLINT>(state.range(0));
    const auto method = static_cast<sortlab::SMALLINT>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        fill_array(how);
        sortlab::M = sortlab::C = 0.0;
        state.ResumeTiming();
        switch (method) {
            case sortlab::SHELLSORT:
                sortlab::SHELL();
                break;
            case sortlab::HEAPSORT:
                sortlab::PYRAMID();
                break;
            default:
                sortlab::HOAR(1, sortlab::N);
                break;
        }
        benchmark::DoNotOptimize(sortlab::A);
    }
    state.counters["M"] = sortlab::M;
    state.counters["C"] = sortlab::C;
}
// Fills: 1 random, 2 ascending, 3 descending. Methods: 1 Shell, 2 heap, 3 Hoare.
BENCHMARK(BM_Method)->ArgsProduct({{1, 2, 3}, {1, 2, 3}})->ArgNames({"fill", "method"});

struct Spent {
    double cpu_seconds;
    long writes;
};

// Runs a program with standard input from a file and standard output into a pipe that is read
// to the end here, and returns what the program spent.
Spent run(const char* program, const char* input, const char* arg, const char* keep) {
    int out[2];
    if (pipe(out) != 0) {
        return {0, 0};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input, O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(arg), nullptr};
    if (arg == nullptr) {
        argv[1] = nullptr;
    }
    pid_t pid = 0;
    posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::FILE* copy = keep != nullptr ? std::fopen(keep, "wb") : nullptr;
    char buffer[1 << 16];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) {
        if (copy != nullptr) {
            std::fwrite(buffer, 1, static_cast<std::size_t>(got), copy);
        }
    }
    if (copy != nullptr) {
        std::fclose(copy);
    }
    close(out[0]);
    siginfo_t info{};
    waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
    long writes = -1;
    if (std::FILE* io = std::fopen(("/proc/" + std::to_string(pid) + "/io").c_str(), "r")) {
        char line[128];
        while (std::fgets(line, sizeof line, io) != nullptr) {
            std::sscanf(line, "syscw: %ld", &writes);
        }
        std::fclose(io);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return {static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6,
            writes};
}

// A scripted session of fill and view screens: each round is the main menu, the fill menu, a
// fill (random, ascending, descending in turn), the main menu and the view.
void BM_SessionOnAPipe(benchmark::State& state) {
    const auto rounds = static_cast<int>(state.range(0));
    const std::string script = "/tmp/sortlab_bench_script";
    const std::string output = "/tmp/sortlab_bench_output";
    {
        std::ofstream out(script);
        for (int round = 0; round < rounds; ++round) {
            out << "1\n" << 1 + round % 3 << "\n\n3\n\n";
        }
        out << "4\n";
    }
    double sortlab_cpu = 0;
    double cat_cpu = 0;
    long writes = 0;
    for (auto _ : state) {
        const Spent program = run(SORTLAB_EXE, script.c_str(), nullptr, output.c_str());
        const Spent cat = run("/bin/cat", "/dev/null", output.c_str(), nullptr);
        sortlab_cpu += program.cpu_seconds;
        cat_cpu += cat.cpu_seconds;
        writes = program.writes;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["screens"] = 5.0 * rounds + 1;
    state.counters["writes"] = static_cast<double>(writes);
    state.counters["sortlab_cpu_ms"] = 1e3 * sortlab_cpu / n;
    state.counters["cat_cpu_ms"] = 1e3 * cat_cpu / n;
    state.counters["cost_vs_cat"] = cat_cpu > 0 ? sortlab_cpu / cat_cpu : 0;
    std::remove(script.c_str());
    std::remove(output.c_str());
}
BENCHMARK(BM_SessionOnAPipe)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
