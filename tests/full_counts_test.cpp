// The full counts KK and WW of the methods' plain forms against a second, plain implementation of
// each method here that counts every comparison of two values and every store into the array.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "array/state.h"
#include "fill/inputs.h"
#include "sort/sort.h"

namespace {

using sortlab::SMALLINT;

struct Counts {
    long comparisons = 0;
    long stores = 0;
};

// Values at positions 1..n, position 0 unused, as the program keeps them.
using Values = std::vector<int>;

Counts shell_counts(Values a) {
    const int n = static_cast<int>(a.size()) - 1;
    Counts counts;
    int gap = n / 2;
    bool disorder = true;
    while (disorder) {
        for (int i = 1; i + gap <= n; i += gap) {
            ++counts.comparisons;
            if (a[i + gap] < a[i]) {
                std::swap(a[i], a[i + gap]);
                counts.stores += 2;
            }
        }
        gap = std::max(1, gap / 2);
        disorder = false;
        for (int j = 1; j < n; ++j) {
            ++counts.comparisons;
            disorder = disorder || a[j] > a[j + 1];
        }
    }
    return counts;
}

void sift(Values& heap, int hole, int nodes, int value, Counts& counts) {
    // Nodes 0..nodes-1 at heap[1..nodes].
    while (2 * hole + 1 < nodes) {
        int child = 2 * hole + 1;
        if (child + 1 < nodes) {
            ++counts.comparisons;
            if (heap[child + 1] < heap[child + 2]) {
                ++child;
            }
        }
        ++counts.comparisons;
        if (value >= heap[child + 1]) {
            break;
        }
        heap[hole + 1] = heap[child + 1];
        ++counts.stores;
        hole = child;
    }
    heap[hole + 1] = value;
    ++counts.stores;
}

Counts heap_counts(Values a) {
    const int n = static_cast<int>(a.size()) - 1;
    Counts counts;
    for (int i = n / 2 - 1; i >= 0; --i) {
        sift(a, i, n, a[i + 1], counts);
    }
    for (int last = n - 1; last >= 1; --last) {
        const int value = a[last + 1];
        a[last + 1] = a[1];
        ++counts.stores;
        sift(a, 0, last, value, counts);
    }
    return counts;
}

void hoare(Values& a, int low, int high, Counts& counts) {
    const int pivot = a[(low + high) / 2];
    int i = low;
    int j = high;
    while (i <= j) {
        while (++counts.comparisons, a[i] < pivot) {
            ++i;
        }
        while (++counts.comparisons, a[j] > pivot) {
            --j;
        }
        if (i <= j) {
            std::swap(a[i], a[j]);
            counts.stores += 2;
            ++i;
            --j;
        }
    }
    if (low < j) {
        hoare(a, low, j, counts);
    }
    if (i < high) {
        hoare(a, i, high, counts);
    }
}

Counts hoare_counts(Values a) {
    Counts counts;
    hoare(a, 1, static_cast<int>(a.size()) - 1, counts);
    return counts;
}

Counts counted_by_program(void (*plain)(), const Values& start) {
    sortlab::RESET(1);
    sortlab::LENGTH = static_cast<SMALLINT>(start.size() - 1);
    for (std::size_t k = 1; k < start.size(); ++k) {
        sortlab::A[k] = static_cast<SMALLINT>(start[k]);
    }
    plain();
    Counts counts{static_cast<long>(sortlab::KK), static_cast<long>(sortlab::WW)};
    sortlab::RESET(1);
    return counts;
}

// On every kind of input, at sizes small and large, and many random arrays: the same counts.
TEST(FullCounts, PlainFormsCountEveryComparisonAndStore) {
    Counts (*const second[])(Values) = {shell_counts, heap_counts, hoare_counts};
    sortlab::MT19937 generator(4242);
    for (const sortlab::INPUTKIND& kind : sortlab::INPUTKINDS) {
        for (const std::size_t size : {2, 3, 4, 5, 8, 13, 64, 200, 777}) {
            const int arrays = !kind.DRAWN ? 1 : size <= 64 ? 30 : 3;
            for (int k = 0; k < arrays; ++k) {
                std::vector<SMALLINT> drawn(size);
                kind.MAKE(drawn, generator);
                Values start(1, 0);
                start.insert(start.end(), drawn.begin(), drawn.end());
                for (std::size_t m = 0; m < std::size(sortlab::METHODS); ++m) {
                    const Counts expected = second[m](start);
                    const Counts got = counted_by_program(sortlab::METHODS[m].PLAIN, start);
                    ASSERT_EQ(got.comparisons, expected.comparisons)
                        << sortlab::METHODS[m].NAME << " on " << kind.NAME << " of " << size;
                    ASSERT_EQ(got.stores, expected.stores)
                        << sortlab::METHODS[m].NAME << " on " << kind.NAME << " of " << size;
                }
            }
        }
    }
}

// Small arrays whose counts follow from the rules by hand.
TEST(FullCounts, SmallArraysByHand) {
    struct Case {
        std::size_t method;
        Values start;
        long comparisons;
        long stores;
    };
    const Case cases[] = {
        // Shell on 2,1: the pass's one comparison and exchange, then the check of the one pair
        // of neighbours finds them in order.
        {0, {0, 2, 1}, 1 + 1, 2},
        // Shell on 1,3,2: gap 1; the pass compares twice and exchanges once, the check twice.
        {0, {0, 1, 3, 2}, 2 + 2, 2},
        // Heap on 1,2: the sift of node 0 compares 1 with its only child and moves it up, then
        // stores 1; the root to the end, and the sift into one node stores at once.
        {1, {0, 1, 2}, 1, 1 + 1 + 1 + 1},
        // Hoare on 1,2: pivot 1; the left scan stops at once, the right scan passes 2 and stops
        // at 1; 1 exchanged with itself; then nothing is left to sort.
        {2, {0, 1, 2}, 1 + 2, 2},
    };
    for (const Case& each : cases) {
        const Counts got = counted_by_program(sortlab::METHODS[each.method].PLAIN, each.start);
        EXPECT_EQ(got.comparisons, each.comparisons) << sortlab::METHODS[each.method].NAME;
        EXPECT_EQ(got.stores, each.stores) << sortlab::METHODS[each.method].NAME;
    }
}

}  // namespace
