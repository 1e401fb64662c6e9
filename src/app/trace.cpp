// sortlab-trace: one method, the very procedure that the sorting menu calls, on one array of 200
// values, told step by step to a listener: as a text trace or CSV streamed as the method runs, or
// played on a terminal, where each key replays the method from the start up to the event shown.
#include "app/trace.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "array/state.h"
#include "cli/messages.h"
#include "cli/output_file.h"
#include "cli/values.h"
#include "console/console.h"
#include "console/platform.h"
#include "fill/fill.h"
#include "sort/sort.h"
#include "trace/keys.h"
#include "trace/layout.h"

namespace sortlab {
namespace {

constexpr std::string_view USAGE =
    "usage: sortlab-trace METHOD [--input KIND] [--seed S] [--array K]\n"
    "                     [--values FILE] [--csv | --text | --play]\n"
    "                     [--help] [--version]";

// How the trace is shown.
enum class MODE { CHOSEN, TEXT, CSV, PLAY };

// A kind of input, by its name: the value at position I, and whether it is drawn.
struct INPUT {
    std::string_view NAME;
    SMALLINT (*VALUE)(SMALLINT I);
    bool DRAWN;
};
constexpr INPUT INPUTS[] = {
    {"ascending", FILLINGOF(ASCENDING)->VALUE, false},
    {"descending", FILLINGOF(DESCENDING)->VALUE, false},
    {"zero", [](SMALLINT /*I*/) { return SMALLINT{0}; }, false},
    {"random", FILLINGOF(RANDOMFILL)->VALUE, true},
};

// What the command line asks for.
struct OPTIONS {
    const METHOD* WHICH = nullptr;
    const INPUT* FROM = &INPUTS[3];
    unsigned long long S = 5489;  // the seed of the random array
    unsigned long long K = 1;     // which random array of that seed
    const char* VALUES = nullptr;
    MODE HOW = MODE::CHOSEN;
};

// ---------------------------------------------------------------------------------------------
// The events: each step that a method tells, with what it counts and what it writes.

// Where the positions of an event come from: P and Q as told, or worked out from them.
enum class PLACES { PQ, P, FIRSTPAIR, FIRSTTOP, PAIRTOP, PARENT };

struct EVENTKIND {
    // cppcheck-suppress unusedStructMember ; read where the rows' order is checked, at compile time
    STEP WHAT;
    std::string_view WORD;  // its name in the CSV
    int MOVES;              // what it adds to M
    int COMPARISONS;        // and to C
    int WRITES;             // 0, 1 (at P) or 2 (at P, then at Q)
    PLACES AT;
    bool MARK;  // a pass, a partition or a sift: where the key p goes
};
constexpr EVENTKIND KINDS[] = {
    {STEP::PASS, "pass", 0, 0, 0, PLACES::FIRSTPAIR, true},
    {STEP::CHAIN, "step", 0, 1, 0, PLACES::PQ, false},
    {STEP::EXCHANGE, "exchange", 1, 1, 2, PLACES::PQ, false},
    {STEP::BUILD, "build", 0, 0, 0, PLACES::FIRSTTOP, false},
    {STEP::SIFT, "sift", 0, 0, 0, PLACES::PQ, true},
    {STEP::RIGHTCHILD, "child", 0, 1, 0, PLACES::PAIRTOP, false},
    {STEP::FITS, "fits", 0, 1, 0, PLACES::PARENT, false},
    {STEP::MOVE, "move", 1, 0, 1, PLACES::PQ, false},
    {STEP::PLACE, "place", 0, 0, 1, PLACES::P, false},
    {STEP::ROOT, "root", 0, 0, 1, PLACES::PQ, false},
    {STEP::PARTITION, "partition", 0, 0, 0, PLACES::PQ, true},
    {STEP::LEFTSCAN, "left", 0, 1, 0, PLACES::P, false},
    {STEP::RIGHTSCAN, "right", 0, 1, 0, PLACES::P, false},
    {STEP::SWAP, "swap", 1, 0, 2, PLACES::PQ, false},
};
constexpr bool KINDSINORDER = [] {
    std::size_t K = 0;
    for (const auto& KIND : KINDS) {
        if (static_cast<std::size_t>(KIND.WHAT) != K++) {
            return false;
        }
    }
    return true;
}();
static_assert(KINDSINORDER, "one row for each step, in the order of STEP");

const EVENTKIND& KINDOF(STEP WHAT) {
    return KINDS[static_cast<std::size_t>(WHAT)];
}

// One event as told, numbered from 1, with the running totals after it.
struct EVENT {
    STEP WHAT = STEP::PASS;
    SMALLINT P = 0;
    SMALLINT Q = 0;
    SMALLINT VALUE = 0;
    long long NUMBER = 0;
    long long MOVES = 0;
    long long COMPARISONS = 0;
    SMALLINT PIVOT = 0;  // the value of the last partition, for the words of a scan
};

// The two positions of an event, 0 where it has none.
void POSITIONS(const EVENT& E, int& I, int& J) {
    I = E.P;
    J = 0;
    switch (KINDOF(E.WHAT).AT) {
        case PLACES::PQ:
            J = E.Q;
            break;
        case PLACES::P:
            break;
        case PLACES::FIRSTPAIR:  // a pass: the first pair of its chain, j - i its gap
            I = 1;
            J = 1 + E.P;
            break;
        case PLACES::FIRSTTOP:  // the build: positions 1..P have children and are sifted
            I = 1;
            J = E.P;
            break;
        case PLACES::PAIRTOP:  // the right child taken: the left child and it
            I = E.P - 1;
            J = E.P;
            break;
        case PLACES::PARENT:  // the value fits: the hole above the child, and the child
            I = E.P / 2;
            J = E.P;
            break;
    }
}

// The running totals: the tally of each event by the counting rules of its kind, kept apart from
// the method's own M and C, which it must equal at the end.
thread_local EVENT LAST;

void COUNT(STEP WHAT, SMALLINT P, SMALLINT Q, SMALLINT VALUE) {
    const EVENTKIND& KIND = KINDOF(WHAT);
    LAST.WHAT = WHAT;
    LAST.P = P;
    LAST.Q = Q;
    LAST.VALUE = VALUE;
    LAST.NUMBER += 1;
    LAST.MOVES += KIND.MOVES;
    LAST.COMPARISONS += KIND.COMPARISONS;
    if (WHAT == STEP::PARTITION) {
        LAST.PIVOT = VALUE;
    }
}

// Sorts A, which holds START, with the method, telling each step to HEARD; M, C and the tally
// start at zero.
void SORTTOLD(const OPTIONS& ASKED, const SMALLINT (&START)[N + 1], LISTENER HEARD) {
    std::copy(std::begin(START), std::end(START), std::begin(A));
    LENGTH = N;
    M = 0.0;
    C = 0.0;
    LAST = EVENT{};
    TRACE = HEARD;
    ASKED.WHICH->SORT();
    TRACE = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The text trace and the CSV, one line an event, written as the method runs.

// The writes of the event just told: position and value, as they happened.
void WRITEWRITES(const EVENT& E, bool TEXT) {
    const int WRITES = KINDOF(E.WHAT).WRITES;
    for (int K = 0; K < WRITES; ++K) {
        const SMALLINT AT = K == 0 ? E.P : E.Q;
        if (K > 0) {
            WRITETEXT(" ");
        }
        WRITETEXT(TEXT ? "A[" : "");
        WRITEINT(AT, 0);
        WRITETEXT(TEXT ? "]=" : "=");
        WRITEINT(A[AT], 0);
    }
}

bool NOTED(STEP WHAT) {
    return WHAT == STEP::PASS || WHAT == STEP::BUILD || WHAT == STEP::SIFT || WHAT == STEP::FITS ||
           WHAT == STEP::PARTITION;
}

// The short note of the text trace on an event that counts nothing and writes nothing.
void WRITENOTE(const EVENT& E) {
    switch (E.WHAT) {
        case STEP::PASS:
            WRITETEXT("gap ");
            WRITEINT(E.P, 0);
            break;
        case STEP::BUILD:
            WRITETEXT("heap of ");
            WRITEINT(N, 0);
            break;
        case STEP::SIFT:
            WRITETEXT("value ");
            WRITEINT(E.VALUE, 0);
            WRITETEXT(", heap of ");
            WRITEINT(E.Q, 0);
            break;
        case STEP::FITS:
            WRITETEXT("value ");
            WRITEINT(E.VALUE, 0);
            break;
        case STEP::PARTITION:
            WRITETEXT("pivot ");
            WRITEINT(E.VALUE, 0);
            break;
        default:
            break;
    }
}

void WRITEPOSITION(int AT, int WIDTH, bool CSV) {
    if (AT > 0) {
        WRITEINT(AT, WIDTH);
    } else if (!CSV) {
        WRITETEXT(std::string(static_cast<std::size_t>(WIDTH), ' '));
    }
}

void TEXTROW(STEP WHAT, SMALLINT P, SMALLINT Q, SMALLINT VALUE) {
    COUNT(WHAT, P, Q, VALUE);
    int I = 0;
    int J = 0;
    POSITIONS(LAST, I, J);
    WRITEINT(LAST.NUMBER, 6);
    WRITETEXT(" ");
    WRITEPADDED(KINDOF(WHAT).WORD, 9);
    WRITEPOSITION(I, 4, false);
    WRITEPOSITION(J, 5, false);
    WRITEINT(LAST.MOVES, 7);
    WRITEINT(LAST.COMPARISONS, 7);
    if (KINDOF(WHAT).WRITES > 0 || NOTED(WHAT)) {
        WRITETEXT("  ");
    }
    WRITEWRITES(LAST, true);
    WRITENOTE(LAST);
    ENDLINE();
}

void CSVROW(STEP WHAT, SMALLINT P, SMALLINT Q, SMALLINT VALUE) {
    COUNT(WHAT, P, Q, VALUE);
    int I = 0;
    int J = 0;
    POSITIONS(LAST, I, J);
    WRITEINT(LAST.NUMBER, 0);
    WRITETEXT(",");
    WRITETEXT(KINDOF(WHAT).WORD);
    WRITETEXT(",");
    WRITEPOSITION(I, 0, true);
    WRITETEXT(",");
    WRITEPOSITION(J, 0, true);
    WRITETEXT(",");
    WRITEWRITES(LAST, false);
    WRITETEXT(",");
    WRITEINT(LAST.MOVES, 0);
    WRITETEXT(",");
    WRITEINT(LAST.COMPARISONS, 0);
    ENDLINE();
}

// The tally of the trace against the method's own figures; a difference is a fault of the program.
bool AGREES() {
    if (static_cast<REAL>(LAST.MOVES) == M && static_cast<REAL>(LAST.COMPARISONS) == C) {
        return true;
    }
    COMPLAIN("the trace counted M = " + std::to_string(LAST.MOVES) +
             " C = " + std::to_string(LAST.COMPARISONS) +
             ", but the method counted M = " + std::to_string(static_cast<long long>(M)) +
             " C = " + std::to_string(static_cast<long long>(C)));
    return false;
}

// The counter line of sortlab's report.
void COUNTERLINE() {
    WRITETEXT("M = ");
    WRITEREAL(M, 6);
    WRITETEXT(" C = ");
    WRITEREAL(C, 6);
}

int WRITETRACE(const OPTIONS& ASKED, const SMALLINT (&START)[N + 1]) {
    if (ASKED.HOW == MODE::CSV) {
        WRITELINE("step,event,i,j,writes,M,C");
        SORTTOLD(ASKED, START, CSVROW);
    } else {
        WRITELINE("  step event       i    j      M      C  writes / note");
        SORTTOLD(ASKED, START, TEXTROW);
        COUNTERLINE();
        ENDLINE();
    }
    const bool SAME = AGREES();
    const int STATUS = close_standard_output();
    return SAME ? STATUS : 1;
}

// ---------------------------------------------------------------------------------------------
// The player: the screen of sortlab's report at one event of the sort, redrawn where it changes.

// The screen's lines, from the top: the title, the listing, the counter line, the event in
// words, the keys, and the prompt (the step typed after g, the speed of autoplay, the end). At
// 80 x 25 and larger each has its row and the listing ten values a line; on a smaller terminal
// the lines give way in the order that lay_out (trace/layout.h) states.
constexpr int DELAYS[] = {1000, 500, 250, 100, 50, 20, 10, 5, 2, 1};  // autoplay's milliseconds
// How long a lone Esc waits for the rest of a sequence, as full-screen terminal programs wait.
constexpr int ESCWAIT = 50;
// The bottom row of the screen, erased, the cursor shown: on a terminal of fewer rows, the row
// asked for is its last.
constexpr const char* LEAVE = "\x1b[m\x1b[25;1H\x1b[K\x1b[?25h\n";
// The keys, the longest that fits the width.
constexpr std::string_view KEYSTEXTS[] = {
    "Enter/space/Right on, Left/b back, m move, p pass, e end, g N go, a auto, q",
    "space on, b back, m move, p pass, e end, g N go, a auto, q",
    "space on, b back, m, p, e, g N, a, q",
};
constexpr std::string_view TOOSMALL = "Make the window at least 40 x 12";
static_assert(TOOSMALL.size() < least_columns);

// What NEXTKEY gives besides the bytes: the keys with a name, and what is no key.
constexpr int ESCKEY = 256;
constexpr int RIGHTKEY = 257;
constexpr int LEFTKEY = 258;
constexpr int OTHERKEY = 259;  // a named key that the player gives no meaning
constexpr int NOMOREKEYS = -1;
constexpr int REDRAWN = -2;  // the terminal has another size, or the program was continued
constexpr int TIMEUP = -3;   // the delay of autoplay has passed without a key

// The picture at one event: the array, the event and its totals.
struct PICTURE {
    SMALLINT VALUES[N + 1] = {};
    EVENT AT;  // NUMBER 0: the start, before any event
};

// What the replaying listener is asked for: the picture at TARGET, and the first event after
// FROM that is WANTED.
struct REPLAY {
    long long TARGET = 0;
    long long FROM = 0;
    bool (*WANTED)(STEP WHAT) = nullptr;
    long long FOUND = 0;
    PICTURE* INTO = nullptr;
};
thread_local REPLAY ASKEDFOR;

void REPLAYED(STEP WHAT, SMALLINT P, SMALLINT Q, SMALLINT VALUE) {
    COUNT(WHAT, P, Q, VALUE);
    if (LAST.NUMBER == ASKEDFOR.TARGET) {
        std::copy(std::begin(A), std::begin(A) + N + 1, std::begin(ASKEDFOR.INTO->VALUES));
        ASKEDFOR.INTO->AT = LAST;
    }
    if (ASKEDFOR.FOUND == 0 && LAST.NUMBER > ASKEDFOR.FROM && ASKEDFOR.WANTED != nullptr &&
        ASKEDFOR.WANTED(WHAT)) {
        ASKEDFOR.FOUND = LAST.NUMBER;
    }
}

bool WRITING(STEP WHAT) {
    return KINDOF(WHAT).WRITES > 0;
}

bool MARKS(STEP WHAT) {
    return KINDOF(WHAT).MARK;
}

// The player's state.
struct PLAYER {
    const OPTIONS* ASKED = nullptr;
    const SMALLINT (*START)[N + 1] = nullptr;
    std::string TITLE;
    long long TOTAL = 0;  // events of the whole sort
    PICTURE NOW;
    int WIDTH = 4;  // of a field of the listing
    bool AUTO = false;
    std::size_t SPEED = 3;  // into DELAYS
    bool TYPING = false;    // after g: a step number is being typed
    std::string TYPED;
    long long (*READ)(char* BUFFER, std::size_t SIZE) = PLATFORMREAD;
    bool OWNREAD = true;    // the platform's read, whose readiness can be waited for
    bool OWNSCREEN = true;  // the platform's standard output, whose size can be asked
    char KEYS[64] = {};
    std::size_t TAKEN = 0;
    std::size_t FILLED = 0;
    KeyDecoder DECODER;
    Keys DECODED;  // the keys of the last byte decoded, given from DECODEDAT on
    std::size_t DECODEDAT = 0;
    int FAILURE = 0;  // errno of a failed read; -1 at the end of the keys
    // What the screen shows now: its layout, the first line of the listing shown, each field's
    // value and look, and each line of text.
    ScreenLayout LAYOUT;
    int TOP = 0;
    bool FRESH = true;  // nothing drawn yet, or a new size: draw it all
    SMALLINT SHOWNVALUE[N + 1] = {};
    int SHOWNLOOK[N + 1] = {};
    std::vector<std::string> SHOWNLINE;
};

// Sorts the start again, the picture taken at event TARGET; returns the first event after FROM
// that is WANTED, or 0.
long long REPLAYTO(PLAYER& P, long long TARGET, long long FROM = 0,
                   bool (*WANTED)(STEP) = nullptr) {
    ASKEDFOR = REPLAY{TARGET, FROM, WANTED, 0, &P.NOW};
    if (TARGET == 0) {
        std::copy(std::begin(*P.START), std::end(*P.START), std::begin(P.NOW.VALUES));
        P.NOW.AT = EVENT{};
    }
    SORTTOLD(*P.ASKED, *P.START, REPLAYED);
    P.TOTAL = LAST.NUMBER;
    return ASKEDFOR.FOUND;
}

std::string V(int AT, const PICTURE& S) {
    return "A[" + std::to_string(AT) + "] = " + std::to_string(S.VALUES[AT]);
}

std::string COUNTED(const EVENTKIND& KIND) {
    if (KIND.MOVES > 0 && KIND.COMPARISONS > 0) {
        return "; M + 1, C + 1";
    }
    return KIND.MOVES > 0 ? "; M + 1" : KIND.COMPARISONS > 0 ? "; C + 1" : "; not counted";
}

// The current event in words, the array as it stands after it.
std::string WORDS(const PICTURE& S) {
    const EVENT& E = S.AT;
    const std::string P = std::to_string(E.P);
    const std::string Q = std::to_string(E.Q);
    const std::string VALUE = std::to_string(E.VALUE);
    switch (E.WHAT) {
        case STEP::PASS:
            return "a pass with the gap " + P;
        case STEP::CHAIN:
            return "a step of the chain, " + V(E.P, S) + " to " + V(E.Q, S);
        case STEP::EXCHANGE:
        case STEP::SWAP:
            return "exchanged, now " + V(E.P, S) + ", " + V(E.Q, S);
        case STEP::BUILD:
            return "the heap built by sifts from A[" + P + "] down to A[1]";
        case STEP::SIFT:
            return "sift " + VALUE + " into the heap A[1]..A[" + Q + "] from A[" + P + "]";
        case STEP::RIGHTCHILD:
            return "the right child " + V(E.P, S) + " taken over " + V(E.P - 1, S);
        case STEP::FITS:
            return VALUE + " fits above the child " + V(E.P, S) + ", the sift stops";
        case STEP::MOVE:
            return "the child A[" + Q + "] moved up, now " + V(E.P, S);
        case STEP::PLACE:
            return VALUE + " placed in A[" + P + "], the end of the sift";
        case STEP::ROOT:
            return "the root to the end of the unsorted part, now " + V(E.P, S);
        case STEP::PARTITION:
            return "partition A[" + P + "]..A[" + Q + "] around the pivot " + VALUE;
        case STEP::LEFTSCAN:
            return "the left scan passes " + V(E.P, S) + " < " + std::to_string(E.PIVOT);
        case STEP::RIGHTSCAN:
            return "the right scan passes " + V(E.P, S) + " > " + std::to_string(E.PIVOT);
    }
    return "";
}

std::string STATUSLINE(const PLAYER& P) {
    std::string LINE = "Step " + std::to_string(P.NOW.AT.NUMBER) + " of " + std::to_string(P.TOTAL);
    if (P.NOW.AT.NUMBER == 0) {
        return LINE + ": the start, nothing counted yet";
    }
    return LINE + ": " + WORDS(P.NOW) + COUNTED(KINDOF(P.NOW.AT.WHAT));
}

std::string PROMPTLINE(const PLAYER& P) {
    if (P.TYPING) {
        return "Go to step: " + P.TYPED;
    }
    if (P.AUTO) {
        const std::string LINE = "Playing, a step every " + std::to_string(DELAYS[P.SPEED]) + " ms";
        const std::string KEYSLONG = " (+ faster, - slower, a stops)";
        return LINE + (LINE.size() + KEYSLONG.size() <= P.LAYOUT.widest ? KEYSLONG : " (+ - a)");
    }
    return P.NOW.AT.NUMBER == P.TOTAL ? "The end: the array is sorted" : "";
}

// The look of a field: 1 reverse (a position of the event), 2 bold (written by it), or both.
int LOOKOF(const PLAYER& P, int AT) {
    if (P.NOW.AT.NUMBER == 0) {
        return 0;
    }
    int I = 0;
    int J = 0;
    POSITIONS(P.NOW.AT, I, J);
    const int WRITES = KINDOF(P.NOW.AT.WHAT).WRITES;
    const bool WRITTEN = (WRITES >= 1 && AT == P.NOW.AT.P) || (WRITES == 2 && AT == P.NOW.AT.Q);
    return (AT == I || AT == J ? 1 : 0) + (WRITTEN ? 2 : 0);
}

void MOVETO(int ROW, int COLUMN) {
    WRITETEXT("\x1b[");
    WRITEINT(ROW, 0);
    WRITETEXT(";");
    WRITEINT(COLUMN, 0);
    WRITETEXT("H");
}

void DRAWFIELD(const PLAYER& P, int AT, int LOOK) {
    const int PER = P.LAYOUT.per_line;
    const int ROW = P.LAYOUT.list_row + (AT - 1) / PER - P.TOP;
    const int COLUMN = 1 + (AT - 1) % PER * P.WIDTH;
    const std::string DIGITS = std::to_string(P.NOW.VALUES[AT]);
    MOVETO(ROW, COLUMN);
    WRITETEXT(std::string(static_cast<std::size_t>(P.WIDTH) - DIGITS.size(), ' '));
    WRITETEXT((LOOK & 1) != 0 ? "\x1b[7m" : "");
    WRITETEXT((LOOK & 2) != 0 ? "\x1b[1m" : "");
    WRITETEXT(DIGITS);
    WRITETEXT(LOOK != 0 ? "\x1b[m" : "");
}

// A line of text on ROW, cut to the width: a line that wrapped would push the screen up.
void DRAWLINE(PLAYER& P, int ROW, std::string TEXT) {
    if (TEXT.size() > P.LAYOUT.widest) {
        TEXT.resize(P.LAYOUT.widest);
    }
    std::string& ONSCREEN = P.SHOWNLINE[static_cast<std::size_t>(ROW)];
    if (!P.FRESH && ONSCREEN == TEXT) {
        return;
    }
    MOVETO(ROW, 1);
    WRITETEXT(TEXT);
    WRITETEXT("\x1b[K");
    ONSCREEN = TEXT;
}

// A counter as the counter line shows it: right-aligned in 6, never cut.
std::string RIGHTALIGNED(long long VALUE) {
    const std::string DIGITS = std::to_string(VALUE);
    return std::string(6 - std::min<std::size_t>(6, DIGITS.size()), ' ') + DIGITS;
}

// The layout for the terminal's size as it is now, and everything to be drawn anew. A screen that
// is not the platform's own (a test's) is taken as 80 x 25.
void LAYOUTANEW(PLAYER& P) {
    const int ROWSNOW = P.OWNSCREEN ? PLATFORMROWS(1) : 0;
    const int COLUMNSNOW = P.OWNSCREEN ? PLATFORMCOLUMNS(1) : 0;
    P.LAYOUT = lay_out(ROWSNOW, COLUMNSNOW, P.WIDTH, N);
    P.SHOWNLINE.assign(static_cast<std::size_t>(P.LAYOUT.prompt_row) + 1, std::string());
}

// The listing's fields that differ from the screen, within the lines shown; after a scroll, its
// rows blanked and every field drawn.
void DRAWLISTING(PLAYER& P) {
    const ScreenLayout& L = P.LAYOUT;
    int I = 0;
    int J = 0;
    if (P.NOW.AT.NUMBER > 0) {
        POSITIONS(P.NOW.AT, I, J);
    }
    const int TOP = first_line_shown(L, P.TOP, I, J);
    const bool SCROLLED = TOP != P.TOP;
    P.TOP = TOP;
    if (SCROLLED) {
        for (int ROW = L.list_row; ROW < L.list_row + L.list_rows; ++ROW) {
            MOVETO(ROW, 1);
            WRITETEXT("\x1b[K");
        }
    }
    const int FIRST = TOP * L.per_line + 1;
    const int UPTO = std::min(int{N}, (TOP + L.list_rows) * L.per_line);
    for (int AT = FIRST; AT <= UPTO; ++AT) {
        const int LOOK = LOOKOF(P, AT);
        if (P.FRESH || SCROLLED || P.SHOWNVALUE[AT] != P.NOW.VALUES[AT] ||
            P.SHOWNLOOK[AT] != LOOK) {
            DRAWFIELD(P, AT, LOOK);
            P.SHOWNVALUE[AT] = P.NOW.VALUES[AT];
            P.SHOWNLOOK[AT] = LOOK;
        }
    }
}

std::string COUNTERLINE(const PLAYER& P) {
    std::string LINE =
        "M = " + RIGHTALIGNED(P.NOW.AT.MOVES) + " C = " + RIGHTALIGNED(P.NOW.AT.COMPARISONS);
    const ScreenLayout& L = P.LAYOUT;
    if (L.windowed()) {  // which positions the listing shows
        const int FIRST = P.TOP * L.per_line + 1;
        const int UPTO = std::min(int{N}, (P.TOP + L.list_rows) * L.per_line);
        LINE += "  A[" + std::to_string(FIRST) + "]..A[" + std::to_string(UPTO) + "]";
    }
    return LINE;
}

std::string_view KEYSLINE(const PLAYER& P) {
    const auto* const FITS =
        std::find_if(std::begin(KEYSTEXTS), std::end(KEYSTEXTS),
                     [&P](std::string_view TEXT) { return TEXT.size() <= P.LAYOUT.widest; });
    return FITS != std::end(KEYSTEXTS) ? *FITS : KEYSTEXTS[std::size(KEYSTEXTS) - 1];
}

// Draws what differs from the screen as it stands, and hands it over in one write.
void DRAW(PLAYER& P) {
    if (P.FRESH) {
        LAYOUTANEW(P);
        WRITETEXT("\x1b[?25l");  // no cursor on the listing
        CLRSCR();
    }
    const ScreenLayout& L = P.LAYOUT;
    if (!L.fits) {
        DRAWLINE(P, 1, std::string(TOOSMALL));
    } else {
        DRAWLINE(P, L.title_row, P.TITLE);
        DRAWLISTING(P);
        DRAWLINE(P, L.counter_row, COUNTERLINE(P));
        DRAWLINE(P, L.status_row, STATUSLINE(P));
        const std::string PROMPT = PROMPTLINE(P);
        if (L.prompt_row != L.keys_row) {
            DRAWLINE(P, L.keys_row, std::string(KEYSLINE(P)));
            DRAWLINE(P, L.prompt_row, PROMPT);
        } else {
            DRAWLINE(P, L.keys_row, PROMPT.empty() ? std::string(KEYSLINE(P)) : PROMPT);
        }
    }
    P.FRESH = false;
    FLUSH();
}

// The code of a key as NEXTKEY gives it.
int CODEOF(const Key& K) {
    switch (K.kind) {
        case KeyKind::Byte:
            return K.byte;
        case KeyKind::Escape:
            return ESCKEY;
        case KeyKind::Right:
            return RIGHTKEY;
        case KeyKind::Left:
            return LEFTKEY;
        default:
            return OTHERKEY;
    }
}

// One read of keys: the platform's, which waits at most MILLISECONDS, or a test's.
void READKEYS(PLAYER& P, int MILLISECONDS, bool& REDRAW, bool& TIMEDOUT) {
    const long long GOT = P.OWNREAD ? PLATFORMKEYS(P.KEYS, sizeof P.KEYS, MILLISECONDS)
                                    : P.READ(P.KEYS, sizeof P.KEYS);
    if (GOT > 0) {
        P.TAKEN = 0;
        P.FILLED = static_cast<std::size_t>(GOT);
    } else if (GOT == -ETIMEDOUT) {
        TIMEDOUT = true;
    } else if (GOT == -EINTR) {
        REDRAW = P.OWNREAD;  // a test's read is made again
    } else if (GOT == -EAGAIN) {
        if (PLATFORMAWAIT(0) != 0) {
            P.FAILURE = EAGAIN;
        }
    } else {
        P.FAILURE = GOT < 0 ? static_cast<int>(-GOT) : -1;
    }
}

// The next key (a byte, or a code above 255 for a key with a name), NOMOREKEYS at their end,
// REDRAWN when the screen is to be drawn anew, or TIMEUP when autoplay's delay has passed. An
// unfinished escape sequence waits ESCWAIT for its rest: after that, a lone Esc is a key.
int NEXTKEY(PLAYER& P) {
    for (;;) {
        if (P.DECODEDAT < P.DECODED.count) {
            return CODEOF(P.DECODED.key[P.DECODEDAT++]);
        }
        P.DECODED = Keys{};
        P.DECODEDAT = 0;
        if (P.TAKEN < P.FILLED) {
            P.DECODED = P.DECODER.feed(static_cast<unsigned char>(P.KEYS[P.TAKEN++]));
            continue;
        }
        if (P.FAILURE != 0) {
            if (P.DECODER.pending()) {  // the end of the keys ends a sequence too
                P.DECODED = P.DECODER.timed_out();
                continue;
            }
            return NOMOREKEYS;
        }
        const bool PENDING = P.DECODER.pending();
        bool REDRAW = false;
        bool TIMEDOUT = false;
        READKEYS(P, PENDING ? ESCWAIT : P.AUTO ? DELAYS[P.SPEED] : -1, REDRAW, TIMEDOUT);
        if (REDRAW) {
            return REDRAWN;
        }
        if (TIMEDOUT && PENDING) {
            P.DECODED = P.DECODER.timed_out();
        } else if (TIMEDOUT) {
            return TIMEUP;
        }
    }
}

void GOTO(PLAYER& P, long long TARGET) {
    REPLAYTO(P, std::clamp(TARGET, 0LL, P.TOTAL));
}

// A key while a step number is typed after g.
void TYPING(PLAYER& P, int KEY) {
    if (KEY >= '0' && KEY <= '9') {
        if (P.TYPED.size() < 12) {
            P.TYPED += static_cast<char>(KEY);
        }
    } else if (KEY == 127 || KEY == 8) {
        if (!P.TYPED.empty()) {
            P.TYPED.pop_back();
        }
    } else {
        P.TYPING = false;
        if ((KEY == '\r' || KEY == '\n') && !P.TYPED.empty()) {
            unsigned long long STEPNUMBER = 0;
            cli::whole_number(P.TYPED, 0, 999999999999, STEPNUMBER);
            GOTO(P, static_cast<long long>(STEPNUMBER));
        }
    }
}

// Acts on one key; false when it ends the player.
bool ONKEY(PLAYER& P, int KEY) {
    if (KEY < 0 || KEY == 'q' || KEY == 4) {  // the end of the keys, q, or Ctrl-D
        return false;
    }
    if (KEY == 12) {  // Ctrl-L: the whole screen again, for the terminal's size as it is now
        P.FRESH = true;
        return true;
    }
    if (P.TYPING) {
        TYPING(P, KEY);
        return true;
    }
    const long long NOW = P.NOW.AT.NUMBER;
    const bool AUTO = P.AUTO;
    P.AUTO = false;  // any key but + and - stops autoplay
    switch (KEY) {
        case '\r':
        case '\n':
        case ' ':
        case RIGHTKEY:
            GOTO(P, NOW + 1);
            break;
        case 'b':
        case LEFTKEY:
            GOTO(P, NOW - 1);
            break;
        case ESCKEY:
            break;  // stops autoplay, as any key does, and leaves a step number being typed
        case 'm':
        case 'p': {
            const long long FOUND = REPLAYTO(P, NOW, NOW, KEY == 'm' ? WRITING : MARKS);
            GOTO(P, FOUND != 0 ? FOUND : P.TOTAL);
            break;
        }
        case 'e':
            GOTO(P, P.TOTAL);
            break;
        case 'g':
            P.TYPING = true;
            P.TYPED.clear();
            break;
        case 'a':
            P.AUTO = !AUTO && NOW < P.TOTAL;
            break;
        case '+':
        case '=':
            P.AUTO = AUTO;
            P.SPEED = std::min(P.SPEED + 1, std::size(DELAYS) - 1);
            break;
        case '-':
            P.AUTO = AUTO;
            P.SPEED = P.SPEED > 0 ? P.SPEED - 1 : 0;
            break;
        default:
            P.AUTO = AUTO;  // a key of no meaning changes nothing
            break;
    }
    return true;
}

std::string TITLEOF(const OPTIONS& ASKED) {
    std::string TITLE = "sortlab-trace: " + std::string(ASKED.WHICH->NAME) + " sort of ";
    if (ASKED.VALUES != nullptr) {
        const std::string NAME =
            std::string_view(ASKED.VALUES) == "-" ? "standard input" : cli::shown(ASKED.VALUES);
        return TITLE + "the values of " + NAME;
    }
    TITLE += "the " + std::string(ASKED.FROM->NAME) + " array";
    if (ASKED.FROM->DRAWN) {
        TITLE += " " + std::to_string(ASKED.K) + " of the seed " + std::to_string(ASKED.S);
    }
    return TITLE;
}

int PLAY(const OPTIONS& ASKED, const SMALLINT (&START)[N + 1], const WAYS& THROUGH) {
    PLAYER P;
    P.ASKED = &ASKED;
    P.START = &START;
    P.TITLE = TITLEOF(ASKED);
    if (THROUGH.READ != nullptr) {
        P.READ = THROUGH.READ;
        P.OWNREAD = false;
    }
    P.OWNSCREEN = THROUGH.WRITE == nullptr;
    for (int AT = 1; AT <= N; ++AT) {
        P.WIDTH = std::max(P.WIDTH, static_cast<int>(std::to_string(START[AT]).size()) + 1);
    }
    REPLAYTO(P, 0);
    const bool SAME = AGREES();
    const bool KEYS = P.OWNREAD && PLATFORMTERMINAL(0);
    if (KEYS) {
        PLATFORMRAWKEYS(LEAVE);
    }
    // A screen that can no longer be written ends the player, however many keys still come.
    for (bool ON = true; ON;) {
        DRAW(P);
        if (WRITEFAILED()) {
            break;
        }
        const int KEY = NEXTKEY(P);
        if (KEY == REDRAWN) {
            P.FRESH = true;
        } else if (KEY == TIMEUP) {
            if (P.AUTO) {
                GOTO(P, P.NOW.AT.NUMBER + 1);
                P.AUTO = P.NOW.AT.NUMBER < P.TOTAL;
            }
        } else {
            ON = ONKEY(P, KEY);
        }
    }
    WRITETEXT(LEAVE);
    FLUSH();
    if (KEYS) {
        PLATFORMPLAINKEYS();
    }
    if (P.FAILURE > 0 && P.FAILURE != EAGAIN) {
        COMPLAIN("cannot read standard input", std::strerror(P.FAILURE));
    }
    const int STATUS = CLOSECONSOLE();
    return SAME && (P.FAILURE <= 0) ? STATUS : 1;
}

// ---------------------------------------------------------------------------------------------
// The command line.

void HELP() {
    WRITELINE(USAGE);
    WRITELINE("Shows every step that one method of sortlab counts and every value it writes,");
    WRITELINE("one event a line: the same procedure, on the same array, as sortlab's sort.");
    WRITELINE("  METHOD         shell, heap or hoare (or the start of one)");
    WRITELINE("  --input KIND   ascending, descending, zero or random (default random)");
    WRITELINE("  --seed S       seed of the random array, 0 to 4294967295 (default 5489)");
    WRITELINE("  --array K      the K-th random array of that seed, 1 to 10000000 (default 1)");
    WRITELINE("  --values FILE  200 whole numbers from FILE (- for standard input); lines");
    WRITELINE("                 with letters or no digits are skipped: sortlab's screens do");
    WRITELINE("  --text         the trace as text (the default off a terminal)");
    WRITELINE("  --csv          the trace as CSV: step,event,i,j,writes,M,C");
    WRITELINE("  --play         step through it on the terminal (the default on one)");
    WRITELINE("  --help         this text");
    WRITELINE("  --version      the version of sortlab");
    WRITELINE("Options may stand before METHOD and after it. --seed and --array are for the");
    WRITELINE("random input only; --values takes no --input, and --values - no --play.");
}

// The one entry of TABLE whose name starts with GIVEN, or nullptr with the fault in WHY.
template <typename ROW, std::size_t SIZE>
const ROW* NAMED(const ROW (&TABLE)[SIZE], std::string_view GIVEN, std::string_view WHAT,
                 std::string& WHY) {
    const ROW* FOUND = nullptr;
    int MATCHES = 0;
    std::string NAMES;
    for (const ROW& R : TABLE) {
        NAMES += (NAMES.empty()                    ? ""
                  : R.NAME == TABLE[SIZE - 1].NAME ? " or "
                                                   : ", ") +
                 std::string(R.NAME);
        if (R.NAME == GIVEN) {
            return &R;
        }
        if (!GIVEN.empty() && R.NAME.starts_with(GIVEN)) {
            FOUND = &R;
            ++MATCHES;
        }
    }
    if (MATCHES == 1) {
        return FOUND;
    }
    WHY = std::string(MATCHES > 1 ? "ambiguous " : "unknown ") + std::string(WHAT) + " '" +
          cli::shown(GIVEN) + "': " + NAMES;
    return nullptr;
}

enum : int {
    INPUTOPTION = 256,
    SEEDOPTION,
    ARRAYOPTION,
    VALUESOPTION,
    CSVOPTION,
    TEXTOPTION,
    PLAYOPTION,
    HELPOPTION,
    VERSIONOPTION
};
constexpr option LONGOPTIONS[] = {
    {"input", required_argument, nullptr, INPUTOPTION},
    {"seed", required_argument, nullptr, SEEDOPTION},
    {"array", required_argument, nullptr, ARRAYOPTION},
    {"values", required_argument, nullptr, VALUESOPTION},
    {"csv", no_argument, nullptr, CSVOPTION},
    {"text", no_argument, nullptr, TEXTOPTION},
    {"play", no_argument, nullptr, PLAYOPTION},
    {"help", no_argument, nullptr, HELPOPTION},
    {"version", no_argument, nullptr, VERSIONOPTION},
    {nullptr, 0, nullptr, 0},
};

// Which options the command line gives, for the rules of which go together.
struct GIVEN {
    bool INPUT = false;
    bool SEED = false;
    bool ARRAY = false;
};

// One option and its value; the fault, or empty.
std::string OPTION(int CODE, std::string_view VALUE, OPTIONS& ASKED, GIVEN& SEEN) {
    std::string WHY;
    switch (CODE) {
        case INPUTOPTION:
            ASKED.FROM = NAMED(INPUTS, VALUE, "input", WHY);
            SEEN.INPUT = true;
            return WHY;
        case SEEDOPTION:
            SEEN.SEED = true;
            return cli::number_fault("--seed", VALUE, 0, cli::largest_seed, ASKED.S);
        case ARRAYOPTION:
            SEEN.ARRAY = true;
            return cli::number_fault("--array", VALUE, 1, cli::most_arrays, ASKED.K);
        case VALUESOPTION:
            ASKED.VALUES = optarg;
            return "";
        default: {
            const MODE HOW = CODE == CSVOPTION    ? MODE::CSV
                             : CODE == TEXTOPTION ? MODE::TEXT
                                                  : MODE::PLAY;
            if (ASKED.HOW != MODE::CHOSEN && ASKED.HOW != HOW) {
                return "only one of --csv, --text and --play";
            }
            ASKED.HOW = HOW;
            return "";
        }
    }
}

// The options of ARGS, up to the first argument that is none, which optind then stands at. The
// status to end with at once (bad use, the help or the version shown), or -1 to go on.
int OPTIONSOF(int ARGC, std::vector<char*>& ARGS, OPTIONS& ASKED, GIVEN& SEEN) {
    // "+": the options end at the first other argument, as POSIXLY_CORRECT asks, so that the
    // method is read in its place, with or without it.
    for (int CODE = 0; (CODE = getopt_long(ARGC, ARGS.data(), "+:", LONGOPTIONS, nullptr)) != -1;) {
        if (CODE == HELPOPTION) {
            HELP();
            return close_standard_output();
        }
        if (CODE == VERSIONOPTION) {
            cli::write_version("sortlab-trace");
            return close_standard_output();
        }
        const std::string WHY = CODE >= INPUTOPTION && CODE < HELPOPTION
                                    ? OPTION(CODE, optarg != nullptr ? optarg : "", ASKED, SEEN)
                                    : cli::refused_option(LONGOPTIONS, ARGS.data(), optopt);
        if (!WHY.empty()) {
            return cli::bad_use(WHY, USAGE);
        }
    }
    return -1;
}

// The options that the rest of the command line leaves without a use; the fault, or empty.
std::string UNUSED(const OPTIONS& ASKED, const GIVEN& SEEN) {
    if (SEEN.INPUT && ASKED.VALUES != nullptr) {
        return "--input and --values cannot be used together";
    }
    const bool DRAWN = ASKED.VALUES == nullptr && ASKED.FROM->DRAWN;
    const std::string INSTEAD = ASKED.VALUES != nullptr
                                    ? std::string("--values")
                                    : "--input " + std::string(ASKED.FROM->NAME);
    for (const auto& [USED, NAME] : {std::pair{SEEN.SEED, "--seed"}, {SEEN.ARRAY, "--array"}}) {
        if (USED && !DRAWN) {
            return std::string(NAME) + " chooses a random array, which " + INSTEAD +
                   " does not use";
        }
    }
    const bool FROMSTDIN = ASKED.VALUES != nullptr && std::string_view(ASKED.VALUES) == "-";
    if (FROMSTDIN && ASKED.HOW == MODE::PLAY) {
        return "--play reads its keys from standard input, which --values - takes";
    }
    return "";
}

// Reads the command line into ASKED: options, the method, then the method's options. The status
// to end with at once (bad use, the help or the version shown), or -1 to go on and run.
int PARSE(int ARGC, const char* const* ARGV, OPTIONS& ASKED) {
    std::vector<char*> ARGS = cli::start_options(ARGC, ARGV);
    GIVEN SEEN;
    if (const int STATUS = OPTIONSOF(ARGC, ARGS, ASKED, SEEN); STATUS >= 0) {
        return STATUS;
    }
    if (optind >= ARGC) {
        return cli::bad_use("no METHOD: shell, heap or hoare", USAGE);
    }
    std::string WHY;
    ASKED.WHICH = NAMED(METHODS, ARGS[static_cast<std::size_t>(optind)], "method", WHY);
    if (ASKED.WHICH == nullptr) {
        return cli::bad_use(WHY, USAGE);
    }
    // The method's own options: what follows it, read afresh as a command line of its own.
    std::vector<const char*> REST{ARGV[0]};
    REST.insert(REST.end(), ARGS.begin() + optind + 1, ARGS.begin() + ARGC);
    const int RESTC = static_cast<int>(REST.size());
    std::vector<char*> AFTER = cli::start_options(RESTC, REST.data());
    if (const int STATUS = OPTIONSOF(RESTC, AFTER, ASKED, SEEN); STATUS >= 0) {
        return STATUS;
    }
    if (optind < RESTC) {
        return cli::bad_use(
            "unexpected argument '" + cli::shown(AFTER[static_cast<std::size_t>(optind)]) + "'",
            USAGE);
    }
    if (const std::string UNUSABLE = UNUSED(ASKED, SEEN); !UNUSABLE.empty()) {
        return cli::bad_use(UNUSABLE, USAGE);
    }
    return -1;
}

// Standard input through the console's way, for the values reader; a way that would block is
// waited on.
struct STANDARDREAD {
    long long (*READ)(char* BUFFER, std::size_t SIZE);
};

long long READSTANDARD(void* CONTEXT, char* BUFFER, std::size_t SIZE) {
    const STANDARDREAD& WAY = *static_cast<const STANDARDREAD*>(CONTEXT);
    for (;;) {
        const long long GOT = WAY.READ(BUFFER, SIZE);
        if (GOT != -EAGAIN) {
            return GOT;
        }
        if (PLATFORMAWAIT(0) != 0) {
            return -EAGAIN;
        }
    }
}

// The starting array as asked; the fault of a --values file, or empty.
std::string STARTOF(const OPTIONS& ASKED, const WAYS& THROUGH, SMALLINT (&START)[N + 1]) {
    if (ASKED.VALUES == nullptr) {
        RNG.seed(static_cast<std::uint32_t>(ASKED.S));
        // The K-th random array is the K-th block of N draws of the random fill's rule.
        RNG.discard(static_cast<unsigned long long>(N) * (ASKED.K - 1));
        for (SMALLINT I = 1; I <= N; ++I) {
            START[I] = ASKED.FROM->VALUE(I);
        }
        return "";
    }
    const bool STANDARD = std::string_view(ASKED.VALUES) == "-";
    const std::string NAME = STANDARD ? "standard input" : cli::shown(ASKED.VALUES);
    std::FILE* FILE = nullptr;
    STANDARDREAD CONSOLE{THROUGH.READ != nullptr ? THROUGH.READ : PLATFORMREAD};
    ByteSource FROM{READSTANDARD, &CONSOLE};
    if (!STANDARD) {
        FILE = std::fopen(ASKED.VALUES, "rb");
        if (FILE == nullptr) {
            return "--values " + NAME + ": cannot open: " + std::strerror(errno);
        }
        FROM = file_source(FILE);
    }
    const std::string WHY = read_values(FROM, std::span<SMALLINT>(START).subspan(1));
    if (FILE != nullptr) {
        std::fclose(FILE);
    }
    return WHY.empty() ? "" : "--values " + NAME + ": " + WHY;
}

}  // namespace

int TRACEOPTIONS(int ARGC, const char* const* ARGV, const WAYS& THROUGH) {
    OPENCONSOLE("sortlab-trace", THROUGH);
    OPTIONS ASKED;
    return PARSE(ARGC, ARGV, ASKED);
}

int SORTTRACE(int ARGC, const char* const* ARGV, const WAYS& THROUGH) {
    OPENCONSOLE("sortlab-trace", THROUGH);
    OPTIONS ASKED;
    if (const int STATUS = PARSE(ARGC, ARGV, ASKED); STATUS >= 0) {
        return STATUS;
    }
    SMALLINT START[N + 1] = {};
    if (const std::string WHY = STARTOF(ASKED, THROUGH, START); !WHY.empty()) {
        return cli::bad_use(WHY, USAGE);
    }
    if (ASKED.HOW == MODE::CHOSEN) {
        const bool FROMSTDIN = ASKED.VALUES != nullptr && std::string_view(ASKED.VALUES) == "-";
        ASKED.HOW = PLATFORMTERMINAL(1) && !FROMSTDIN ? MODE::PLAY : MODE::TEXT;
    }
    if (ASKED.HOW == MODE::PLAY) {
        return PLAY(ASKED, START, THROUGH);
    }
    return WRITETRACE(ASKED, START);
}

}  // namespace sortlab
