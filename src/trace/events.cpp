// The positions of each kind of event, the tally, and a sort told to a listener.
#include "trace/events.h"

#include <algorithm>
#include <string>

#include "console/console.h"

namespace sortlab::trace {

Positions positions_of(const Event& event) {
    Positions at{event.p, 0};
    if (event.kind == nullptr) {
        return {};
    }
    switch (event.kind->AT) {
        case PLACES::PQ:
            at.j = event.q;
            break;
        case PLACES::P:
            break;
        case PLACES::FIRSTPAIR:  // a pass: the first pair of its chain, j - i its gap
            at = {1, 1 + event.p};
            break;
        case PLACES::FIRSTTOP:  // the build: positions 1..p have children and are sifted
            at = {1, event.p};
            break;
        case PLACES::PAIRTOP:  // the right child taken: the left child and it
            at = {event.p - 1, event.p};
            break;
        case PLACES::PARENT:  // the value fits: the hole above the child, and the child
            at = {event.p / 2, event.p};
            break;
    }
    return at;
}

void Tally::count(const EVENT& kind, SMALLINT p, SMALLINT q, SMALLINT value) {
    last.kind = &kind;
    last.p = p;
    last.q = q;
    last.value = value;
    last.number += 1;
    last.moves += kind.MOVES;
    last.comparisons += kind.COMPARISONS;
    last.compared += kind.COMPARED;
    last.stores += kind.WRITES;
}

Compared compared_of(const Event& event, const SMALLINT* values) {
    Compared compared;
    compared.first = event.p > 0 ? values[event.p] : event.value;
    compared.second = event.q > 0 ? values[event.q] : event.value;
    compared.less = compared.first < compared.second;
    return compared;
}

bool Tally::agrees(bool full) const {
    if (static_cast<REAL>(last.moves) != M || static_cast<REAL>(last.comparisons) != C) {
        COMPLAIN("the trace counted M = " + std::to_string(last.moves) +
                 " C = " + std::to_string(last.comparisons) +
                 ", but the method counted M = " + std::to_string(static_cast<long long>(M)) +
                 " C = " + std::to_string(static_cast<long long>(C)));
        return false;
    }
    if (full && (static_cast<REAL>(last.compared) != KK || static_cast<REAL>(last.stores) != WW)) {
        COMPLAIN("the trace counted K = " + std::to_string(last.compared) +
                 " W = " + std::to_string(last.stores) +
                 ", but the method counted K = " + std::to_string(static_cast<long long>(KK)) +
                 " W = " + std::to_string(static_cast<long long>(WW)));
        return false;
    }
    return true;
}

void sort_told(const METHOD& method, const StartArray& start, LISTENER heard, bool full) {
    std::copy(start.begin(), start.end(), std::begin(A));
    LENGTH = static_cast<SMALLINT>(start.size() - 1);
    M = 0.0;
    C = 0.0;
    KK = 0.0;
    WW = 0.0;
    TRACE = heard;
    if (full) {
        method.PLAIN();
    } else {
        method.SORT();
    }
    TRACE = LISTENER{};
}

}  // namespace sortlab::trace
