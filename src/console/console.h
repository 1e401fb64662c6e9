// The console operations that every screen uses: plain text with ANSI escapes on standard output,
// whole numbers typed on lines of standard input, and the fixed formats of numbers on screen.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "console/platform.h"
#include "types.h"

namespace sortlab {

// What READANSWER found on the input.
enum class Read {
    NUMBER,  // a whole number in the 16-bit range
    NONE,    // a group of characters that is no such number; the answer names no choice
    END,     // end of input, a failed read, or output that can no longer be written: it is over
};

void OPENCONSOLE();                         // starts a session: nothing pending, no failure seen
int CLOSECONSOLE();                         // writes what is pending, reports any failure; status
void CLRSCR();                              // blanks the window, cursor to the top-left corner
void WRITETEXT(std::string_view TEXT);      // the characters at the cursor, no line end
void WRITELINE(std::string_view TEXT);      // the characters, then the line end
void ENDLINE();                             // cursor to the start of the next line
void WRITEINT(long long VALUE, int WIDTH);  // decimal, right-aligned in WIDTH; never cut
void WRITEREAL(REAL VALUE, int WIDTH);      // rounded, no fractional digits, right-aligned in WIDTH
void WRITEFIXED(unsigned long long THOUSANDTHS, int WIDTH);  // with three decimals, in WIDTH
Read READANSWER(SMALLINT& ANSWER);  // one whole number, then the rest of its line is dropped
bool WAITENTER();                   // one line dropped; false when the session is over
void FLUSH();                       // writes what is pending to standard output

// A menu: clears the screen, prints LINES, each ended, and reads the answer.
Read MENU(std::initializer_list<std::string_view> LINES, SMALLINT& ANSWER);
inline constexpr std::string_view RULE = "-----------------------";  // above and below every menu

inline std::string_view PROGRAM = "sortlab";  // the name that opens each line on standard error
// "PROGRAM: WHAT", or "PROGRAM: WHAT: REASON", as one line on standard error.
void COMPLAIN(std::string_view WHAT, std::string_view REASON = {});
void WRITEERROR(std::string_view TEXT);  // TEXT on standard error at once, unbuffered

// The console's ways to the descriptors: they lead to the platform's own calls, and a test points
// them at a scripted source and sink. Results are as the platform's: bytes moved, 0 at the end of
// input, or a negated errno value.
inline long long (*READIN)(char* BUFFER, std::size_t SIZE) = PLATFORMREAD;
inline long long (*WRITEOUT)(int FD, const char* TEXT, std::size_t SIZE) = PLATFORMWRITE;
inline void (*AWAIT)(int FD) = PLATFORMAWAIT;  // after EAGAIN, until FD is ready again

}  // namespace sortlab
