// The hardest arrays: for one method and size, an ordering of 1..n that makes C (or M) as large
// as it can be, the other counter breaking ties: every ordering tried up to 12 values; above them
// by C, a method whose structure gives one builds it (its row's HARDEST), and the others' are
// searched for.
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
inline constexpr int most_exhaustive_size = 12;
// Above it, the search: this many restarts, each from an ordering drawn from the seed.
inline constexpr unsigned search_restarts = 16;

struct Hardest {
    std::vector<SMALLINT> values;
    Counts counts;
};

// A hard ordering of 1..SIZE for the heap sort, by C (or M when BY_MOVES), made backwards from the
// sorted array: the search for the heap sort's hardest arrays starts from it.
std::vector<SMALLINT> heap_hard_ordering(int size, bool by_moves);

// A bound no array of SIZE values passes, where one is known: of M (BY_MOVES) or of C for the
// method of that name; 0 where none is known.
unsigned long long hardest_bound(std::string_view method, int size, bool by_moves);

// Whether the hardest array that the method of that name builds by C is its hardest by M too.
bool built_by_moves(std::string_view method);

// The arrays the search of the method of that name tries at SIZE unless told otherwise, over all
// its restarts: the more, the larger the work of one sort.
unsigned long long default_budget(std::string_view method, int size);

struct HardestSearch {
    std::string_view method;  // its name in METHODS
    void (*sort)() = nullptr;
    int size = 0;
    bool by_moves = false;  // M made as large as it can be, C breaking ties; else the other way
    unsigned long long seed = 0;
    unsigned jobs = 1;
    const std::atomic<int>* stopped = nullptr;
    std::function<void(unsigned long long done)> tick;  // on this thread: arrays sorted so far
    unsigned long long budget = 0;                      // arrays tried in all; 0 for default_budget
};

// The arrays SEARCH sorts: every ordering, or its budget.
unsigned long long search_arrays(const HardestSearch& search);

// The hardest array SEARCH finds, its M and C counted by the method; false when stopped. The
// same array for every number of workers: ties go to the first ordering in lexicographic order
// (every ordering tried) or to the first restart (the search).
bool find_hardest(const HardestSearch& search, Hardest& found);

// How a hardest array was found, for the first line of its file.
struct Finding {
    std::string_view method;
    bool by_moves = false;
    bool built = false;
    unsigned long long budget = 0;  // of a search
    unsigned long long bound = 0;   // 0 where none is known
};

// The text of a hardest array's file: a line that says what it holds, with K and W too when FULL
// holds them (it has letters, so a reader of values skips it), then one value a line.
std::string hardest_file_text(const Finding& how, const Hardest& found,
                              const std::optional<FullCounts>& full);

}  // namespace sortlab::compare
