// Every ordering of 1..n, sorted by each chosen method: how many orderings give each value of M
// and of C, and with the full counts of K and W. The orderings are taken in lexicographic order and
// split between the workers by rank, so the figures never depend on how many workers there are.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "compare/counts.h"
#include "types.h"

namespace sortlab::compare {

inline constexpr int most_ordering_size = 12;  // 12! = 479 001 600 orderings

// N! for N from 0 to 20.
unsigned long long factorial(int n);

// The ordering of 1..INTO.size() at lexicographic RANK, from 0 (ascending) to n! - 1
// (descending).
void unrank_ordering(unsigned long long rank, std::span<SMALLINT> into);

// The distributions of one method's M and C, and K and W when they are counted.
struct MethodCounts {
    DenseCounts moves;
    DenseCounts comparisons;
    DenseCounts compared;
    DenseCounts stored;
};

struct OrderingsRun {
    int size = 0;
    // The plain forms of the methods, in the order of the figures: they count K and W as well,
    // and are faster than the forms made for 200 values at these few.
    std::vector<void (*)()> methods;
    unsigned jobs = 1;
    const std::atomic<int>* stopped = nullptr;  // set to stop soon: the figures are then partial
    // Called on this thread every so often with the orderings sorted so far.
    std::function<void(unsigned long long done)> tick;
};

// The distributions of every ordering, one for each of RUN.methods; false when stopped.
bool sort_every_ordering(const OrderingsRun& run, std::vector<MethodCounts>& into);

}  // namespace sortlab::compare
