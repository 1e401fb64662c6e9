// The events of a trace: each step that a method tells, what it counts, what it writes and where,
// and the tally of the events told, kept apart from the method's own M and C.
#pragma once

#include <array>
#include <vector>
#include <cstddef>
#include <string_view>

#include "array/state.h"
#include "sort/sort.h"

namespace sortlab::trace {

// The array a trace sorts, at positions 1..n as A holds it (N values but for a values file of
// another length); position 0 is never used.
using StartArray = std::vector<SMALLINT>;

// Where the positions of an event come from: p and q as told, or worked out from them.
enum class Places { pq, p, first_pair, first_top, pair_top, parent };

struct EventKind {
    // cppcheck-suppress unusedStructMember ; read where the rows' order is checked, at compile time
    STEP step;
    std::string_view word;  // its name in the CSV
    int moves;              // what it adds to M
    int comparisons;        // and to C
    int compared;           // and to K, the full count of comparisons of two values
    int writes;             // 0, 1 (at p) or 2 (at p, then at q); each adds 1 to W, every store
    Places at;
    bool mark;  // a pass, a partition or a sift: where the key p goes
};

inline constexpr EventKind event_kinds[] = {
    {STEP::PASS, "pass", 0, 0, 0, 0, Places::first_pair, true},
    {STEP::CHAIN, "step", 0, 1, 0, 0, Places::pq, false},
    {STEP::EXCHANGE, "exchange", 1, 1, 0, 2, Places::pq, false},
    {STEP::BUILD, "build", 0, 0, 0, 0, Places::first_top, false},
    {STEP::SIFT, "sift", 0, 0, 0, 0, Places::pq, true},
    {STEP::RIGHTCHILD, "child", 0, 1, 0, 0, Places::pair_top, false},
    {STEP::FITS, "fits", 0, 1, 0, 0, Places::parent, false},
    {STEP::MOVE, "move", 1, 0, 0, 1, Places::pq, false},
    {STEP::PLACE, "place", 0, 0, 0, 1, Places::p, false},
    {STEP::ROOT, "root", 0, 0, 0, 1, Places::pq, false},
    {STEP::PARTITION, "partition", 0, 0, 0, 0, Places::pq, true},
    {STEP::LEFTSCAN, "left", 0, 1, 0, 0, Places::p, false},
    {STEP::RIGHTSCAN, "right", 0, 1, 0, 0, Places::p, false},
    {STEP::SWAP, "swap", 1, 0, 0, 2, Places::pq, false},
    {STEP::COMPARE, "compare", 0, 0, 1, 0, Places::pq, false},
};

inline constexpr bool kinds_in_order = [] {
    std::size_t k = 0;
    for (const EventKind& kind : event_kinds) {
        if (static_cast<std::size_t>(kind.step) != k++) {
            return false;
        }
    }
    return true;
}();
static_assert(kinds_in_order, "one row for each step, in the order of STEP");

inline const EventKind& kind_of(STEP step) {
    return event_kinds[static_cast<std::size_t>(step)];
}

// One event as told, numbered from 1, with the running totals after it.
struct Event {
    STEP step = STEP::PASS;
    SMALLINT p = 0;
    SMALLINT q = 0;
    SMALLINT value = 0;
    long long number = 0;
    long long moves = 0;
    long long comparisons = 0;
    long long compared = 0;  // K: every comparison of two values, told with the full counts only
    long long stores = 0;    // W: every store into the array
    SMALLINT pivot = 0;      // the value of the last partition, for the words of a scan
};

// The two values of a comparison told as EVENT, as the array VALUES holds them then (a position 0
// stands for the value held aside), and its outcome: whether the first is less than the second.
struct Compared {
    SMALLINT first = 0;
    SMALLINT second = 0;
    bool less = false;
};
Compared compared_of(const Event& event, const SMALLINT* values);

// The two positions of an event, 0 where it has none.
struct Positions {
    int i = 0;
    int j = 0;
};
Positions positions_of(const Event& event);

// The running totals: each event told counted by the rules of its kind, so that the tally can be
// held against the method's own figures at the end.
struct Tally {
    Event last;  // NUMBER 0: nothing told yet

    void count(STEP step, SMALLINT p, SMALLINT q, SMALLINT value);
    // Whether the tally is the method's M and C, and with the full counts (FULL) its KK and WW as
    // well; a difference, a fault of the program, is told on standard error.
    bool agrees(bool full) const;
};

// Sorts A, which first takes START, with METHOD, each step told to HEARD; M and C start at zero,
// and nobody is left listening after it. With the full counts (FULL) the method's plain form
// sorts, which counts KK and WW (from zero) and tells each comparison of two values as well.
void sort_told(const METHOD& method, const StartArray& start, LISTENER heard, bool full);

}  // namespace sortlab::trace
