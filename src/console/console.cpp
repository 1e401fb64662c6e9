// The console's session and its output. Output is gathered here and handed to standard output
// before every read of standard input (input.cpp) and whenever the buffer is full; standard error
// is written at once.
#include "console/console.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "console/platform.h"
#include "console/session.h"

namespace sortlab {
namespace {

std::string_view PROGRAM = "sortlab";  // the name that opens each line on standard error
WAYS THROUGH{PLATFORMREAD, PLATFORMWRITE, PLATFORMAWAIT};  // the ways to the descriptors

// Output not yet written: it goes out once FULL bytes are gathered. The fields and line ends of a
// listing never write; they go on into the room past FULL, which holds a whole listing, and the
// next other output writes them. So a listing makes no call that could change the program's
// state, and the compiler keeps PV and the position in registers from its first entry to its last.
// The room is inside the 64 KiB that one write hands over at most: a pipe takes that much whole,
// while a write of more is taken in two pieces, with the reader woken in between.
constexpr std::size_t ATONCE = 1 << 16;
constexpr std::size_t ROOM = 4096;  // a listing is at most 200 fields and 20 line ends: 1,220 bytes
constexpr std::size_t FULL = ATONCE - ROOM;
char OUT[ATONCE];
std::size_t USED = 0;  // bytes of OUT in use
int OUTFAILURE = 0;    // errno of the first failed write; 0 while all is well

// Fields of width 4 for the values 0..999, ready to be copied.
constexpr int LISTWIDTH = 4;
constexpr int LISTED = 1000;
constexpr std::size_t WIDEST = 6;  // the widest listing field: -32768
constexpr auto LISTFIELDS = [] {
    std::array<std::array<char, LISTWIDTH>, LISTED> FIELDS{};
    for (int VALUE = 0; VALUE < LISTED; ++VALUE) {
        auto& FIELD = FIELDS[static_cast<std::size_t>(VALUE)];
        FIELD = {' ', ' ', ' ', ' '};
        int AT = LISTWIDTH;
        int REST = VALUE;
        do {
            FIELD[static_cast<std::size_t>(--AT)] = static_cast<char>('0' + REST % 10);
            REST /= 10;
        } while (REST != 0);
    }
    return FIELDS;
}();

// A listing's field of VALUE from AT on, the end of it: a ready field from the table for 0..999,
// else the sign and the digits, right-aligned in as many characters as they need, at least four,
// built in a block of the widest field's size that is then stored whole. Compiled into the
// listing's loops: a call there, or stores of single bytes into the buffer, would send PV and the
// position back to memory after every entry.
char* FIELDAT(char* AT, SMALLINT VALUE) {
    if (VALUE >= 0 && VALUE < LISTED) [[likely]] {
        std::memcpy(AT, LISTFIELDS[static_cast<std::size_t>(VALUE)].data(), LISTWIDTH);
        return AT + LISTWIDTH;
    }
    const bool NEGATIVE = VALUE < 0;
    int REST = NEGATIVE ? -VALUE : VALUE;
    std::size_t LENGTH = NEGATIVE ? 2 : 1;
    for (int MORE = REST; MORE >= 10; MORE /= 10) {
        ++LENGTH;
    }
    LENGTH = std::max(LENGTH, std::size_t{LISTWIDTH});
    std::array<char, WIDEST> FIELD{' ', ' ', ' ', ' ', ' ', ' '};
    std::size_t ENDS = LENGTH;
    do {
        FIELD[--ENDS] = static_cast<char>('0' + REST % 10);
        REST /= 10;
    } while (REST != 0);
    if (NEGATIVE) {
        FIELD[--ENDS] = '-';
    }
    std::memcpy(AT, FIELD.data(), WIDEST);  // the bytes past LENGTH stay out of use
    return AT + LENGTH;
}

// Only a caller that lists more than one listing before other output fills the room: its output
// is reported as failed, unless it failed already, rather than stored beyond the buffer.
void OVERRUN() {
    if (OUTFAILURE == 0) {
        OUTFAILURE = ENOBUFS;
    }
}

void PUT(const char* TEXT, std::size_t LENGTH) {
    while (LENGTH > 0 && OUTFAILURE == 0) {  // once output is gone, the next read ends it all
        if (USED >= FULL) {
            FLUSH();
        }
        const std::size_t PIECE = std::min(LENGTH, FULL - USED);
        std::memcpy(OUT + USED, TEXT, PIECE);
        USED += PIECE;
        TEXT += PIECE;
        LENGTH -= PIECE;
    }
}

// Any whole number right-aligned in WIDTH, built from the right in a block of its own.
// Kept out of line, so that WRITEINT stays small enough to be compiled into every listing.
[[gnu::noinline]] void WRITEFIELD(long long VALUE, int WIDTH) {
    char FIELD[32];  // the sign and the digits of any long long, and the blanks before them
    std::memset(FIELD, ' ', sizeof FIELD);
    char* const END = FIELD + sizeof FIELD;
    char* FIRST = END;
    // The magnitude is taken in unsigned arithmetic, where the most negative value has one too.
    unsigned long long MAGNITUDE = VALUE < 0 ? 0ULL - static_cast<unsigned long long>(VALUE)
                                             : static_cast<unsigned long long>(VALUE);
    do {
        *--FIRST = static_cast<char>('0' + MAGNITUDE % 10);
        MAGNITUDE /= 10;
    } while (MAGNITUDE != 0);
    if (VALUE < 0) {
        *--FIRST = '-';
    }
    FIRST = std::min(FIRST, END - std::clamp(WIDTH, 0, static_cast<int>(sizeof FIELD)));
    for (auto EXTRA = WIDTH - (END - FIRST); EXTRA > 0; --EXTRA) {
        PUT(" ", 1);  // wider than the block: no field of the program's own is
    }
    PUT(FIRST, static_cast<std::size_t>(END - FIRST));
}

}  // namespace

void COMPLAIN(std::string_view WHAT, std::string_view REASON) {
    // Built in one block, so that the line goes out in one write and is not torn by another
    // writer; a line longer than the block, which only an echoed argument makes, goes out in
    // pieces of it, as a pipe would cut so long a write anyway.
    char LINE[4096];
    std::size_t LENGTH = 0;
    auto ADD = [&](std::string_view PIECE) {
        for (const char CH : PIECE) {
            if (LENGTH == sizeof LINE) {
                WRITEERROR({LINE, LENGTH});
                LENGTH = 0;
            }
            LINE[LENGTH++] = CH;
        }
    };
    ADD(PROGRAM);
    ADD(": ");
    ADD(WHAT);
    if (!REASON.empty()) {
        ADD(": ");
        ADD(REASON);
    }
    ADD("\n");
    WRITEERROR({LINE, LENGTH});
}

void WRITEERROR(std::string_view TEXT) {
    // Written at once and whole, so that a line is not torn; a non-blocking standard error that is
    // full for now is waited on, as standard output is. If even standard error cannot be written
    // there is nobody left to tell.
    std::size_t DONE = 0;
    while (DONE < TEXT.size()) {
        const long long PUT = THROUGH.WRITE(2, TEXT.data() + DONE, TEXT.size() - DONE);
        if (PUT > 0) {
            DONE += static_cast<std::size_t>(PUT);
        } else if ((PUT == -EAGAIN && THROUGH.AWAIT(2) != 0) || (PUT != -EAGAIN && PUT != -EINTR)) {
            return;
        }
    }
}

void OPENCONSOLE(std::string_view NAME, const WAYS& WAYSGIVEN) {
    PROGRAM = NAME;
    THROUGH = {WAYSGIVEN.READ != nullptr ? WAYSGIVEN.READ : PLATFORMREAD,
               WAYSGIVEN.WRITE != nullptr ? WAYSGIVEN.WRITE : PLATFORMWRITE,
               WAYSGIVEN.AWAIT != nullptr ? WAYSGIVEN.AWAIT : PLATFORMAWAIT};
    USED = 0;
    OUTFAILURE = 0;
    OPENINPUT();
}

int CLOSECONSOLE() {
    FLUSH();
    if (OUTFAILURE != 0) {
        COMPLAIN("cannot write to standard output", std::strerror(OUTFAILURE));
    }
    const int INFAILURE = INPUTFAILURE();
    if (INFAILURE != 0) {
        COMPLAIN("cannot read standard input", std::strerror(INFAILURE));
    }
    return OUTFAILURE != 0 || INFAILURE != 0 ? 1 : 0;
}

const WAYS& CONSOLEWAYS() {
    return THROUGH;
}

int OUTPUTFAILURE() {
    return OUTFAILURE;
}

void FLUSH() {
    std::size_t DONE = 0;
    while (DONE < USED && OUTFAILURE == 0) {
        const long long PUT = THROUGH.WRITE(1, OUT + DONE, USED - DONE);
        // A non-blocking standard output that is full for now is waited on; a wait that fails is
        // the failure of the output.
        const long long FAILED = PUT == -EAGAIN ? THROUGH.AWAIT(1) : PUT;
        if (PUT > 0) {
            DONE += static_cast<std::size_t>(PUT);  // a short write: the rest goes next
        } else if (FAILED < 0 && FAILED != -EINTR) {
            OUTFAILURE = static_cast<int>(-FAILED);
        }
    }
    USED = 0;
}

bool WRITEFAILED() {
    return OUTFAILURE != 0;
}

void CLRSCR() {
    if (PLATFORMESCAPES()) {
        WRITETEXT("\x1b[H\x1b[2J");
    } else {
        FLUSH();  // a console that shows no escapes is cleared by the platform, after what it holds
        PLATFORMCLEAR();
    }
}

void WRITETEXT(std::string_view TEXT) {
    // A short text, as most are (a comma, a word of a trace), is copied byte by byte where it
    // fits: a call of the library's copy would cost more than the copy.
    constexpr std::size_t SHORT = 16;
    if (TEXT.size() <= SHORT && USED <= FULL - SHORT) {
        char* const AT = OUT + USED;
        for (std::size_t K = 0; K < TEXT.size(); ++K) {
            AT[K] = TEXT[K];
        }
        USED += TEXT.size();
        return;
    }
    PUT(TEXT.data(), TEXT.size());
}

void WRITEPADDED(std::string_view TEXT, std::size_t WIDTH) {
    WRITETEXT(TEXT);
    for (std::size_t AT = TEXT.size(); AT < WIDTH; ++AT) {
        WRITETEXT(" ");
    }
}

void WRITELINE(std::string_view TEXT) {
    WRITETEXT(TEXT);
    ENDLINE();
}

void ENDLINE() {
    if (USED < FULL) {
        OUT[USED++] = '\n';
    } else {
        PUT("\n", 1);
    }
}

void LISTFIELD(SMALLINT VALUE) {
    if (USED > sizeof OUT - WIDEST) [[unlikely]] {
        OVERRUN();
        return;
    }
    USED = static_cast<std::size_t>(FIELDAT(OUT + USED, VALUE) - OUT);
}

void LISTEND() {
    if (USED == sizeof OUT) [[unlikely]] {
        OVERRUN();
        return;
    }
    OUT[USED++] = '\n';
}

void LISTROWS(const SMALLINT* VALUES, int ROWS) {
    constexpr int ROWFIELDS = 10;
    constexpr std::size_t ROWWIDEST = ROWFIELDS * WIDEST + 1;
    if (ROWS <= 0) {
        return;
    }
    if (static_cast<std::size_t>(ROWS) > (sizeof OUT - USED) / ROWWIDEST) [[unlikely]] {
        // More than the room is sure to hold at the widest: field by field, each checked.
        for (int K = 0; K < ROWS * ROWFIELDS; ++K) {
            LISTFIELD(VALUES[K]);
            if (K % ROWFIELDS == ROWFIELDS - 1) {
                LISTEND();
            }
        }
        return;
    }
    char* AT = OUT + USED;
    for (const SMALLINT* const END = VALUES + static_cast<std::ptrdiff_t>(ROWS) * ROWFIELDS;
         VALUES != END; VALUES += ROWFIELDS) {
        bool READY = true;  // every field of the row is in the table
        for (int K = 0; K < ROWFIELDS; ++K) {
            READY = READY && VALUES[K] >= 0 && VALUES[K] < LISTED;
        }
        if (READY) [[likely]] {
            // Two fields a store, each put into place in a block of two.
            for (int K = 0; K < ROWFIELDS; K += 2) {
                char TWO[2 * LISTWIDTH];
                std::memcpy(TWO, LISTFIELDS[static_cast<std::size_t>(VALUES[K])].data(), LISTWIDTH);
                std::memcpy(TWO + LISTWIDTH,
                            LISTFIELDS[static_cast<std::size_t>(VALUES[K + 1])].data(), LISTWIDTH);
                std::memcpy(AT, TWO, sizeof TWO);
                AT += sizeof TWO;
            }
        } else {
            for (int K = 0; K < ROWFIELDS; ++K) {
                AT = FIELDAT(AT, VALUES[K]);
            }
        }
        *AT++ = '\n';
    }
    USED = static_cast<std::size_t>(AT - OUT);
}

void WRITEINT(long long VALUE, int WIDTH) {
    // A field of width 4 holding 0..999, as the listing's, is a ready one from the table, stored
    // straight into the buffer.
    if (WIDTH == LISTWIDTH && VALUE >= 0 && VALUE < LISTED && USED + LISTWIDTH <= FULL) {
        std::memcpy(OUT + USED, LISTFIELDS[static_cast<std::size_t>(VALUE)].data(), LISTWIDTH);
        USED += LISTWIDTH;
        return;
    }
    // Any other field that surely fits is written straight into the buffer: the blanks before it,
    // then the sign and the digits.
    constexpr int LONGEST = 20;  // the sign and the 19 digits of the widest long long
    if (WIDTH <= LONGEST && USED <= FULL - 2 * static_cast<std::size_t>(LONGEST)) {
        char* AT = OUT + USED;
        for (int BLANKS = WIDTH - SIGNEDLENGTH(VALUE); BLANKS > 0; --BLANKS) {
            *AT++ = ' ';
        }
        USED = static_cast<std::size_t>(DIGITSINTO(AT, VALUE) - OUT);
        return;
    }
    WRITEFIELD(VALUE, WIDTH);
}

char* OUTPUTROOM(std::size_t SIZE) {
    if (USED > FULL - std::min(SIZE, FULL)) {
        FLUSH();
    }
    return OUT + USED;
}

void OUTPUTKEPT(const char* END) {
    USED = static_cast<std::size_t>(END - OUT);
}

long long ROUNDED(REAL VALUE) {
    // Rounded half away from zero. Below 2^52 the part after the point is taken exactly as the
    // difference from the whole part; from there on every REAL is whole. Only values outside the
    // range of long long are held at its ends.
    constexpr REAL LIMIT = 9223372036854775807.0;  // 2^63, the first value beyond long long
    long long WHOLE = 0;
    if (VALUE >= LIMIT) {
        WHOLE = std::numeric_limits<long long>::max();
    } else if (VALUE < -LIMIT) {
        WHOLE = std::numeric_limits<long long>::min();
    } else if (!std::isnan(VALUE)) {
        WHOLE = static_cast<long long>(VALUE);  // cut towards zero
        const REAL PART = VALUE - static_cast<REAL>(WHOLE);
        WHOLE += PART >= 0.5 ? 1 : PART <= -0.5 ? -1 : 0;
    }
    return WHOLE;
}

void WRITEREAL(REAL VALUE, int WIDTH) {
    WRITEINT(ROUNDED(VALUE), WIDTH);
}

void WRITEFIXED(unsigned long long THOUSANDTHS, int WIDTH) {
    const char FRACTION[4] = {'.', static_cast<char>('0' + THOUSANDTHS / 100 % 10),
                              static_cast<char>('0' + THOUSANDTHS / 10 % 10),
                              static_cast<char>('0' + THOUSANDTHS % 10)};
    WRITEINT(static_cast<long long>(THOUSANDTHS / 1000), WIDTH - 4);
    PUT(FRACTION, sizeof FRACTION);
}

}  // namespace sortlab
