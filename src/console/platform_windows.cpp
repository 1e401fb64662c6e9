// The platform's calls for the standard descriptors and the clock on Windows: the console's own
// calls beside the C runtime's descriptors, giving plain bytes and errno values as POSIX does.
// CMake builds this file for Windows alone; elsewhere, tools that read every source file (the
// native clang-tidy) find it empty.
#ifdef _WIN32

#include "console/platform.h"

#include <cerrno>
#include <cstring>

#include <windows.h>

namespace sortlab {

namespace {

// Older consoles fail a read or a write larger than their shared buffer; pieces of this size
// fit every one of them.
constexpr DWORD CONSOLEPIECE = 16384;

DWORD SAVEDMODE[2] = {};   // the output modes of the console on 1 and 2 at start-up
bool MODECHANGED[2] = {};  // whether each has to be put back at exit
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

// The most that one call may move on H: a console takes pieces, anything else 64 KiB.
DWORD PIECE(HANDLE H, std::size_t SIZE) {
    const DWORD MOST = ISCONSOLE(H) ? CONSOLEPIECE : 65536;
    return SIZE > MOST ? MOST : static_cast<DWORD>(SIZE);
}

// Puts the consoles' modes back as they were found.
void RESTOREMODES() {
    for (int K = 0; K < 2; ++K) {
        if (MODECHANGED[K]) {
            SetConsoleMode(HANDLEOF(K + 1), SAVEDMODE[K]);
        }
    }
}

// Ctrl-C, Ctrl-Break and the closing of the window end the program without its exit path: the
// modes are put back here first. Returning FALSE lets the default handler end the program.
BOOL WINAPI ONCONTROL(DWORD /*EVENT*/) {
    RESTOREMODES();
    return FALSE;
}

}  // namespace

void PLATFORMSTART() {
    // A console shows ANSI escapes once virtual-terminal processing is on; the other mode bits
    // stay as the user had them. Standard error gets it too, for the progress of a long run,
    // which is drawn there even when standard output is redirected.
    for (int K = 0; K < 2; ++K) {
        const HANDLE SCREEN = HANDLEOF(K + 1);
        DWORD MODE = 0;
        if (GetConsoleMode(SCREEN, &MODE) == 0 ||
            (MODE & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) {
            continue;
        }
        if (SetConsoleMode(SCREEN, MODE | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) {
            SAVEDMODE[K] = MODE;
            MODECHANGED[K] = true;
        } else if (K == 0) {
            ESCAPES = false;
        }
    }
    SetConsoleCtrlHandler(ONCONTROL, TRUE);
}

void PLATFORMEND() {
    RESTOREMODES();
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
    DWORD GOT = 0;
    if (ReadFile(KEYBOARD, BUFFER, PIECE(KEYBOARD, SIZE), &GOT, nullptr) == 0) {
        const DWORD CODE = GetLastError();
        // A pipe whose writer has closed is the end of the input, not a fault; a pipe in
        // non-blocking mode with nothing in it yet is to be tried again.
        if (CODE == ERROR_NO_DATA) {
            return -EAGAIN;
        }
        return CODE == ERROR_BROKEN_PIPE || CODE == ERROR_HANDLE_EOF ? 0 : -ERRNOOF(CODE);
    }
    // At a console a read brings one typed line; Ctrl-Z at its start ends the input.
    if (GOT > 0 && BUFFER[0] == '\x1a' && ISCONSOLE(KEYBOARD)) {
        return 0;
    }
    return GOT;
}

long long PLATFORMWRITE(int FD, const char* TEXT, std::size_t SIZE) {
    const HANDLE TO = HANDLEOF(FD);
    DWORD PUT = 0;
    if (WriteFile(TO, TEXT, PIECE(TO, SIZE), &PUT, nullptr) == 0) {
        return -ERRNOOF(GetLastError());
    }
    return PUT > 0 ? static_cast<long long>(PUT) : -EIO;
}

bool PLATFORMTERMINAL(int FD) {
    return ISCONSOLE(HANDLEOF(FD));
}

int PLATFORMCOLUMNS(int FD) {
    CONSOLE_SCREEN_BUFFER_INFO INFO;
    if (GetConsoleScreenBufferInfo(HANDLEOF(FD), &INFO) == 0) {
        return 0;
    }
    return INFO.srWindow.Right - INFO.srWindow.Left + 1;
}

int PLATFORMAWAIT(int /*FD*/) {
    Sleep(1);  // Windows handles are not non-blocking; this is never reached there
    return 0;
}

std::uint32_t UPTIME() {
    return GetTickCount();
}

// The player's keys on Windows: the console's input mode without line input and echo, with
// virtual-terminal input so that the arrow keys come as escapes, put back on every way out. Its
// own handler of Ctrl-C and Ctrl-Break goes before the one above, which the system calls next.
namespace {

DWORD SAVEDINPUT = 0;
bool INPUTCHANGED = false;
const char* LEAVETEXT = "";

BOOL WINAPI ONKEYSCONTROL(DWORD /*EVENT*/) {
    if (INPUTCHANGED) {
        SetConsoleMode(HANDLEOF(0), SAVEDINPUT);
        INPUTCHANGED = false;
        DWORD PUT = 0;
        WriteFile(HANDLEOF(1), LEAVETEXT, static_cast<DWORD>(strlen(LEAVETEXT)), &PUT, nullptr);
    }
    return FALSE;
}

}  // namespace

bool PLATFORMRAWKEYS(const char* LEAVE) {
    const HANDLE KEYBOARD = HANDLEOF(0);
    if (GetConsoleMode(KEYBOARD, &SAVEDINPUT) == 0) {
        return false;
    }
    LEAVETEXT = LEAVE;
    const DWORD RAW = (SAVEDINPUT & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT)) |
                      ENABLE_PROCESSED_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT;
    SetConsoleCtrlHandler(ONKEYSCONTROL, TRUE);
    INPUTCHANGED =
        SetConsoleMode(KEYBOARD, RAW) != 0 ||
        SetConsoleMode(KEYBOARD, RAW & ~static_cast<DWORD>(ENABLE_VIRTUAL_TERMINAL_INPUT)) != 0;
    return INPUTCHANGED;
}

void PLATFORMPLAINKEYS() {
    if (INPUTCHANGED) {
        SetConsoleMode(HANDLEOF(0), SAVEDINPUT);
        INPUTCHANGED = false;
    }
    SetConsoleCtrlHandler(ONKEYSCONTROL, FALSE);
}

long long PLATFORMKEYS(char* BUFFER, std::size_t SIZE, int MILLISECONDS) {
    // A console program is never stopped and continued; a pipe or a file is read as it comes, the
    // read itself waiting or finding the end.
    const HANDLE KEYBOARD = HANDLEOF(0);
    if (MILLISECONDS >= 0 && ISCONSOLE(KEYBOARD) &&
        WaitForSingleObject(KEYBOARD, static_cast<DWORD>(MILLISECONDS)) != WAIT_OBJECT_0) {
        return -ETIMEDOUT;
    }
    return PLATFORMREAD(BUFFER, SIZE);
}

int PLATFORMROWS(int FD) {
    CONSOLE_SCREEN_BUFFER_INFO INFO;
    if (GetConsoleScreenBufferInfo(HANDLEOF(FD), &INFO) == 0) {
        return 0;
    }
    return INFO.srWindow.Bottom - INFO.srWindow.Top + 1;
}

}  // namespace sortlab

#endif  // _WIN32
