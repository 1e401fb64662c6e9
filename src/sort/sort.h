// The sorting menu, the sort run around every method, and the one table of the methods. Each
// method sorts A[1]..A[LENGTH] (A[1]..A[N] in sortlab) in place into ascending order, adding to M
// and C at its own fixed points, and tells each of its steps to TRACE when somebody listens.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "array/state.h"
#include "sort/rows.h"

namespace sortlab {

// Tells the listener the step just made. Each method is compiled twice from one text: plain, as
// it runs when nobody listens, where TELL<false> is nothing at all and the method is exactly as
// fast as without a listener; and heard, where TELL<true> calls TRACE. The method's entry picks
// one of the two once, by whether TRACE has a HEAR.
template <bool HEARD>
inline void TELL(const EVENT& WHAT, int P, int Q = 0, int VALUE = 0) {
    if constexpr (HEARD) {
        TRACE.HEAR(TRACE.TO, WHAT, static_cast<SMALLINT>(P), static_cast<SMALLINT>(Q),
                   static_cast<SMALLINT>(VALUE));
    }
}

// The full counts of the plain forms: KK, every comparison of two values made, whether or not C
// counts it, and WW, every store of a value into the array. The plain forms count them here, step
// by step; a fast form that counts them works them out from its own counts at the end, so that it
// stays as fast as it is. Both return or count nothing more when FULL is false. A listener hears
// each comparison counted as the question whether one value is less than the other, A[P] < A[Q],
// with P or Q 0 for VALUE, a value held aside: every test of the methods is that question (the
// sifted value's fitting, CURRENT >= A[Q], is its opposite), so a listener reads the outcome off
// the two values. AS is the comparison's own event, which says which test of the method it is.
template <bool FULL, bool HEARD = false>
inline bool COMPARED(const EVENT& AS, bool OUTCOME, int P, int Q, int VALUE = 0) {
    if constexpr (FULL) {
        KK = KK + 1;
        TELL<HEARD>(AS, P, Q, VALUE);
    }
    return OUTCOME;
}
template <bool FULL>
inline void STORED(int STORES) {
    if constexpr (FULL) {
        WW = WW + STORES;
    }
}

// Each method twice, where a faster form pays: the form every program runs, fast on new arrays,
// and the plain form beside it, which reads as the method's steps, one at a time; both make the
// same steps and count the same M and C, and the plain form counts KK and WW as well (so do the
// fast forms of the sorting menu's three methods). A method whose faster form would not pay is
// written once, and its two procedures differ only in counting KK and WW.
void SHELL();                                                     // the Shell-method sort
void SHELLPLAIN();                                                // its plain form
void DOWNHEAP(SMALLINT INDEX, SMALLINT COUNT, SMALLINT CURRENT);  // one sift down the heap
void PYRAMID();                                                   // the heap sort built on DOWNHEAP
void PYRAMIDPLAIN();                                              // its plain form
void HOAR(SMALLINT L, SMALLINT R);                                // the Hoare sort of A[L]..A[R]
void HOARPLAIN(SMALLINT L, SMALLINT R);                           // its plain form
void HOARWHOLE();       // HOAR(1, LENGTH): the whole array
void HOARWHOLEPLAIN();  // HOARPLAIN(1, LENGTH)
// The Hoare sort's hardest ordering of 1..COUNT into VALUES[0..COUNT-1]: every partition finds its
// pivot to be the least value of its stretch.
void HOARHARDEST(SMALLINT* VALUES, SMALLINT COUNT);

void INSERTION();       // straight insertion
void INSERTIONPLAIN();  // the same, with K and W
// The descending order 1..COUNT into VALUES[0..COUNT-1], straight insertion's hardest.
void INSERTIONHARDEST(SMALLINT* VALUES, SMALLINT COUNT);

void SELECTION();       // straight selection
void SELECTIONPLAIN();  // the same, with K and W
// 2, 3, ..., COUNT, 1 into VALUES[0..COUNT-1]: an exchange in every round of straight selection.
void SELECTIONHARDEST(SMALLINT* VALUES, SMALLINT COUNT);

void BUBBLE();       // the bubble exchange
void BUBBLEPLAIN();  // its plain form
// The descending order 1..COUNT into VALUES[0..COUNT-1], the bubble exchange's hardest.
void BUBBLEHARDEST(SMALLINT* VALUES, SMALLINT COUNT);

// Each method's description, in its own source file.
extern const TEACHING SHELLTEXT;
extern const TEACHING PYRAMIDTEXT;
extern const TEACHING HOARTEXT;
extern const TEACHING INSERTIONTEXT;
extern const TEACHING SELECTIONTEXT;
extern const TEACHING BUBBLETEXT;

// One sorting method: its answer in the sorting menu and its line there (0 and empty for a method
// that the lab's menu does not offer), its name for tools, the procedure that sorts the whole
// array with it and its plain form, a line that describes it, what its two counters count, its
// description, its colour and marker in a plot, the procedure that builds its hardest ordering
// of 1..n where its structure gives one (nullptr: the hardest is searched for), and what its
// counters follow in an ordering, by which sortlab-compare counts, bounds and searches them.
struct METHOD {
    SMALLINT ANSWER = 0;
    std::string_view LINE;
    std::string_view NAME;
    void (*SORT)() = nullptr;
    void (*PLAIN)() = nullptr;
    std::string_view ABOUT;
    std::string_view MCOUNTS;
    std::string_view CCOUNTS;
    const TEACHING* TEXT = nullptr;
    std::string_view COLOUR;
    MARKER SHAPE = MARKER::CIRCLE;
    void (*HARDEST)(SMALLINT* VALUES, SMALLINT COUNT) = nullptr;
    STRUCTURE FOLLOWS = STRUCTURE::NONE;
};

// The methods: the sorting menu's first, in its order. The colours are of the Okabe-Ito palette,
// apart in every common colour-vision deficiency and at 3:1 at least against white.
inline constexpr METHOD METHODS[] = {
    {1, "1. Metod shella", "shell", SHELL, SHELLPLAIN,
     "exchange passes along chains of a gap halved down to 1, until no neighbours are out of order",
     "exchanges", "steps of the chains, and each exchange again", &SHELLTEXT, "#000000",
     MARKER::CIRCLE, nullptr, STRUCTURE::CHAINS},
    {2, "2. Metod Pyramidy", "heap", PYRAMID, PYRAMIDPLAIN,
     "a max-heap built by sifts, its root moved again and again to the end of the unsorted part",
     "children moved up", "right children taken, and the sifted value fitting", &PYRAMIDTEXT,
     "#d55e00", MARKER::SQUARE, nullptr, STRUCTURE::HEAPS},
    {3, "3. Metod Hoara", "hoare", HOARWHOLE, HOARWHOLEPLAIN,
     "partition around the middle element's value, then sort both parts",
     "exchanges, of an element with itself included", "steps of the two scans", &HOARTEXT,
     "#0072b2", MARKER::UP, HOARHARDEST, STRUCTURE::PARTITIONS},
    {0, "", "insertion", INSERTION, INSERTIONPLAIN,
     "each value in turn put back into the sorted part before it, the larger ones moved up",
     "values moved up one place", "comparisons of a value with the one taken out", &INSERTIONTEXT,
     "#009e73", MARKER::DIAMOND, INSERTIONHARDEST, STRUCTURE::INVERSIONSMINIMA},
    {0, "", "selection", SELECTION, SELECTIONPLAIN,
     "the least of the values not yet in place found by a scan and exchanged into the first place",
     "exchanges", "comparisons of the scans", &SELECTIONTEXT, "#cc79a7", MARKER::DOWN,
     SELECTIONHARDEST, STRUCTURE::CYCLES},
    {0, "", "bubble", BUBBLE, BUBBLEPLAIN,
     "passes exchanging neighbours out of order, until a pass makes no exchange", "exchanges",
     "comparisons of neighbours", &BUBBLETEXT, "#882255", MARKER::STAR, BUBBLEHARDEST,
     STRUCTURE::INVERSIONSLARGEST},
};

// The sorting menu's methods, the first rows, numbered 1, 2, 3 as the menu shows them, each
// line opening with its answer; the rows after them are the companions' alone.
constexpr std::size_t MENUCOUNT() {
    std::size_t K = 0;
    while (K < std::size(METHODS) && METHODS[K].ANSWER != 0) {
        ++K;
    }
    return K;
}
constexpr bool NUMBEREDINORDER() {
    for (std::size_t K = 0; K < std::size(METHODS); ++K) {
        const METHOD& EACH = METHODS[K];
        if (K >= MENUCOUNT()) {
            if (EACH.ANSWER != 0 || !EACH.LINE.empty()) {
                return false;
            }
        } else if (EACH.ANSWER != static_cast<SMALLINT>(K + 1) ||
                   EACH.LINE.front() != static_cast<char>('1' + K) ||
                   EACH.LINE.substr(1, 2) != ". ") {
            return false;
        }
    }
    return true;
}
static_assert(NUMBEREDINORDER(),
              "the menu's methods come first, numbered 1, 2, 3 as it shows them");
inline constexpr auto MENUMETHODS = [] {
    std::array<METHOD, MENUCOUNT()> ROWS{};
    std::copy(std::begin(METHODS), std::begin(METHODS) + MENUCOUNT(), ROWS.begin());
    return ROWS;
}();

// Every method has a colour and a marker of its own, so that no two are drawn alike.
constexpr bool EACHDRAWNAPART() {
    for (std::size_t K = 0; K < std::size(METHODS); ++K) {
        for (std::size_t L = 0; L < K; ++L) {
            if (METHODS[K].COLOUR == METHODS[L].COLOUR || METHODS[K].SHAPE == METHODS[L].SHAPE) {
                return false;
            }
        }
        if (METHODS[K].COLOUR.size() != 7 || METHODS[K].COLOUR.front() != '#') {
            return false;
        }
    }
    return true;
}
static_assert(EACHDRAWNAPART(), "a colour #rrggbb and a marker for each method, each its own");

// What a method's counters follow decides its counting, its bounds and its search in
// sortlab-compare, so that no two methods may follow the same known structure: a row would take
// another method's figures. A row that says nothing follows none, and is visited and searched.
constexpr bool EACHFOLLOWSITSOWN() {
    for (std::size_t K = 0; K < std::size(METHODS); ++K) {
        for (std::size_t L = 0; L < K; ++L) {
            if (METHODS[K].FOLLOWS != STRUCTURE::NONE && METHODS[K].FOLLOWS == METHODS[L].FOLLOWS) {
                return false;
            }
        }
    }
    return true;
}
static_assert(EACHFOLLOWSITSOWN(), "each method's counters follow a structure of its own");

// The sorting menu's answers.
inline constexpr SMALLINT SHELLSORT = METHODS[0].ANSWER;
inline constexpr SMALLINT HEAPSORT = METHODS[1].ANSWER;
inline constexpr SMALLINT HOARESORT = METHODS[2].ANSWER;

// The menu's method of that answer, or nullptr when the answer names none.
constexpr const METHOD* METHODOF(SMALLINT ANSWER) {
    const METHOD* const FOUND =
        std::find_if(std::begin(METHODS), std::begin(METHODS) + MENUCOUNT(),
                     [ANSWER](const METHOD& WHICH) { return WHICH.ANSWER == ANSWER; });
    return FOUND == std::begin(METHODS) + MENUCOUNT() ? nullptr : FOUND;
}
// The method of that name, or nullptr when none has it.
constexpr const METHOD* METHODNAMED(std::string_view NAME) {
    const METHOD* const FOUND =
        std::find_if(std::begin(METHODS), std::end(METHODS),
                     [NAME](const METHOD& WHICH) { return WHICH.NAME == NAME; });
    return FOUND == std::end(METHODS) ? nullptr : FOUND;
}
bool SORTRUN(const METHOD& WHICH);  // sorts with that method and shows the report; false when over
bool SORTMENU();                    // the sorting menu; false when the session is over

}  // namespace sortlab
