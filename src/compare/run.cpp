// The run of sortlab-compare: each method, the same procedure that the sorting menu calls, on the
// arrays asked for, with the counters at zero before every sort; the arrays sorted in parallel by
// workers that each have their own state, each array's figures into a file on request.
#include "compare/run.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>

#include "array/state.h"
#include "cli/messages.h"
#include "console/console.h"
#include "fill/inputs.h"
#include "sort/sort.h"

namespace sortlab::compare {
namespace {

// -------------------------------------------------------------------------------------------
// The arrays, dealt out in batches: every kind at every size drawn in order from its own
// generator, seeded afresh with the seed, so that its arrays do not depend on what else is asked.

// M, C, K and W of every method on one array; K and W only with the full counts.
using ArrayFigures = std::array<unsigned long long, figure_count * method_count>;

struct Batch {
    std::size_t size = 0;          // which of the sizes
    std::size_t input = 0;         // which of the inputs
    unsigned long long first = 0;  // the number within its kind, from 0, of the first array
    std::size_t count = 0;         // arrays in the batch
    std::vector<SMALLINT> values;  // the arrays one after another
    std::vector<ArrayFigures> figures;
    MethodChoice chosen = menu_methods;
    bool full = false;  // K and W counted, by the plain forms
};

struct Dealer {
    const Options* asked = nullptr;
    std::size_t size = 0;
    std::size_t input = 0;
    unsigned long long dealt = 0;  // arrays of the current kind and size dealt so far
    MT19937 generator;
};

// About four million values a batch: large enough that starting the workers costs nothing
// measurable, small enough to stop soon after Ctrl-C and to keep the memory small.
constexpr std::size_t batch_values = std::size_t{1} << 22;

// Whether the arrays of input INPUT at size SIZE are made here: a kind's that has a rule, and a
// values file's at its own length; the kinds that are computed rather than made (every ordering,
// the hardest arrays) are not.
bool made(const Options& asked, std::size_t size, std::size_t input) {
    if (const OwnArray* own = asked.own_of(input)) {
        return static_cast<int>(own->values.size()) == asked.sizes[size];
    }
    return asked.inputs[input]->MAKE != nullptr;
}

// The next batch of arrays into INTO; false when every array has been dealt. The arrays that are
// not made here are passed over.
bool deal(Dealer& from, Batch& into) {
    const Options& asked = *from.asked;
    while (from.size < asked.sizes.size() && !made(asked, from.size, from.input)) {
        if (++from.input == asked.inputs.size()) {
            from.input = 0;
            ++from.size;
        }
    }
    if (from.size == asked.sizes.size()) {
        return false;
    }
    const INPUTKIND& kind = *asked.inputs[from.input];
    const OwnArray* const own = asked.own_of(from.input);
    if (from.dealt == 0) {
        from.generator.seed(static_cast<std::uint32_t>(asked.seed));
    }
    const auto size = static_cast<std::size_t>(asked.sizes[from.size]);
    const unsigned long long arrays = kind.DRAWN ? asked.random : 1;
    const auto count = static_cast<std::size_t>(std::min<unsigned long long>(
        arrays - from.dealt, std::max<std::size_t>(1, batch_values / size)));
    into.size = from.size;
    into.input = from.input;
    into.first = from.dealt;
    into.count = count;
    into.chosen = asked.chosen;
    into.full = asked.full_counts;
    into.values.resize(count * size);
    into.figures.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        if (own != nullptr) {
            std::copy(own->values.begin(), own->values.end(), into.values.begin());
        } else {
            kind.MAKE(std::span<SMALLINT>(into.values).subspan(k * size, size), from.generator);
        }
    }
    from.dealt += count;
    if (from.dealt == arrays) {
        from.dealt = 0;
        if (++from.input == asked.inputs.size()) {
            from.input = 0;
            ++from.size;
        }
    }
    return true;
}

// -------------------------------------------------------------------------------------------
// The workers: each sorts in its own thread's state (its own A, LENGTH, M and C) with the very
// procedures of sortlab, taking arrays of the batch a few at a time until none is left.

struct Job {
    Batch* work = nullptr;
    const std::atomic<int>* stopped = nullptr;
    std::size_t chunk = 1;  // arrays taken at a time
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> finished{0};
};

// Sorts array K of the batch with every method, each from the same starting values.
void sort_one(Batch& work, std::size_t k) {
    const auto size = static_cast<std::size_t>(LENGTH);
    const SMALLINT* const start = work.values.data() + k * size;
    ArrayFigures& into = work.figures[k];
    for (std::size_t method = 0; method < method_count; ++method) {
        if (!work.chosen[method]) {
            continue;
        }
        std::copy(start, start + size, A + 1);
        M = 0.0;
        C = 0.0;
        KK = 0.0;
        WW = 0.0;
        // The plain form alone counts K and W; it makes the same steps as the fast one.
        if (work.full) {
            METHODS[method].PLAIN();
        } else {
            METHODS[method].SORT();
        }
        unsigned long long* const figures = into.data() + figure_count * method;
        figures[0] = static_cast<unsigned long long>(M);  // counters hold whole numbers
        figures[1] = static_cast<unsigned long long>(C);
        figures[2] = static_cast<unsigned long long>(KK);
        figures[3] = static_cast<unsigned long long>(WW);
    }
}

// TICK, when given, is called after every few arrays with the arrays of the batch finished: the
// progress of the thread that shows it.
void worker(Job& on, SMALLINT size, const std::function<void(std::size_t)>* tick) {
    LENGTH = size;
    TRACE = LISTENER{};
    for (;;) {
        const std::size_t from = on.next.fetch_add(on.chunk);
        if (from >= on.work->count) {
            return;
        }
        const std::size_t to = std::min(on.work->count, from + on.chunk);
        for (std::size_t k = from; k < to; ++k) {
            if (on.stopped->load(std::memory_order_relaxed) != 0) {
                return;
            }
            sort_one(*on.work, k);
        }
        on.finished.fetch_add(to - from);
        if (tick != nullptr) {
            (*tick)(on.finished.load());
        }
    }
}

// Whether this build can start threads: WebAssembly built without shared memory cannot, and there
// every batch is sorted by this thread alone, to the same figures.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool threads = false;
#else
constexpr bool threads = true;
#endif

// Sorts the batch with the workers asked for: this thread is one of them and shows the progress,
// and before it sorts it deals the next batch into AHEAD while the others have begun.
bool sort_batch(Batch& work, const RunWays& ways, Dealer& dealing, Batch& ahead,
                const std::function<void(std::size_t)>& tick,
                const std::function<void()>& meanwhile) {
    const Options& asked = *dealing.asked;
    Job on;
    on.work = &work;
    on.stopped = ways.stopped;
    const auto size = static_cast<SMALLINT>(asked.sizes[work.size]);
    on.chunk = std::max<std::size_t>(1, 2048 / static_cast<std::size_t>(size));
    const std::size_t wanted = std::min<std::size_t>(static_cast<std::size_t>(asked.jobs),
                                                     (work.count + on.chunk - 1) / on.chunk);
    std::vector<std::thread> others;
    others.reserve(wanted);
    try {
        while (threads && others.size() + 1 < wanted) {
            others.emplace_back(worker, std::ref(on), size, nullptr);
        }
    } catch (const std::system_error&) {
        // Fewer threads than asked: the same figures, only later.
    }
    const bool more = deal(dealing, ahead);
    meanwhile();
    worker(on, size, &tick);
    for (std::thread& other : others) {
        other.join();
    }
    return more;
}

// -------------------------------------------------------------------------------------------
// The figures taken.

// Adds the figure of one more array; the first array of an input starts its tally afresh.
void add(Tally& tally, unsigned long long value, bool first) {
    if (first) {
        tally = Tally{value, value, value};
        return;
    }
    tally.sum += value;
    tally.least = std::min(tally.least, value);
    tally.most = std::max(tally.most, value);
}

// A whole number at the end of ROW.
void append(std::string& row, unsigned long long value) {
    char digits[24];
    const auto [end, fault] = std::to_chars(std::begin(digits), std::end(digits), value);
    static_cast<void>(fault);  // twenty digits always fit
    row.append(std::begin(digits), end);
}

// One row a method for every array of the batch, in their order: input,size,method,array,M,C.
// Written as each batch ends, so that a file that cannot take them ends the run at once: the
// message of the failed write, or empty.
std::string per_array_rows(const Batch& done, const Options& asked, const Results& results,
                           OutputFile& into) {
    const std::string file_cell = results.file_cell(done.input);
    std::string rows;
    rows.reserve(done.count * method_count * 40);
    for (std::size_t k = 0; k < done.count; ++k) {
        for (std::size_t method = 0; method < method_count; ++method) {
            if (!asked.chosen[method]) {
                continue;
            }
            rows += asked.inputs[done.input]->NAME;
            rows += ',';
            append(rows, static_cast<unsigned long long>(asked.sizes[done.size]));
            rows += ',';
            rows += METHODS[method].NAME;
            rows += ',';
            append(rows, done.first + k + 1);
            rows += ',';
            for (std::size_t figure = 0; figure < (done.full ? figure_count : 2); ++figure) {
                if (figure > 0) {
                    rows += ',';
                }
                append(rows, done.figures[k][figure_count * method + figure]);
            }
            rows += file_cell;
            rows += '\n';
        }
    }
    const std::string failed = into.write(rows);
    return failed.empty() ? into.flush() : failed;
}

void take(const Batch& done, Results& into) {
    const bool distributions = !into.distributions.empty();
    for (std::size_t k = 0; k < done.count; ++k) {
        for (std::size_t method = 0; method < method_count; ++method) {
            for (std::size_t figure = 0; figure < into.figures() && done.chosen[method]; ++figure) {
                const std::size_t place = into.place(done.size, done.input, method, figure);
                const unsigned long long value = done.figures[k][figure_count * method + figure];
                add(into.tallies[place], value, done.first + k == 0);
                if (distributions) {
                    ++into.distributions[place][value];
                }
            }
        }
    }
}

// The arrays of the whole run, for the progress line.
unsigned long long arrays_in(const Options& asked, const Results& results) {
    unsigned long long arrays = exact_arrays(results);
    for (std::size_t size = 0; size < asked.sizes.size(); ++size) {
        for (std::size_t input = 0; input < asked.inputs.size(); ++input) {
            arrays += made(asked, size, input) && asked.inputs[input]->DRAWN ? asked.random
                      : made(asked, size, input)                             ? 1
                                                                             : 0;
        }
    }
    return arrays;
}

}  // namespace

Results results_for(const Options& asked, bool distributions) {
    Results all;
    all.sizes = asked.sizes;
    all.inputs = asked.inputs;
    all.random = asked.random;
    all.seed = asked.seed;
    all.tallies.resize(all.sizes.size() * all.inputs.size() * method_count * figure_count);
    all.chosen = asked.chosen;
    all.full = asked.full_counts;
    all.hardest_by_moves = asked.hardest_by_moves;
    all.budget = asked.budget;
    if (!asked.own.empty()) {
        for (std::size_t input = 0; input < all.inputs.size(); ++input) {
            const OwnArray* own = asked.own_of(input);
            all.files.push_back(own != nullptr ? cli::shown(own->path) : "");
            all.file_sizes.push_back(own != nullptr ? static_cast<int>(own->values.size()) : 0);
        }
    }
    if (distributions) {
        all.distributions.resize(all.tallies.size());
    }
    return all;
}

int run(const Options& asked, const RunWays& ways, Results& into, OutputFile& per_array,
        std::vector<HardestFile>& hardest) {
    const std::atomic<int>& stopped = *ways.stopped;
    ProgressLine progress(ways.progress, arrays_in(asked, into));
    unsigned long long before = 0;  // arrays of the batches before the current one
    const std::function<void(std::size_t)> tick = [&progress, &before](std::size_t finished) {
        progress.show(before + finished);
    };
    const LISTENER listening = TRACE;
    Dealer dealing;
    dealing.asked = &asked;
    // Three batches in turn: while the workers sort one, this thread deals the next and takes in
    // the figures of the one before, so that neither leaves the workers waiting.
    Batch batches[3];
    std::string failed;
    const Batch* sorted = nullptr;  // the batch sorted last, its figures not yet taken
    const auto take_sorted = [&] {
        if (sorted == nullptr || !failed.empty()) {
            return;
        }
        take(*sorted, into);
        if (per_array.is_open()) {
            failed = per_array_rows(*sorted, asked, into, per_array);
        }
        sorted = nullptr;
    };
    bool more = deal(dealing, batches[0]);
    for (std::size_t now = 0; more && stopped.load() == 0 && failed.empty(); now = (now + 1) % 3) {
        Batch& work = batches[now];
        more = sort_batch(work, ways, dealing, batches[(now + 1) % 3], tick, take_sorted);
        if (stopped.load() != 0) {
            break;
        }
        sorted = &work;
        before += work.count;
    }
    if (stopped.load() == 0) {
        take_sorted();
    }
    if (stopped.load() == 0 && failed.empty()) {
        ExactRun exact;
        exact.jobs = static_cast<unsigned>(asked.jobs);
        exact.counting = asked.counting;
        exact.stopped = &stopped;
        exact.tick = [&progress, &before](unsigned long long done) {
            progress.show(before + done);
        };
        static_cast<void>(compute_exact_rows(into, exact, hardest));
    }
    progress.erase();  // the progress line goes, leaving the terminal as it was
    LENGTH = N;        // this thread's state as sortlab leaves it
    TRACE = listening;
    if (stopped.load() != 0) {
        return interrupted;
    }
    if (!failed.empty()) {
        COMPLAIN(failed);
        return 1;
    }
    return 0;
}

}  // namespace sortlab::compare
