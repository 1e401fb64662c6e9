// The platform's own calls for the standard descriptors and the clock, on POSIX and on Windows.
// Everything above this file sees plain byte streams and errno values, the same on every system.
#include "console/platform.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#else
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>
#endif

namespace sortlab {

#ifdef _WIN32

namespace {

DWORD SAVEDMODE = 0;       // the console's output mode found at start-up
bool MODECHANGED = false;  // whether it has to be put back at exit
bool ESCAPES = true;       // false on a console that refused virtual-terminal processing

HANDLE HANDLEOF(int FD) {
    return GetStdHandle(FD == 0   ? STD_INPUT_HANDLE
                        : FD == 1 ? STD_OUTPUT_HANDLE
                                  : STD_ERROR_HANDLE);
}

bool ISCONSOLE(HANDLE H) {
    DWORD MODE = 0;
    return GetConsoleMode(H, &MODE) != 0;
}

// The errno value nearest to a Windows error, so that the message reads as on POSIX.
int ERRNOOF(DWORD CODE) {
    switch (CODE) {
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:             // the pipe is being closed by its reader
        case ERROR_PIPE_NOT_CONNECTED:  // the reader has gone
            return EPIPE;
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_DISK_FULL:
            return ENOSPC;
        case ERROR_INVALID_HANDLE:
            return EBADF;
        case ERROR_ACCESS_DENIED:
            return EACCES;
        default:
            return EIO;
    }
}

}  // namespace

void PLATFORMSTART() {
    // The console shows ANSI escapes once virtual-terminal processing is on; the other mode bits
    // stay as the user had them.
    const HANDLE SCREEN = HANDLEOF(1);
    DWORD MODE = 0;
    if (GetConsoleMode(SCREEN, &MODE) != 0 && (MODE & ENABLE_VIRTUAL_TERMINAL_PROCESSING) == 0) {
        if (SetConsoleMode(SCREEN, MODE | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) {
            SAVEDMODE = MODE;
            MODECHANGED = true;
        } else {
            ESCAPES = false;
        }
    }
}

void PLATFORMEND() {
    if (MODECHANGED) {
        SetConsoleMode(HANDLEOF(1), SAVEDMODE);
    }
}

bool PLATFORMESCAPES() {
    return ESCAPES;  // pipes and files take the escapes as bytes, like everywhere else
}

void PLATFORMCLEAR() {
    // Blanks over the whole buffer and the cursor to the top-left corner.
    const HANDLE SCREEN = HANDLEOF(1);
    CONSOLE_SCREEN_BUFFER_INFO INFO;
    if (GetConsoleScreenBufferInfo(SCREEN, &INFO) == 0) {
        return;
    }
    const COORD HOME = {0, 0};
    const DWORD CELLS = static_cast<DWORD>(INFO.dwSize.X) * static_cast<DWORD>(INFO.dwSize.Y);
    DWORD DONE = 0;
    FillConsoleOutputCharacterA(SCREEN, ' ', CELLS, HOME, &DONE);
    FillConsoleOutputAttribute(SCREEN, INFO.wAttributes, CELLS, HOME, &DONE);
    SetConsoleCursorPosition(SCREEN, HOME);
}

long long PLATFORMREAD(char* BUFFER, std::size_t SIZE) {
    const HANDLE KEYBOARD = HANDLEOF(0);
    const DWORD WANTED = SIZE > 65536 ? 65536 : static_cast<DWORD>(SIZE);
    DWORD GOT = 0;
    if (ReadFile(KEYBOARD, BUFFER, WANTED, &GOT, nullptr) == 0) {
        const DWORD CODE = GetLastError();
        // A pipe whose writer has closed is the end of the input, not a fault.
        return CODE == ERROR_BROKEN_PIPE || CODE == ERROR_HANDLE_EOF ? 0 : -ERRNOOF(CODE);
    }
    // At a console a read brings one typed line; Ctrl-Z at its start ends the input.
    if (GOT > 0 && BUFFER[0] == '\x1a' && ISCONSOLE(KEYBOARD)) {
        return 0;
    }
    return GOT;
}

long long PLATFORMWRITE(int FD, const char* TEXT, std::size_t SIZE) {
    const DWORD WANTED = SIZE > 65536 ? 65536 : static_cast<DWORD>(SIZE);
    DWORD PUT = 0;
    if (WriteFile(HANDLEOF(FD), TEXT, WANTED, &PUT, nullptr) == 0) {
        return -ERRNOOF(GetLastError());
    }
    return PUT > 0 ? static_cast<long long>(PUT) : -EIO;
}

bool PLATFORMTERMINAL(int FD) {
    return ISCONSOLE(HANDLEOF(FD));
}

void PLATFORMAWAIT(int /*FD*/) {
    Sleep(1);  // Windows handles are not non-blocking; this is never reached there
}

std::uint32_t UPTIME() {
    return GetTickCount();
}

#else

void PLATFORMSTART() {
    // A reader that has gone, or a file grown past its size limit, is a failed write like any
    // other: reported on standard error with a failing status, rather than a silent death.
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
}

void PLATFORMEND() {}

bool PLATFORMESCAPES() {
    return true;  // terminals here take the escapes, and pipes and files keep them as bytes
}

void PLATFORMCLEAR() {}

long long PLATFORMREAD(char* BUFFER, std::size_t SIZE) {
    const ssize_t GOT = read(0, BUFFER, SIZE);
    if (GOT < 0) {
        return errno == EWOULDBLOCK ? -EAGAIN : -errno;
    }
    return GOT;
}

long long PLATFORMWRITE(int FD, const char* TEXT, std::size_t SIZE) {
    const ssize_t PUT = write(FD, TEXT, SIZE);
    if (PUT < 0) {
        return errno == EWOULDBLOCK ? -EAGAIN : -errno;
    }
    return PUT > 0 ? static_cast<long long>(PUT) : -EIO;
}

bool PLATFORMTERMINAL(int FD) {
    return isatty(FD) == 1;
}

void PLATFORMAWAIT(int FD) {
    pollfd READY{FD, static_cast<short>(FD == 0 ? POLLIN : POLLOUT), 0};
    poll(&READY, 1, -1);  // an error or a hang-up also ends the wait; the next call reports it
}

std::uint32_t UPTIME() {
    timespec NOW{};
    clock_gettime(CLOCK_MONOTONIC, &NOW);
    const auto SECONDS = static_cast<std::uint64_t>(NOW.tv_sec);
    const auto NANOSECONDS = static_cast<std::uint64_t>(NOW.tv_nsec);
    return static_cast<std::uint32_t>(SECONDS * 1000 + NANOSECONDS / 1000000);
}

#endif

}  // namespace sortlab
