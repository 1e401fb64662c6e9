// The one second implementation of the methods for the tests, written from their descriptions
// apart from the program's: each counts M and C at the methods' points, K, every comparison of
// two values, and W, every store of a value into the array, and records what a test asks of it
// (the comparisons in order, the deepest recursion). With it, what the tests share of the
// methods: their names, the text of a list of them, and the practice's answers that its steps
// give.
#pragma once

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace second_methods {

// Values at positions 1..n, position 0 unused, as the program keeps them.
using Values = std::vector<int>;

// One comparison: the positions of its two values (0 for a value held aside) and the values, as
// the question whether the first is less than the second.
struct Asked {
    int i = 0;
    int j = 0;
    int first = 0;
    int second = 0;
    bool operator==(const Asked&) const = default;
};

struct Counts {
    long long moves = 0;        // M
    long long counted = 0;      // C
    long long comparisons = 0;  // K
    long long stores = 0;       // W
    bool operator==(const Counts&) const = default;
};

// What a sort did step by step, as its description names its steps, where a test asks for it:
// each step that wrote into the array (the positions, each once, and the values they hold after
// it), where each scan or sift that took a step stopped, and at the end of each pass (of the
// Shell method and the bubble exchange), partition, sift, or round (of straight insertion and
// straight selection) M and C as they stand then, and a partition's J and I.
struct Log {
    std::vector<std::vector<std::pair<int, int>>> writes;
    std::vector<int> stops;
    std::vector<std::pair<long long, long long>> ends;
    std::vector<std::pair<int, int>> splits;
};

// The answers, in order, of each kind of the practice's questions that the steps of LOG give: the
// positions each step writes and their values ("moves"), where each scan stops ("scans"), M and C
// at each end ("counts") and a partition's J and I ("splits").
inline std::map<std::string, std::vector<std::string>> answers_of(const Log& log) {
    std::map<std::string, std::vector<std::string>> answers;
    for (const auto& step : log.writes) {
        std::string text;
        for (const auto& [at, value] : step) {
            // Piece by piece: g++ 12 warns wrongly of an overflow in a sum of these.
            if (!text.empty()) {
                text += ' ';
            }
            text += std::to_string(at);
            text += '=';
            text += std::to_string(value);
        }
        answers["moves"].push_back(text);
    }
    for (const int at : log.stops) {
        answers["scans"].push_back(std::to_string(at));
    }
    for (const auto& [moves, comparisons] : log.ends) {
        answers["counts"].push_back(std::to_string(moves) + " " + std::to_string(comparisons));
    }
    for (const auto& [j, i] : log.splits) {
        answers["splits"].push_back(std::to_string(j) + " " + std::to_string(i));
    }
    return answers;
}

// What a sort made of an array: its counts, the array it left, and where the test asks for them,
// its comparisons in order, the depth of its deepest call (1 for a method that does not recurse)
// and its steps.
struct Record {
    Counts counts;
    Values sorted;
    bool keep_asked = false;
    std::vector<Asked> asked;
    int deepest = 1;
    bool keep_log = false;
    Log log;
};

// The step just made wrote the positions I and J (J 0 for one), as the log keeps it.
inline void wrote(Record& record, const Values& a, int i, int j = 0) {
    if (record.keep_log) {
        std::vector<std::pair<int, int>> step{{i, a[i]}};
        if (j != 0 && j != i) {
            step.emplace_back(j, a[j]);
        }
        record.log.writes.push_back(std::move(step));
    }
}
inline void stopped(Record& record, int at) {
    if (record.keep_log) {
        record.log.stops.push_back(at);
    }
}
inline void ended(Record& record) {
    if (record.keep_log) {
        record.log.ends.emplace_back(record.counts.moves, record.counts.counted);
    }
}

// Asks whether the value at I (or HELD, where I is 0) is less than the one at J (or HELD): a
// comparison of two values, counted in K and recorded where asked; the answer the method goes on
// by.
inline bool asks(Record& record, const Values& a, int i, int j, int held = 0) {
    const Asked asked{i, j, i > 0 ? a[i] : held, j > 0 ? a[j] : held};
    ++record.counts.comparisons;
    if (record.keep_asked) {
        record.asked.push_back(asked);
    }
    return asked.first < asked.second;
}

inline void exchange(Values& a, int i, int j, Record& record) {
    std::swap(a[i], a[j]);
    record.counts.stores += 2;
}

// The Shell method: a pass along the chain 1, 1 + gap, ... for each gap, halved after each pass
// down to 1, then every pair of neighbours checked, until none is out of order. C counts every
// step of a chain and every exchange again, M the exchanges.
inline void shell(Values& a, Record& record) {
    const int n = static_cast<int>(a.size()) - 1;
    int gap = n / 2;
    for (bool disorder = true; disorder;) {
        for (int i = 1; i + gap <= n; i += gap) {
            if (asks(record, a, i + gap, i)) {
                exchange(a, i, i + gap, record);
                ++record.counts.moves;
                ++record.counts.counted;
                wrote(record, a, i, i + gap);
            }
            ++record.counts.counted;
        }
        gap = std::max(1, gap / 2);
        disorder = false;
        for (int j = 1; j < n; ++j) {
            const bool out_of_order = asks(record, a, j + 1, j);  // A[j] > A[j + 1]
            disorder = disorder || out_of_order;
        }
        ended(record);
    }
}

// One sift of VALUE from the hole at node HOLE down a heap of NODES nodes, node k at a[k + 1]. C
// counts the right children taken and the value fitting, M the children moved up.
inline void sift(Values& a, int hole, int nodes, int value, Record& record) {
    const bool steps = 2 * hole + 1 < nodes;  // a sift with a child to look at
    while (2 * hole + 1 < nodes) {
        int child = 2 * hole + 1;
        if (child + 1 < nodes && asks(record, a, child + 1, child + 2)) {
            ++child;
            ++record.counts.counted;
        }
        if (!asks(record, a, 0, child + 1, value)) {  // the value fits: no child is larger
            ++record.counts.counted;
            break;
        }
        a[hole + 1] = a[child + 1];
        ++record.counts.stores;
        ++record.counts.moves;
        wrote(record, a, hole + 1);
        hole = child;
    }
    if (steps) {
        stopped(record, hole + 1);
    }
    a[hole + 1] = value;
    ++record.counts.stores;
    wrote(record, a, hole + 1);
}

// The heap sort: the heap built by sifts from node n / 2 - 1 down, then the root again and again
// to the end of the unsorted part, the value it replaces sifted down from the root.
inline void heap(Values& a, Record& record) {
    const int n = static_cast<int>(a.size()) - 1;
    for (int i = n / 2 - 1; i >= 0; --i) {
        sift(a, i, n, a[i + 1], record);
        ended(record);
    }
    for (int last = n - 1; last >= 1; --last) {
        const int value = a[last + 1];
        a[last + 1] = a[1];
        ++record.counts.stores;
        wrote(record, a, last + 1);
        sift(a, 0, last, value, record);
        ended(record);
    }
}

// The Hoare sort of a[low..high] at the recursion's DEPTH: partition around the middle element's
// value, then both parts. C counts the steps of the two scans, M the exchanges, of an element
// with itself included.
inline void hoare_part(Values& a, int low, int high, int depth, Record& record) {
    record.deepest = std::max(record.deepest, depth);
    const int pivot = a[(low + high) / 2];
    int i = low;
    int j = high;
    while (i <= j) {
        const int left = i;
        while (asks(record, a, i, 0, pivot)) {
            ++i;
            ++record.counts.counted;
        }
        if (i != left) {
            stopped(record, i);
        }
        const int right = j;
        while (asks(record, a, 0, j, pivot)) {  // A[j] > pivot
            --j;
            ++record.counts.counted;
        }
        if (j != right) {
            stopped(record, j);
        }
        if (i <= j) {
            exchange(a, i, j, record);
            ++record.counts.moves;
            wrote(record, a, i, j);
            ++i;
            --j;
        }
    }
    ended(record);
    if (record.keep_log) {
        record.log.splits.emplace_back(j, i);
    }
    if (low < j) {
        hoare_part(a, low, j, depth + 1, record);
    }
    if (i < high) {
        hoare_part(a, i, high, depth + 1, record);
    }
}

inline void hoare(Values& a, Record& record) {
    hoare_part(a, 1, static_cast<int>(a.size()) - 1, 1, record);
}

// Straight insertion: for I from 2 to n, X = A[I] taken out and J = I - 1; while J >= 1, C + 1
// for the comparison of A[J] with X; if A[J] <= X the loop is left, else A[J] moves up to J + 1,
// M + 1, and J = J - 1. Then X goes to A[J + 1], not counted in M.
inline void insertion(Values& a, Record& record) {
    const int n = static_cast<int>(a.size()) - 1;
    for (int i = 2; i <= n; ++i) {
        const int x = a[i];
        int j = i - 1;
        while (j >= 1) {
            ++record.counts.counted;
            if (!asks(record, a, 0, j, x)) {  // a[j] <= x
                break;
            }
            a[j + 1] = a[j];
            ++record.counts.stores;
            ++record.counts.moves;
            wrote(record, a, j + 1);
            --j;
        }
        stopped(record, j + 1);
        a[j + 1] = x;
        ++record.counts.stores;
        wrote(record, a, j + 1);
        ended(record);
    }
}

// Straight selection: for I from 1 to n - 1, K = I; for J from I + 1 to n, C + 1, and where
// A[J] < A[K], K = J. Where K differs from I, A[I] and A[K] are exchanged, M + 1.
inline void selection(Values& a, Record& record) {
    const int n = static_cast<int>(a.size()) - 1;
    for (int i = 1; i <= n - 1; ++i) {
        int k = i;
        for (int j = i + 1; j <= n; ++j) {
            ++record.counts.counted;
            if (asks(record, a, j, k)) {
                k = j;
            }
        }
        stopped(record, k);
        if (k != i) {
            exchange(a, i, k, record);
            ++record.counts.moves;
            wrote(record, a, i, k);
        }
        ended(record);
    }
}

// The bubble exchange: for LAST from n - 1 down to 1, for J from 1 to LAST, C + 1, and where
// A[J] > A[J+1] they are exchanged, M + 1; a pass that made no exchange ends the sort.
inline void bubble(Values& a, Record& record) {
    const int n = static_cast<int>(a.size()) - 1;
    for (int last = n - 1; last >= 1; --last) {
        bool exchanged = false;
        for (int j = 1; j <= last; ++j) {
            ++record.counts.counted;
            if (asks(record, a, j + 1, j)) {  // a[j] > a[j + 1]
                exchange(a, j, j + 1, record);
                ++record.counts.moves;
                wrote(record, a, j, j + 1);
                exchanged = true;
            }
        }
        ended(record);
        if (!exchanged) {
            break;
        }
    }
}

// Each method by its name for the tools, in the order of the program's methods, with the kinds of
// question the practice puts of its steps, in their order.
struct Method {
    const char* name;
    void (*sort)(Values& a, Record& record);
    const char* asked;
};
inline constexpr Method methods[] = {
    {"shell", shell, "moves counts"},                // the sorting menu's 1
    {"heap", heap, "moves scans counts"},            // its 2
    {"hoare", hoare, "moves scans counts splits"},   // its 3
    {"insertion", insertion, "moves scans counts"},  // the companions' alone
    {"selection", selection, "moves scans counts"},  // the companions' alone
    {"bubble", bubble, "moves counts"},              // the companions' alone
};

// The names of the methods, in order; those of sortlab's sorting menu are the first three.
inline std::vector<std::string> names() {
    std::vector<std::string> all(std::size(methods));
    std::transform(std::begin(methods), std::end(methods), all.begin(),
                   [](const Method& method) { return std::string(method.name); });
    return all;
}
inline constexpr std::size_t menu_methods = 3;
inline std::vector<std::string> menu_names() {
    std::vector<std::string> all = names();
    all.resize(menu_methods);
    return all;
}

// WORDS as the program lists a choice: "a, b or c".
inline std::string choice_of(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t k = 0; k < words.size(); ++k) {
        text += (k == 0 ? "" : k + 1 == words.size() ? " or " : ", ") + words[k];
    }
    return text;
}

// What sortlab-compare's --methods takes: "shell, heap, ... or all".
inline std::string methods_option_choice() {
    std::vector<std::string> words = names();
    words.emplace_back("all");
    return choice_of(words);
}

// The method of that name, or nullptr.
inline const Method* method_named(std::string_view name) {
    const Method* const found =
        std::find_if(std::begin(methods), std::end(methods),
                     [name](const Method& method) { return name == method.name; });
    return found == std::end(methods) ? nullptr : found;
}

// What METHOD made of START, its comparisons kept when KEEP_ASKED and its steps when KEEP_LOG.
inline Record run(const Method& method, Values start, bool keep_asked = false,
                  bool keep_log = false) {
    Record record;
    record.keep_asked = keep_asked;
    record.keep_log = keep_log;
    method.sort(start, record);
    record.sorted = std::move(start);
    return record;
}

// The counts of the method at PLACE among the methods on START.
inline Counts counts_of(std::size_t place, const Values& start) {
    return run(methods[place], start).counts;
}

}  // namespace second_methods
