// The three methods: their counters on the fixed inputs, their results on random arrays against
// std::sort, and the sorting menu and its report.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/mainloop.h"
#include "fill/inputs.h"
#include "sort/sort.h"
#include "support.h"

using namespace testing_support;
using sortlab::SMALLINT;

namespace {

const std::string MENU = CLS + MAIN_MENU;
const SMALLINT UNUSED = 12345;  // kept in A[0], which no method may touch

// Every test starts from a fresh run (tests/fresh.cpp); here A[0] also holds a mark.
class Sort : public ::testing::Test {
  protected:
    void SetUp() override { sortlab::A[0] = UNUSED; }
    void TearDown() override { EXPECT_EQ(sortlab::A[0], UNUSED); }
};

Values sorted_copy(Values values) {
    std::sort(values.begin(), values.end());
    return values;
}

const sortlab::METHOD& method(SMALLINT answer) {
    return *sortlab::METHODOF(answer);
}

TEST_F(Sort, CountersOnTheFixedInputsAndTheWholeReport) {
    for (const FixedFigures& row : FIXED_FIGURES) {
        const Values values = fixed_values(row.input);
        set_array(values);
        sortlab::M = sortlab::C = 99.0;  // the run must start them from zero
        Console console("\n");
        EXPECT_TRUE(sortlab::SORTRUN(method(row.method)));
        const Values sorted = sorted_copy(values);
        EXPECT_EQ(console.output(), CLS + SORTED_HEADER + listing(sorted) + summary_of(sorted) +
                                        counters(row.moves, row.comparisons))
            << row.input << " method " << row.method;
        EXPECT_EQ(sortlab::M, row.moves) << row.input << " method " << row.method;
        EXPECT_EQ(sortlab::C, row.comparisons) << row.input << " method " << row.method;
        EXPECT_EQ(array_now(), sorted);
    }
}

TEST_F(Sort, ShellMethodAdvancesByTheWholeGap) {
    struct Row {
        int swapped;  // A[swapped] and A[swapped + 100] exchanged in the ascending array
        long moves;
        long comparisons;
    };
    // One pass puts back the pair (1, 101); the pair (2, 102) lies on no chain with a gap above
    // 1 and travels back by neighbour exchanges, one pass of 199 steps each.
    const Row rows[] = {{1, 1, 2}, {2, 199, 20225}};
    for (const Row& row : rows) {
        Values values = ascending();
        std::swap(values[row.swapped - 1], values[row.swapped + 99]);
        set_array(values);
        sortlab::M = sortlab::C = 0.0;
        sortlab::SHELL();
        EXPECT_EQ(sortlab::M, row.moves) << row.swapped;
        EXPECT_EQ(sortlab::C, row.comparisons) << row.swapped;
        EXPECT_EQ(array_now(), ascending());
    }
}

TEST_F(Sort, HoareOnTwoOrderedValuesExchangesTheFirstWithItself) {
    const Values around = descending();
    set_array(around);
    sortlab::A[5] = 3;
    sortlab::A[6] = 9;
    sortlab::HOAR(5, 6);
    EXPECT_EQ(sortlab::C, 1.0);
    EXPECT_EQ(sortlab::M, 1.0);
    Values expected = around;
    expected[4] = 3;
    expected[5] = 9;
    EXPECT_EQ(array_now(), expected);  // nothing outside A[5], A[6] touched
}

TEST_F(Sort, HeapSiftStopsAtOnceWhenTheValueFits) {
    sortlab::DOWNHEAP(0, 200, 0);
    EXPECT_EQ(sortlab::M, 0.0);
    EXPECT_EQ(sortlab::C, 1.0);
    sortlab::DOWNHEAP(0, 1, 0);  // a heap of one node has no child: nothing counted
    EXPECT_EQ(sortlab::C, 1.0);
}

TEST_F(Sort, EveryMethodYieldsTheSortedCopyAndKeepsTheChecksum) {
    sortlab::MT19937 random(7);
    struct Kind {
        int low;
        int high;
    };
    const Kind kinds[] = {{0, 199}, {0, 3}, {5, 6}, {42, 42}, {-32768, 32767}, {0, 200}};
    for (const Kind& kind : kinds) {
        for (int round = 0; round < 300; ++round) {
            Values values{};
            for (auto& v : values) {
                v = static_cast<SMALLINT>(between(random, kind.low, kind.high));
            }
            if (round == 1) {
                values = sorted_copy(values);
            } else if (round == 2) {
                values = sorted_copy(values);
                std::reverse(values.begin(), values.end());
            }
            const double sum = std::accumulate(values.begin(), values.end(), 0.0);
            for (const SMALLINT answer :
                 {sortlab::SHELLSORT, sortlab::HEAPSORT, sortlab::HOARESORT}) {
                set_array(values);
                Console console("\n");
                ASSERT_TRUE(sortlab::SORTRUN(method(answer)));
                ASSERT_EQ(array_now(), sorted_copy(values))
                    << "method " << answer << " values " << kind.low << ".." << kind.high;
                ASSERT_EQ(sortlab::CHECK, sum);
                ASSERT_EQ(sortlab::A[0], UNUSED);
            }
        }
    }
}

// A step as a method tells it.
struct Event {
    const sortlab::EVENT* what;
    SMALLINT p;
    SMALLINT q;
    SMALLINT value;
    bool operator==(const Event&) const = default;
};
std::vector<Event>* heard = nullptr;
void hear(void* /*to*/, const sortlab::EVENT& what, SMALLINT p, SMALLINT q, SMALLINT value) {
    heard->push_back({&what, p, q, value});
}

// What one sort of START did: the array it left, its counters, its full counts and, when listened
// to, its steps.
struct Sorted {
    std::vector<SMALLINT> array;
    double moves;
    double comparisons;
    double compared;
    double stores;
    std::vector<Event> events;
    bool operator==(const Sorted&) const = default;
};

Sorted sorted_by(void (*sort)(), const std::vector<SMALLINT>& start, bool listening) {
    Sorted result;
    sortlab::LENGTH = static_cast<SMALLINT>(start.size());
    std::copy(start.begin(), start.end(), &sortlab::A[1]);
    sortlab::M = sortlab::C = 0.0;
    sortlab::KK = sortlab::WW = 0.0;
    heard = &result.events;
    sortlab::TRACE = {listening ? hear : nullptr, nullptr};
    sort();
    sortlab::TRACE = {};
    heard = nullptr;
    result.array.assign(&sortlab::A[1], &sortlab::A[1] + start.size());
    result.moves = sortlab::M;
    result.comparisons = sortlab::C;
    result.compared = sortlab::KK;
    result.stores = sortlab::WW;
    return result;
}

// The steps of EVENTS but the comparisons of values, which the plain forms alone tell.
std::vector<Event> counted_steps(const std::vector<Event>& events) {
    std::vector<Event> steps;
    std::copy_if(events.begin(), events.end(), std::back_inserter(steps),
                 [](const Event& each) { return each.what->COMPARED == 0; });
    return steps;
}

// An array to sort and what it is, for the messages.
struct Start {
    std::string what;
    std::vector<SMALLINT> values;
};

// Every kind of input at every size from 2 to 40, where the fast forms' blocks of eight values
// begin and end at every place, and at larger sizes around 64 and 200; and arrays whose values
// span more numbers than any kind's, up to the whole 16-bit range.
std::vector<Start> starts_of_every_kind() {
    std::vector<std::size_t> sizes;
    for (std::size_t size = 2; size <= 40; ++size) {
        sizes.push_back(size);
    }
    sizes.insert(sizes.end(), {63, 64, 65, 199, 200, 201, 1001});
    std::vector<Start> starts;
    sortlab::MT19937 generator(2027);
    for (const sortlab::INPUTKIND& kind : sortlab::INPUTKINDS) {
        for (const std::size_t size : sizes) {
            const int arrays = !kind.DRAWN ? 1 : size <= 64 ? 12 : 4;
            for (int k = 0; k < arrays; ++k) {
                Start start{std::string(kind.NAME) + " of " + std::to_string(size) + ", array " +
                                std::to_string(k),
                            std::vector<SMALLINT>(size)};
                kind.MAKE(start.values, generator);
                starts.push_back(std::move(start));
            }
        }
    }
    std::mt19937 random(11);
    struct Span {
        int low;
        int high;
    };
    for (const Span span : {Span{-512, 511}, Span{-512, 512}, Span{-32768, 32767}}) {
        std::uniform_int_distribution<int> value(span.low, span.high);
        for (const std::size_t size : {2, 9, 200, 1001}) {
            Start start{"values " + std::to_string(span.low) + ".." + std::to_string(span.high) +
                            " of " + std::to_string(size),
                        std::vector<SMALLINT>(size)};
            std::generate(start.values.begin(), start.values.end(),
                          [&] { return static_cast<SMALLINT>(value(random)); });
            starts.push_back(std::move(start));
        }
    }
    return starts;
}

// The fast form of each method against its plain form, which reads as the method's description:
// on every kind of input and many sizes, the same array, the same counters M and C, the same full
// counts K and W, and the same steps (the plain form's comparisons of values aside, which the
// fast form never tells). Unheard, the fast forms take their shortest ways (the Shell method's
// passes of gap 1 in closed form, the heap's sift along its whole path, Hoare's scans by blocks);
// heard, they tell every step.
TEST_F(Sort, FastAndPlainFormsOfEachMethodDoTheSame) {
    // The fast forms that count K and W too: the sorting menu's three; the others' leave them to
    // their plain forms.
    const std::set<std::string_view> counting_fully = {"shell", "heap", "hoare"};
    for (const Start& start : starts_of_every_kind()) {
        std::vector<SMALLINT> ordered = start.values;
        std::sort(ordered.begin(), ordered.end());
        for (const sortlab::METHOD& each : sortlab::METHODS) {
            for (const bool listening : {false, true}) {
                Sorted fast = sorted_by(each.SORT, start.values, listening);
                Sorted plain = sorted_by(each.PLAIN, start.values, listening);
                if (!counting_fully.contains(each.NAME)) {
                    fast.compared = plain.compared;
                    fast.stores = plain.stores;
                }
                ASSERT_EQ(counted_steps(fast.events), fast.events) << each.NAME;
                ASSERT_EQ(plain.events.size() - counted_steps(plain.events).size(),
                          static_cast<std::size_t>(listening ? sortlab::KK : 0.0))
                    << each.NAME << " tells each comparison it counts in KK";
                plain.events = counted_steps(plain.events);
                ASSERT_EQ(plain.array, ordered) << each.NAME << " on " << start.what;
                ASSERT_TRUE(fast == plain)
                    << each.NAME << " on " << start.what << (listening ? ", listened to" : "")
                    << ": M " << fast.moves << " and " << plain.moves << ", C " << fast.comparisons
                    << " and " << plain.comparisons << ", K " << fast.compared << " and "
                    << plain.compared << ", W " << fast.stores << " and " << plain.stores;
                ASSERT_EQ(plain.events.empty(), !listening);
            }
        }
    }
    sortlab::LENGTH = sortlab::N;
}

TEST_F(Sort, AnswersThatNameNoMethodLeaveTheArray) {
    const Values before = descending();
    for (const char* answer : {"0", "4", "-1", "abc", "$", "65539"}) {
        set_array(before);
        Console console("2\n" + std::string(answer) + "\n3\n\n4\n");
        sortlab::MAINLOOP();
        EXPECT_EQ(console.output(), MENU + CLS + SORT_MENU + MENU + view_screen(before) + MENU)
            << answer;
        EXPECT_EQ(array_now(), before) << answer;
    }
}

TEST_F(Sort, MenuLineWithTwoNumbersOpensTheSortingMenuAndDropsTheSecond) {
    set_array(ascending());
    Console console("2 3\n\n1\n\n4\n");
    sortlab::MAINLOOP();
    EXPECT_EQ(console.output(), MENU + CLS + SORT_MENU + CLS + SORTED_HEADER +
                                    listing(ascending()) + summary(199, 20100) + counters(0, 1) +
                                    MENU);
}

TEST_F(Sort, SortingAgainReportsTheNewRunsOwnCounters) {
    set_array(descending());
    Console console("\n\n");
    ASSERT_TRUE(sortlab::SORTRUN(method(sortlab::HOARESORT)));
    EXPECT_EQ(sortlab::M, 226.0);
    ASSERT_TRUE(sortlab::SORTRUN(method(sortlab::HOARESORT)));  // now on the ascending array
    EXPECT_EQ(sortlab::M, 127.0);
    EXPECT_EQ(sortlab::C, 1153.0);
}

}  // namespace
