// A hard array for the heap sort, made backwards. A sift that places a value into a heap can be
// undone from any node of the heap it makes: the path from the top to that node moves down one
// level and its last value is the one that was placed. So the sorting phase is run backwards
// from the sorted array, one sift undone at a time, and then the build, each undoing chosen by a
// beam search that keeps the arrays whose sifts count the most so far; the search of the hardest
// arrays starts from it.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "compare/hardest.h"

namespace sortlab::compare {
namespace {

// What one undone sift adds: the counter made large first, the other after it.
struct Score {
    unsigned long long first = 0;
    unsigned long long second = 0;
};

// The beam keeps the arrays that count the most of the first counter; the other is left to the
// search that follows, as weighing it here would narrow the beam.
bool ahead(const Score& a, const Score& b) {
    return a.first > b.first;
}

// One way to undo a sift: the array it comes from, the node it is undone from, and the counts of
// every sift undone so far.
struct Step {
    Score score;
    std::size_t from = 0;
    int node = 0;
    std::uint32_t tie = 0;  // among steps that score the same, the order of a fixed shuffle
};

// A shuffle of the steps that score alike, the same on every target: without it the beam would
// fill with the undoings of a few arrays at their first nodes, all much alike.
std::uint32_t tie_of(int count, std::size_t from, int node) {
    std::uint64_t mixed = (static_cast<std::uint64_t>(count) << 40) ^
                          (static_cast<std::uint64_t>(from) << 16) ^
                          static_cast<std::uint64_t>(node);
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebULL;
    return static_cast<std::uint32_t>(mixed ^ (mixed >> 31));
}

// The path from TOP down to NODE, TOP first.
void path_of(int top, int node, std::vector<int>& path) {
    path.clear();
    for (int at = node;; at = (at - 1) / 2) {
        path.push_back(at);
        if (at == top) {
            break;
        }
    }
    std::reverse(path.begin(), path.end());
}

// M and C of the sift that made HEAP (of COUNT nodes) by placing its value at NODE after moving
// the path from TOP down to it up one level: a child moved up at each level, a right child taken
// wherever the path goes right, and at NODE, if it has children, their comparison (counted when
// the right one is larger) and the value's fitting.
Score sift_score(const std::vector<SMALLINT>& heap, int count, const std::vector<int>& path,
                 bool by_moves) {
    unsigned long long moves = path.size() - 1;
    unsigned long long counted = 0;
    for (std::size_t k = 1; k < path.size(); ++k) {
        counted += path[k] == 2 * path[k - 1] + 2 ? 1U : 0U;
    }
    const int node = path.back();
    if (node < count / 2) {
        const int left = 2 * node + 1;
        counted += 1;
        if (left + 1 < count &&
            heap[static_cast<std::size_t>(left) + 1] > heap[static_cast<std::size_t>(left)]) {
            counted += 1;
        }
    }
    return by_moves ? Score{moves, counted} : Score{counted, moves};
}

// HEAP with the sift along PATH undone: the path's values one level down, the top left free.
void undo(std::vector<SMALLINT>& heap, const std::vector<int>& path) {
    const SMALLINT placed = heap[static_cast<std::size_t>(path.back())];
    for (std::size_t k = path.size() - 1; k >= 1; --k) {
        heap[static_cast<std::size_t>(path[k])] = heap[static_cast<std::size_t>(path[k - 1])];
    }
    heap[static_cast<std::size_t>(path.front())] = placed;
}

// The best WIDTH steps, in a fixed order: the score, then the shuffle.
void keep_best(std::vector<Step>& steps, std::size_t width) {
    const auto before = [](const Step& a, const Step& b) {
        if (ahead(a.score, b.score) || ahead(b.score, a.score)) {
            return ahead(a.score, b.score);
        }
        if (a.tie != b.tie) {
            return a.tie < b.tie;
        }
        return a.from != b.from ? a.from < b.from : a.node < b.node;
    };
    if (steps.size() > width) {
        std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(width),
                         steps.end(), before);
        steps.resize(width);
    }
    std::sort(steps.begin(), steps.end(), before);
}

// The arrays a beam search keeps, each with the counts of the sifts undone so far.
struct Beam {
    std::vector<std::vector<SMALLINT>> arrays;
    std::vector<Score> scores;
};

// Whether the sift of the sorting phase that made HEAP, of COUNT nodes, can be undone from NODE
// along PATH: the value placed goes back to node COUNT, and must be below its parent there.
bool undoable(const std::vector<SMALLINT>& heap, int count, int node,
              const std::vector<int>& path) {
    const int parent = (count - 1) / 2;
    if (parent == 0) {
        return true;  // the top takes the largest value back
    }
    const auto on_path = std::find(path.begin(), path.end(), parent);
    const SMALLINT above = on_path == path.end() ? heap[static_cast<std::size_t>(parent)]
                                                 : heap[static_cast<std::size_t>(*(on_path - 1))];
    return above > heap[static_cast<std::size_t>(node)];
}

// One sift of the sorting phase undone in every way from each array of BEAM, heaps of COUNT
// nodes holding 1..COUNT, the best WIDTH kept: heaps of COUNT + 1 nodes, with COUNT + 1 at the
// top and, at node COUNT, the value whose sift made the heap of COUNT.
Beam undo_sorting_step(const Beam& beam, int count, std::size_t width, bool by_moves) {
    std::vector<int> path;
    std::vector<Step> steps;
    for (std::size_t from = 0; from < beam.arrays.size(); ++from) {
        const std::vector<SMALLINT>& heap = beam.arrays[from];
        for (int node = 0; node < count; ++node) {
            path_of(0, node, path);
            if (undoable(heap, count, node, path)) {
                const Score sift = sift_score(heap, count, path, by_moves);
                const Score& before = beam.scores[from];
                steps.push_back(Step{Score{before.first + sift.first, before.second + sift.second},
                                     from, node, tie_of(count, from, node)});
            }
        }
    }
    keep_best(steps, width);
    Beam next;
    for (const Step& step : steps) {
        std::vector<SMALLINT> heap = beam.arrays[step.from];
        const SMALLINT placed = heap[static_cast<std::size_t>(step.node)];
        path_of(0, step.node, path);
        undo(heap, path);
        heap[0] = static_cast<SMALLINT>(count + 1);
        heap.push_back(placed);
        next.arrays.push_back(std::move(heap));
        next.scores.push_back(step.score);
    }
    return next;
}

// The build's sift at node TOP undone in every way from each array of BEAM, of SIZE values: from
// any node of the subtree it made a heap.
Beam undo_build_step(const Beam& beam, int top, int size, std::size_t width, bool by_moves) {
    std::vector<int> path;
    std::vector<Step> steps;
    for (std::size_t from = 0; from < beam.arrays.size(); ++from) {
        // The subtree of TOP level by level: SPAN nodes from FIRST on each.
        for (int first = top, span = 1; first < size; first = 2 * first + 1, span *= 2) {
            for (int node = first; node < std::min(size, first + span); ++node) {
                path_of(top, node, path);
                const Score sift = sift_score(beam.arrays[from], size, path, by_moves);
                const Score& before = beam.scores[from];
                steps.push_back(Step{Score{before.first + sift.first, before.second + sift.second},
                                     from, node, tie_of(size + top, from, node)});
            }
        }
    }
    keep_best(steps, width);
    Beam next;
    for (const Step& step : steps) {
        std::vector<SMALLINT> heap = beam.arrays[step.from];
        path_of(top, step.node, path);
        undo(heap, path);
        next.arrays.push_back(std::move(heap));
        next.scores.push_back(step.score);
    }
    return next;
}

}  // namespace

std::vector<SMALLINT> heap_hard_ordering(int size, bool by_moves) {
    const auto n = static_cast<std::size_t>(size);
    // The beam is as wide as a few hundred million steps allow.
    const std::size_t width = std::clamp<std::size_t>(
        400000000 / std::max<std::size_t>(1, n * n * (1 + std::size_t{std::bit_width(n)})), 1,
        4000);
    // The sorting phase backwards from the heap of the one value 1, then the build, from the
    // root's sift to the last.
    Beam beam{{{1}}, {Score{}}};
    for (int count = 1; count < size; ++count) {
        beam = undo_sorting_step(beam, count, width, by_moves);
    }
    for (int top = 0; top < size / 2; ++top) {
        beam = undo_build_step(beam, top, size, width, by_moves);
    }
    return beam.arrays.front();
}

}  // namespace sortlab::compare
