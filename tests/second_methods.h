// A second, plain implementation of the three methods for the tests, written from their
// descriptions apart from the program's: each counts M and C at the methods' points, K, every
// comparison of two values, and W, every store of a value into the array.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace second_methods {

struct Counts {
    long long moves = 0;        // M
    long long counted = 0;      // C
    long long comparisons = 0;  // K
    long long stores = 0;       // W
};

// Values at positions 1..n, position 0 unused, as the program keeps them.
using Values = std::vector<int>;

// Passes along the chains of a gap halved down to 1; after each pass, a check of every pair of
// neighbours. C counts every step of a chain and every exchange again, M the exchanges.
inline Counts shell_counts(Values a) {
    const int n = static_cast<int>(a.size()) - 1;
    Counts counts;
    int gap = n / 2;
    bool disorder = true;
    while (disorder) {
        for (int i = 1; i + gap <= n; i += gap) {
            ++counts.comparisons;
            ++counts.counted;
            if (a[i + gap] < a[i]) {
                std::swap(a[i], a[i + gap]);
                counts.stores += 2;
                ++counts.moves;
                ++counts.counted;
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

// One sift of VALUE from HOLE down a heap of NODES nodes, node k at HEAP[k + 1]. C counts the
// right children taken and the value fitting, M the children moved up.
inline void sift(Values& heap, int hole, int nodes, int value, Counts& counts) {
    while (2 * hole + 1 < nodes) {
        int child = 2 * hole + 1;
        if (child + 1 < nodes) {
            ++counts.comparisons;
            if (heap[child + 1] < heap[child + 2]) {
                ++child;
                ++counts.counted;
            }
        }
        ++counts.comparisons;
        if (value >= heap[child + 1]) {
            ++counts.counted;
            break;
        }
        heap[hole + 1] = heap[child + 1];
        ++counts.stores;
        ++counts.moves;
        hole = child;
    }
    heap[hole + 1] = value;
    ++counts.stores;
}

inline Counts heap_counts(Values a) {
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

// The partition around the middle element's value, then both parts. C counts the steps of the
// two scans, M the exchanges, of an element with itself included.
inline void hoare(Values& a, int low, int high, Counts& counts) {
    const int pivot = a[(low + high) / 2];
    int i = low;
    int j = high;
    while (i <= j) {
        while (++counts.comparisons, a[i] < pivot) {
            ++i;
            ++counts.counted;
        }
        while (++counts.comparisons, a[j] > pivot) {
            --j;
            ++counts.counted;
        }
        if (i <= j) {
            std::swap(a[i], a[j]);
            counts.stores += 2;
            ++counts.moves;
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

inline Counts hoare_counts(Values a) {
    Counts counts;
    hoare(a, 1, static_cast<int>(a.size()) - 1, counts);
    return counts;
}

// The three, in the order of the program's methods: shell, heap, hoare.
inline constexpr Counts (*methods[])(Values) = {shell_counts, heap_counts, hoare_counts};

}  // namespace second_methods
