// The workers of sortlab-compare's exact runs: the work shared between threads, each sorting in
// its own thread's state (A, LENGTH, M and C, KK and WW) with the very procedures of sortlab.
#pragma once

#include <algorithm>
#include <functional>

#include "array/state.h"

namespace sortlab::compare {

// Runs WORK(0) .. WORK(JOBS - 1) at once, WORK(0) on this thread, and returns when all have
// ended. Fewer threads than asked, when the system refuses more, or none at all in a WebAssembly
// build without threads: the workers left are run in turn here, so the work is all done.
void on_workers(unsigned jobs, const std::function<void(unsigned worker)>& work);

// This thread's state made ready to sort SIZE values with nobody listening, and given back as it
// was at the end, so that sortlab-compare's own thread stays as it was.
class SortingState {
  public:
    explicit SortingState(int size) : length_(LENGTH), listener_(TRACE) {
        LENGTH = static_cast<SMALLINT>(size);
        TRACE = LISTENER{};
    }
    ~SortingState() {
        LENGTH = length_;
        TRACE = listener_;
    }
    SortingState(const SortingState&) = delete;
    SortingState& operator=(const SortingState&) = delete;

  private:
    SMALLINT length_;
    LISTENER listener_;
};

// M and C of one sort.
struct Counts {
    unsigned long long moves = 0;
    unsigned long long comparisons = 0;
};

// Sorts VALUES[0..LENGTH-1] in A with the method, the counters at zero first.
inline Counts sort_counted(void (*sort)(), const SMALLINT* values) {
    std::copy(values, values + LENGTH, A + 1);
    M = 0.0;
    C = 0.0;
    sort();
    return Counts{static_cast<unsigned long long>(M), static_cast<unsigned long long>(C)};
}

// M and C of one sort, and K and W beside them, which only the plain forms count.
struct FullCounts {
    Counts counts;
    unsigned long long compared = 0;
    unsigned long long stored = 0;
};

// Sorts VALUES[0..LENGTH-1] in A with the plain form of a method, every counter at zero first.
inline FullCounts sort_fully_counted(void (*plain)(), const SMALLINT* values) {
    KK = 0.0;
    WW = 0.0;
    const Counts counts = sort_counted(plain, values);
    return FullCounts{counts, static_cast<unsigned long long>(KK),
                      static_cast<unsigned long long>(WW)};
}

}  // namespace sortlab::compare
