// The rows of sortlab-compare that are computed rather than drawn: every ordering (all) and the
// hardest arrays (hardest), put into the run's results beside the drawn and fixed rows.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "compare/results.h"

namespace sortlab::compare {

struct ExactRun {
    unsigned jobs = 1;
    const std::atomic<int>* stopped = nullptr;
    std::function<void(unsigned long long done)> tick;  // on this thread: arrays sorted so far
    // Every ordering counted at every size, the smallest too, where the methods count: so that a
    // test sets both ways side by side.
    bool counting = false;
};

// Whether the row of every ordering of METHOD (its place in METHODS) at SIZE is counted rather
// than visited: past 12 values always, where the method has a counting, which the options check;
// below, when RUN asks, where its counting gives the DISTRIBUTIONS too if they are wanted.
bool counted_method(int size, std::size_t method, const ExactRun& run, bool distributions);

// A hardest array found, as the file DIR/NAME holds it.
struct HardestFile {
    std::string name;  // METHOD-SIZE.txt
    std::string text;
};

// The name of the file of the method's hardest array of SIZE values: METHOD-SIZE.txt.
std::string hardest_file_name(std::string_view method, int size);

// The arrays the computed rows of the results sort, for the progress line.
unsigned long long exact_arrays(const Results& results);

// Every computed row of the results: its tallies, and its distributions when they are kept; the
// hardest arrays found into HARDEST. False when stopped.
bool compute_exact_rows(Results& results, const ExactRun& run, std::vector<HardestFile>& hardest);

}  // namespace sortlab::compare
