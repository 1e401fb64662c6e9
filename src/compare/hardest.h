// The hardest arrays: for one method and size, an ordering of 1..n that makes C as large as it
// can be, M breaking ties. A method whose structure gives one builds it (its row's HARDEST); the
// others' are searched for.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compare/workers.h"
#include "types.h"

namespace sortlab::compare {

// Up to this size every ordering is tried, so the array found is a true hardest one.
inline constexpr int most_exhaustive_size = 10;
// Above it, the local search: this many restarts, each from an ordering drawn from the seed.
inline constexpr unsigned search_restarts = 16;

struct Hardest {
    std::vector<SMALLINT> values;
    Counts counts;
};

// Exchanges tried by each restart of the local search at SIZE.
unsigned long long search_exchanges(int size);
// The arrays the search for SIZE sorts: every ordering, or the restarts and their exchanges.
unsigned long long search_arrays(int size);

struct HardestSearch {
    void (*sort)() = nullptr;
    int size = 0;
    unsigned long long seed = 0;
    unsigned jobs = 1;
    const std::atomic<int>* stopped = nullptr;
    std::function<void(unsigned long long done)> tick;  // on this thread: arrays sorted so far
    unsigned long long exchanges = 0;  // of each restart; 0 for search_exchanges(size)
};

// The hardest array SEARCH finds, its M and C counted by the method; false when stopped. The
// same array for every number of workers: ties go to the first ordering in lexicographic order
// (every ordering tried) or to the first restart (the local search).
bool find_hardest(const HardestSearch& search, Hardest& found);

// The text of a hardest array's file: a line that says what it holds, with K and W too when FULL
// holds them (it has letters, so a reader of values skips it), then one value a line.
std::string hardest_file_text(std::string_view method, bool built, const Hardest& found,
                              const std::optional<FullCounts>& full);

}  // namespace sortlab::compare
