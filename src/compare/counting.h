// The exact figures of every ordering found by counting instead of visiting: for each structure
// that a method's counters follow and that has a way of counting, how far it reaches and the
// procedure that counts, one row a structure.
#pragma once

#include <array>
#include <atomic>
#include <string>
#include <string_view>

#include "compare/counts.h"
#include "sort/rows.h"

namespace sortlab::compare {

// One counter of one method over all n! orderings, as counted: the exact sum and mean, and the
// whole distribution where the method counts it (with it the least, the most and the spread).
struct CountedFigure {
    std::string sum;                          // in decimal, exact
    std::string fraction;                     // the mean in lowest terms: "26/3", or "9"
    unsigned long long mean_thousandths = 0;  // rounded half up on the exact quotient
    double mean = 0.0;                        // for the fits and the plot
    bool distributed = false;                 // DISTRIBUTION holds every value
    Distribution distribution;
};

// M, C, K and W of one method at one size, and n! itself in decimal.
struct CountedRow {
    std::string orderings;
    std::string_view how;  // how the method counts them, from its row of the countings
    std::array<CountedFigure, 4> figures;
};

struct CountingRun {
    int size = 0;
    bool full = false;           // K and W as well
    bool distributions = false;  // the whole distributions, where the method counts them
    unsigned jobs = 1;
    const std::atomic<int>* stopped = nullptr;  // set to stop soon: false is then returned
};

// A method's counting: the structure of an ordering that the method's counters follow, by which
// its row finds it, the largest size it counts, the largest size whose distributions it counts
// (0 for none), and the procedure, which fills the row and returns false only when stopped.
struct Counting {
    STRUCTURE follows;
    int most_size;
    int most_distributed_size;
    bool (*count)(const CountingRun& run, CountedRow& into);
    std::string_view how;  // how it counts, for the table's note: "by the partitions' patterns"
};

// The counting of the method of that name, by what its row says its counters follow, or nullptr
// when it has none (or the program was built without the arithmetic of large numbers that
// counting needs).
const Counting* counting_of(std::string_view method);

// Whether this build counts at all: built with GMP.
bool counting_built();

}  // namespace sortlab::compare
