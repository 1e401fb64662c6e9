// The platform's calls for the standard descriptors and the clock, the only place the program meets
// the system: one body each in platform_posix/_windows/_web.cpp, chosen by CMake; errors as errno.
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
// The keys waiting on standard input, waited for at most MILLISECONDS (-1: until they come): the
// bytes read, 0 at the end of the input, -ETIMEDOUT when the time is up, -EINTR when the screen is
// to be drawn whole again (the terminal has another size, or the program was continued after a
// stop; raw mode is back then), or another negated errno. A stop asked for with the terminal's
// suspend key is made here, between two reads, where the job control of the shell allows one.
long long PLATFORMKEYS(char* BUFFER, std::size_t SIZE, int MILLISECONDS);
int PLATFORMROWS(int FD);  // the height of the terminal or console on FD, or 0 when unknown

}  // namespace sortlab
