// The table of the methods' countings. Counting needs GMP's numbers; a build without GMP counts
// nothing, and every ordering is then visited, up to 12 values.
#include "compare/counting.h"

#include <algorithm>
#include <iterator>

#include "array/state.h"
#include "compare/choices.h"

namespace sortlab::compare {

#if SORTLAB_GMP
bool count_hoare(const CountingRun& run, CountedRow& into);
bool count_heap(const CountingRun& run, CountedRow& into);
bool count_insertion(const CountingRun& run, CountedRow& into);
bool count_selection(const CountingRun& run, CountedRow& into);
bool count_bubble(const CountingRun& run, CountedRow& into);

namespace {

constexpr Counting countings[] = {
    {"heap", 17, 0, count_heap, "the build by ranks, the sorting by every heap"},
    {"hoare", 400, 16, count_hoare, "by the partitions' patterns"},
    // n! fits the distributions' 64 bits up to 20!.
    {"insertion", MOST, 20, count_insertion, "by the inversion table"},
    {"selection", MOST, 20, count_selection, "by the cycles"},
    {"bubble", MOST, 20, count_bubble, "by the inversion table"},
};

}  // namespace

const Counting* counting_of(std::string_view method) {
    const auto* const found =
        std::find_if(std::begin(countings), std::end(countings),
                     [method](const Counting& row) { return row.method == method; });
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
