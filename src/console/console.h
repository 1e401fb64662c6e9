// The console operations that every screen uses: plain text with ANSI escapes on standard output,
// whole numbers typed on lines of standard input, and the fixed formats of numbers on screen.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "types.h"

namespace sortlab {

// What READANSWER found on the input.
enum class Read {
    NUMBER,  // a whole number in the 16-bit range
    NONE,    // a group of characters that is no such number; the answer names no choice
    END,     // end of input, a failed read, or output that can no longer be written: it is over
};

// The console's ways to the standard descriptors. Results are as the platform's: bytes moved, 0 at
// the end of input, or a negated errno value; a wait gives 0 once FD is ready, or a negated errno.
// A way left empty is the platform's own; a test gives scripted ones.
struct WAYS {
    long long (*READ)(char* BUFFER, std::size_t SIZE) = nullptr;               // standard input
    long long (*WRITE)(int FD, const char* TEXT, std::size_t SIZE) = nullptr;  // FD 1 or 2
    int (*AWAIT)(int FD) = nullptr;  // after EAGAIN, until FD is ready again
};

// Where bytes come from: READ fills BUFFER with up to SIZE bytes from FROM and gives how many, 0 at
// the end of the input, or a negated errno value.
struct BYTESOURCE {
    long long (*READ)(void* FROM, char* BUFFER, std::size_t SIZE) = nullptr;
    void* FROM = nullptr;
};

// The one reader of bytes, for the console's standard input and for every values file: BUFFER (of
// SIZE bytes) filled from SOURCE as it is taken. Once the end is seen the source is never asked
// again, so that one Ctrl-D at the start of a line ends what is typed on a terminal; a failed
// read is kept as its errno and ends the input too.
struct BYTEREADER {
    BYTESOURCE SOURCE;
    char* BUFFER = nullptr;
    std::size_t SIZE = 0;
    std::size_t TAKEN = 0;   // bytes of BUFFER already taken
    std::size_t FILLED = 0;  // bytes of BUFFER that the last read brought
    bool ENDED = false;      // the end or a failure has been seen: the source is never read again
    int FAILURE = 0;         // errno of a failed read; 0 while all is well
};
bool REFILLBYTES(BYTEREADER& FROM);  // the next block into the buffer; false at the end
// The next byte, or -1 at the end of the input or after a failure (which FAILURE tells).
inline int NEXTBYTE(BYTEREADER& FROM) {
    if (FROM.TAKEN == FROM.FILLED && !REFILLBYTES(FROM)) {
        return -1;
    }
    return static_cast<unsigned char>(FROM.BUFFER[FROM.TAKEN++]);
}
// Standard input through the console's ways, waited for when it is non-blocking: the source of the
// console's own answers, and of a values file read from standard input.
BYTESOURCE STANDARDINPUT();

// Starts a session of the program NAME, which opens each line on standard error: nothing pending,
// no failure seen, the descriptors reached through WAYSGIVEN.
void OPENCONSOLE(std::string_view NAME, const WAYS& WAYSGIVEN = {});
int CLOSECONSOLE();                     // writes what is pending, reports any failure; status
int OUTPUTFAILURE();                    // errno of the first failed write of standard output, or 0
void CLRSCR();                          // blanks the window, cursor to the top-left corner
void WRITETEXT(std::string_view TEXT);  // the characters at the cursor, no line end
void WRITELINE(std::string_view TEXT);  // the characters, then the line end
void ENDLINE();                         // cursor to the start of the next line
void WRITEPADDED(std::string_view TEXT, std::size_t WIDTH);  // TEXT, then blanks up to WIDTH
void WRITEINT(long long VALUE, int WIDTH);  // decimal, right-aligned in WIDTH; never cut
// A field of a listing: VALUE right-aligned in 4 characters, like WRITEINT(VALUE, 4), and the
// listing's line end, like ENDLINE(). Neither writes to standard output, so that a listing's loop
// makes no call: the buffer keeps room for one listing of 200 entries, and the next other output
// writes it. Listing more before other output is a failed output, reported as such.
void LISTFIELD(SMALLINT VALUE);
void LISTEND();
// ROWS rows of a listing, ten fields each from VALUES on, each row ended: the same bytes as
// LISTFIELD ten times and LISTEND for each row, with the room checked once for all the rows.
void LISTROWS(const SMALLINT* VALUES, int ROWS);

// VALUE right-aligned in WIDTH characters, as WRITEINT writes it, into the WIDTH characters from
// AT, which hold blanks: for a text made at compile time, or a template filled in. False where
// VALUE takes more than WIDTH characters; the field then holds some of its digits.
constexpr bool FIELDINTO(char* AT, long long VALUE, int WIDTH) {
    // The magnitude in unsigned arithmetic, where the most negative value has one too.
    unsigned long long MAGNITUDE = VALUE < 0 ? 0ULL - static_cast<unsigned long long>(VALUE)
                                             : static_cast<unsigned long long>(VALUE);
    int LAST = WIDTH;
    do {
        if (LAST == 0) {
            return false;
        }
        AT[--LAST] = static_cast<char>('0' + MAGNITUDE % 10);
        MAGNITUDE /= 10;
    } while (MAGNITUDE != 0);
    if (VALUE < 0) {
        if (LAST == 0) {
            return false;
        }
        AT[--LAST] = '-';
    }
    return true;
}
long long ROUNDED(REAL VALUE);  // the whole number that WRITEREAL writes for VALUE
// The digits of VALUE, after a '-' where it is negative, as WRITEINT(VALUE, 0) writes them, from AT
// on (at most 20 characters): for a line built whole before it is written. The end of them.
// SIGNEDLENGTH is how many characters they are.
char* DIGITSINTO(char* AT, long long VALUE);
int SIGNEDLENGTH(long long VALUE);
// Room for SIZE bytes (at most a few KiB) of output written in place, for a line built whole:
// OUTPUTROOM gives where they go, what is pending written first where they would not fit, and
// OUTPUTKEPT(END) keeps what was written there up to END.
char* OUTPUTROOM(std::size_t SIZE);
void OUTPUTKEPT(const char* END);
void WRITEREAL(REAL VALUE, int WIDTH);  // rounded, no fractional digits, right-aligned in WIDTH
void WRITEFIXED(unsigned long long THOUSANDTHS, int WIDTH);  // with three decimals, in WIDTH
Read READANSWER(SMALLINT& ANSWER);  // one whole number, then the rest of its line is dropped
bool WAITENTER();                   // one line dropped; false when the session is over
void FLUSH();                       // writes what is pending to standard output
bool WRITEFAILED();  // whether a write to standard output has failed: nothing more goes out

// A menu: clears the screen, prints TEXT, its lines each ended, and reads the answer. The program's
// menus are each one text (MENUTEXT below).
Read MENU(std::string_view TEXT, SMALLINT& ANSWER);
inline constexpr std::string_view RULE = "-----------------------";  // above and below every menu
// The lines of a menu of choices: the rule, the LINE of each of the ROWS, the rule.
template <const auto& ROWS>
inline constexpr auto MENULINES = [] {
    std::array<std::string_view, std::size(ROWS) + 2> LINES{};
    LINES.front() = LINES.back() = RULE;
    std::size_t K = 1;
    for (const auto& ROW : ROWS) {
        LINES[K++] = ROW.LINE;
    }
    return LINES;
}();
// The LINES joined into one text, each ended, so that a menu goes out in one piece.
template <const auto& LINES>
inline constexpr auto JOINED = [] {
    constexpr std::size_t SIZE = [] {
        std::size_t TOTAL = 0;
        for (const std::string_view LINE : LINES) {
            TOTAL += LINE.size() + 1;
        }
        return TOTAL;
    }();
    std::array<char, SIZE> TEXT{};
    std::size_t AT = 0;
    for (const std::string_view LINE : LINES) {
        for (const char CH : LINE) {
            TEXT[AT++] = CH;
        }
        TEXT[AT++] = '\n';
    }
    return TEXT;
}();
template <const auto& LINES>
inline constexpr std::string_view MENUTEXT{JOINED<LINES>.data(), JOINED<LINES>.size()};

// "PROGRAM: WHAT", or "PROGRAM: WHAT: REASON", as one line on standard error.
void COMPLAIN(std::string_view WHAT, std::string_view REASON = {});
void WRITEERROR(std::string_view TEXT);  // TEXT on standard error at once, unbuffered

}  // namespace sortlab
