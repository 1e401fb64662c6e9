// The console operations that every screen uses: plain text with ANSI escapes on standard output,
// whole numbers typed on lines of standard input, and the fixed formats of numbers on screen.
#pragma once

#include <initializer_list>
#include <string_view>

#include "array/state.h"

namespace sortlab {

// What READANSWER found on the input.
enum class Read {
    NUMBER,  // a whole number in the 16-bit range
    NONE,    // a group of characters that is no such number; the answer names no choice
    END,     // end of input, or output that can no longer be written: the session is over
};

void OPENCONSOLE();                     // starts a session: nothing pending, no failure seen
int CLOSECONSOLE();                     // writes what is pending; the exit status of the session
void CLRSCR();                          // blanks the window, cursor to the top-left corner
void WRITETEXT(std::string_view TEXT);  // the characters at the cursor, no line end
void WRITELINE(std::string_view TEXT);  // the characters, then the line end
void ENDLINE();                         // cursor to the start of the next line
void WRITEINT(long VALUE, int WIDTH);   // decimal, right-aligned in WIDTH; never cut
void WRITEREAL(REAL VALUE, int WIDTH);  // rounded, no fractional digits, right-aligned in WIDTH
Read READANSWER(SMALLINT& ANSWER);      // one whole number, then the rest of its line is dropped
bool WAITENTER();                       // one line dropped; false when the session is over
void FLUSH();                           // writes what is pending to standard output

// A menu: clears the screen, prints LINES, each ended, and reads the answer.
Read MENU(std::initializer_list<std::string_view> LINES, SMALLINT& ANSWER);
inline constexpr std::string_view RULE = "-----------------------";  // above and below every menu

}  // namespace sortlab
