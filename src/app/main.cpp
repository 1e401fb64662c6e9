// Entry of sortlab. The program takes no arguments and reads no environment or files.
#include <csignal>
#include <iostream>

#include "app/mainloop.h"

int main() {
    // The standard streams get buffers of their own instead of the C library's, so the console can
    // tell input that is already waiting from a read that would block.
    std::ios::sync_with_stdio(false);
#ifdef SIGPIPE
    // A reader that has gone is a failed write like any other: reported on standard error with a
    // failing status, rather than a silent death by signal.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    return sortlab::START();
}
