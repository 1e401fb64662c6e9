// The events of a trace: each step that a method tells, by its kind of event in the method's row
// (sort/rows.h: what it counts, what it writes and where), and the tally of the events told, kept
// apart from the method's own M and C.
#pragma once

#include <array>
#include <vector>

#include "array/state.h"
#include "sort/sort.h"

namespace sortlab::trace {

// The array a trace sorts, at positions 1..n as A holds it (N values but for a values file of
// another length); position 0 is never used.
using StartArray = std::vector<SMALLINT>;

// One event as told, numbered from 1, with the running totals after it.
struct Event {
    const EVENT* kind = nullptr;  // none at the start
    SMALLINT p = 0;
    SMALLINT q = 0;
    SMALLINT value = 0;
    long long number = 0;
    long long moves = 0;
    long long comparisons = 0;
    long long compared = 0;  // K: every comparison of two values, told with the full counts only
    long long stores = 0;    // W: every store into the array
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

    void count(const EVENT& kind, SMALLINT p, SMALLINT q, SMALLINT value);
    // Whether the tally is the method's M and C, and with the full counts (FULL) its KK and WW as
    // well; a difference, a fault of the program, is told on standard error.
    bool agrees(bool full) const;
};

// Sorts A, which first takes START, with METHOD, each step told to HEARD; M and C start at zero,
// and nobody is left listening after it. With the full counts (FULL) the method's plain form
// sorts, which counts KK and WW (from zero) and tells each comparison of two values as well.
void sort_told(const METHOD& method, const StartArray& start, LISTENER heard, bool full);

}  // namespace sortlab::trace
