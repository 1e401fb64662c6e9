// The platform's own calls for the standard descriptors and the system's clock: the only place
// where the program meets POSIX or Windows. Errors come back as errno values.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sortlab {

void PLATFORMSTART();    // at start-up: failed writes reported, not signalled; raw bytes; escapes
void PLATFORMEND();      // at exit: the console as it was found
bool PLATFORMESCAPES();  // whether standard output takes ANSI escapes (all but an old console)
void PLATFORMCLEAR();    // clears a console that takes no escapes through the console's own calls
long long PLATFORMREAD(char* BUFFER, std::size_t SIZE);  // from standard input: bytes, 0, -errno
long long PLATFORMWRITE(int FD, const char* TEXT, std::size_t SIZE);  // bytes written, or -errno
int PLATFORMAWAIT(int FD);      // waits until FD (0, 1 or 2) is ready after EAGAIN: 0, -errno
bool PLATFORMTERMINAL(int FD);  // whether FD is a terminal or a console window
int PLATFORMCOLUMNS(int FD);    // the width of the terminal or console on FD, or 0 when unknown
std::uint32_t UPTIME();         // milliseconds since the system started, truncated to 32 bits

// Keys one by one for sortlab-trace's player: the terminal or console on standard input without
// line editing or echo, and given back exactly as it was found on every way out, a signal's
// included. LEAVE (text that lives as long as the program) is written to standard output when a
// signal takes the terminal back, so that the screen is left in order. False when standard input
// is no terminal: there is nothing to change then.
bool PLATFORMRAWKEYS(const char* LEAVE);
void PLATFORMPLAINKEYS();  // the terminal's own mode back, the signals' actions as they were
bool PLATFORMRESUMED();    // once after a stop (SIGCONT): raw mode is back, redraw the screen
int PLATFORMKEYREADY(int MILLISECONDS);  // 1 when input waits (or its end), 0 when the time is up

}  // namespace sortlab
