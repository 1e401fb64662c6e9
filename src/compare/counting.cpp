// The table of the methods' countings. Counting needs GMP's numbers; a build without GMP counts
// nothing, and every ordering is then visited, up to 12 values.
#include "compare/counting.h"

#include <algorithm>
#include <iterator>

#include "array/state.h"
#include "compare/choices.h"
#include "sort/sort.h"

namespace sortlab::compare {

#if SORTLAB_GMP
bool count_hoare(const CountingRun& run, CountedRow& into);
bool count_heap(const CountingRun& run, CountedRow& into);
bool count_inversions_minima(const CountingRun& run, CountedRow& into);
bool count_cycles(const CountingRun& run, CountedRow& into);
bool count_inversions_largest(const CountingRun& run, CountedRow& into);

namespace {

// The countings, one a structure that a method's row may say its counters follow.
constexpr Counting countings[] = {
    {STRUCTURE::HEAPS, 17, 0, count_heap, "the build by ranks, the sorting by every heap"},
    {STRUCTURE::PARTITIONS, 400, 16, count_hoare, "by the partitions' patterns"},
    // n! fits the distributions' 64 bits up to 20!.
    {STRUCTURE::INVERSIONSMINIMA, MOST, 20, count_inversions_minima, "by the inversion table"},
    {STRUCTURE::CYCLES, MOST, 20, count_cycles, "by the cycles"},
    {STRUCTURE::INVERSIONSLARGEST, MOST, 20, count_inversions_largest, "by the inversion table"},
};

}  // namespace

const Counting* counting_of(std::string_view method) {
    const METHOD* const row = METHODNAMED(method);
    if (row == nullptr) {
        return nullptr;
    }
    const auto* const found =
        std::find_if(std::begin(countings), std::end(countings),
                     [row](const Counting& each) { return each.follows == row->FOLLOWS; });
    return found == std::end(countings) ? nullptr : found;
}

bool counting_built() {
    return true;
}
#else
const Counting* counting_of(std::string_view /*method*/) {
    return nullptr;
}

bool counting_built() {
    return false;
}
#endif

}  // namespace sortlab::compare
