// The platform's own calls for the standard descriptors and the clock, on POSIX, on Windows and in
// the browser (WebAssembly, which also runs under Node.js).
// Everything above this file sees plain byte streams and errno values, the same on every system.
#include "console/platform.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#elif defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The JavaScript half, web/descriptors.js, linked in front of the program: the process's own
// descriptors under Node.js, the page in the browser. Results are bytes, or a negative kind.
EM_JS(int, WEBREAD, (char* BUFFER, int SIZE), { return SORTLABIO.read(BUFFER, SIZE); });
EM_JS(int, WEBWRITE, (int FD, const char* TEXT, int SIZE),
      { return SORTLABIO.write(FD, TEXT, SIZE); });
EM_JS(int, WEBAWAIT, (int FD), { return SORTLABIO.await(FD); });
EM_JS(int, WEBTERMINAL, (int FD), { return SORTLABIO.terminal(FD); });
EM_JS(int, WEBCOLUMNS, (int FD), { return SORTLABIO.columns(FD); });
EM_JS(unsigned, WEBUPTIME, (), { return SORTLABIO.uptime(); });
// Raw keys on (1) or off (0): the page then hands each key as it is typed, without echo.
EM_JS(void, WEBKEYS, (int RAW), { SORTLABIO.keys(RAW); });
// Whether a key comes within MILLISECONDS: 1 as soon as one does, 0 when the time is up.
EM_JS(int, WEBKEYREADY, (int MILLISECONDS), { return SORTLABIO.ready(MILLISECONDS); });
#else
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>
#endif

namespace sortlab {

#ifdef _WIN32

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

#elif defined(__EMSCRIPTEN__)

namespace {

// The errno value of each failure that the JavaScript half tells, in its order: -1, -2, ...
constexpr int FAILURES[] = {EAGAIN, EPIPE, EBADF, ENOSPC, EIO, EINTR};

long long RESULT(int GOT) {
    if (GOT >= 0) {
        return GOT;
    }
    const auto KIND = static_cast<std::size_t>(-static_cast<long long>(GOT));
    return -(KIND <= std::size(FAILURES) ? FAILURES[KIND - 1] : EIO);
}

// Pieces of at most 1 GiB, so that every size is an int on the JavaScript side.
int PIECE(std::size_t SIZE) {
    return static_cast<int>(std::min<std::size_t>(SIZE, std::size_t{1} << 30));
}

}  // namespace

void PLATFORMSTART() {}

void PLATFORMEND() {}

bool PLATFORMESCAPES() {
    return true;  // the page's terminal takes the escapes, and pipes and files keep them as bytes
}

void PLATFORMCLEAR() {}

long long PLATFORMREAD(char* BUFFER, std::size_t SIZE) {
    return RESULT(WEBREAD(BUFFER, PIECE(SIZE)));
}

long long PLATFORMWRITE(int FD, const char* TEXT, std::size_t SIZE) {
    const long long PUT = RESULT(WEBWRITE(FD, TEXT, PIECE(SIZE)));
    return PUT != 0 ? PUT : -EIO;
}

bool PLATFORMTERMINAL(int FD) {
    return WEBTERMINAL(FD) != 0;
}

int PLATFORMCOLUMNS(int FD) {
    return WEBCOLUMNS(FD);
}

int PLATFORMAWAIT(int FD) {
    return static_cast<int>(RESULT(WEBAWAIT(FD)));
}

std::uint32_t UPTIME() {
    return WEBUPTIME();  // the page's clock (the wall clock, or a seed); under Node.js the system's
}

// The player's keys in the browser: the page hands each key as it is typed, without echo, while
// raw keys are on. The page has no signals, and a read waits for a key by itself.
bool PLATFORMRAWKEYS(const char* /*LEAVE*/) {
    WEBKEYS(1);
    return true;
}

void PLATFORMPLAINKEYS() {
    WEBKEYS(0);
}

// The page answers whether a key comes in time on one of its animation frames, so that autoplay
// keeps to the page's pace; under Node.js the read itself waits, as for a pipe. The page hands a
// key's sequence whole.
long long PLATFORMKEYS(char* BUFFER, std::size_t SIZE, int MILLISECONDS) {
    if (MILLISECONDS >= 0 && WEBKEYREADY(MILLISECONDS) == 0) {
        return -ETIMEDOUT;
    }
    return PLATFORMREAD(BUFFER, SIZE);
}

int PLATFORMROWS(int /*FD*/) {
    return 0;  // the page's terminal takes the player's own size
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

int PLATFORMCOLUMNS(int FD) {
    winsize SIZE{};
    return ioctl(FD, TIOCGWINSZ, &SIZE) == 0 ? SIZE.ws_col : 0;
}

int PLATFORMAWAIT(int FD) {
    pollfd READY{FD, static_cast<short>(FD == 0 ? POLLIN : POLLOUT), 0};
    // An error or a hang-up on FD also ends the wait, and the next read or write reports it; a
    // failure of poll itself is the failure of FD, which could otherwise be tried for ever.
    while (poll(&READY, 1, -1) < 0) {
        if (errno != EINTR) {
            return -errno;
        }
    }
    return 0;
}

std::uint32_t UPTIME() {
    timespec NOW{};
    clock_gettime(CLOCK_MONOTONIC, &NOW);
    const auto SECONDS = static_cast<std::uint64_t>(NOW.tv_sec);
    const auto NANOSECONDS = static_cast<std::uint64_t>(NOW.tv_nsec);
    return static_cast<std::uint32_t>(SECONDS * 1000 + NANOSECONDS / 1000000);
}

int PLATFORMROWS(int FD) {
    winsize SIZE{};
    return ioctl(FD, TIOCGWINSZ, &SIZE) == 0 ? SIZE.ws_row : 0;
}

// The player's keys on POSIX: the terminal on standard input without canonical input and echo.
// The signals that end the program give the terminal back in their handler, then end it as they
// ask. The others only leave word for the wait for keys, which is woken by a byte on a pipe of its
// own: there, between two reads, the suspend key gives the terminal back and stops the program
// with SIGTSTP's own default action, which the system drops where no shell has job control; and
// after a continue or a change of size, raw mode is taken again and the screen is drawn anew.
namespace {

constexpr int ENDINGSIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int KEYSIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::size_t SIGNALCOUNT = sizeof KEYSIGNALS / sizeof KEYSIGNALS[0];
struct sigaction FORMERACTIONS[SIGNALCOUNT];  // as found, put back by PLATFORMPLAINKEYS
bool HANDLED[SIGNALCOUNT] = {};               // the signals given to ONKEYSIGNAL
termios FOUNDMODE{};                          // the terminal's mode as found
termios RAWMODE{};                            // the player's mode
bool KEYSON = false;                          // between PLATFORMRAWKEYS and PLATFORMPLAINKEYS
volatile sig_atomic_t RAW = 0;                // whether the player's mode is in force
volatile sig_atomic_t STOPASKED = 0;          // the suspend key, not yet acted on
volatile sig_atomic_t REDRAW = 0;             // continued or resized, not yet drawn anew
int WAKE[2] = {-1, -1};                       // the pipe that wakes the wait for keys
const char* LEAVETEXT = "";

void SETACTION(int SIGNAL, void (*HANDLER)(int)) {
    struct sigaction ACTION {};
    ACTION.sa_handler = HANDLER;
    sigemptyset(&ACTION.sa_mask);
    ACTION.sa_flags = 0;  // no SA_RESTART: a read or a write under way returns, to act
    sigaction(SIGNAL, &ACTION, nullptr);
}

// Only calls that are safe in a signal handler.
void GIVEBACK() {
    if (RAW != 0) {
        tcsetattr(0, TCSADRAIN, &FOUNDMODE);
        RAW = 0;
        const ssize_t PUT = write(1, LEAVETEXT, strlen(LEAVETEXT));
        static_cast<void>(PUT);  // nothing more can be done about a screen that is gone
    }
}

bool ENDING(int SIGNAL) {
    return std::find(std::begin(ENDINGSIGNALS), std::end(ENDINGSIGNALS), SIGNAL) !=
           std::end(ENDINGSIGNALS);
}

void ONKEYSIGNAL(int SIGNAL) {
    const int FORMERERRNO = errno;
    if (ENDING(SIGNAL)) {
        GIVEBACK();
        // The program ends as the signal asks, now, by its default action.
        SETACTION(SIGNAL, SIG_DFL);
        sigset_t ONLY;
        sigemptyset(&ONLY);
        sigaddset(&ONLY, SIGNAL);
        sigprocmask(SIG_UNBLOCK, &ONLY, nullptr);  // blocked while its own handler runs
        raise(SIGNAL);
    } else {
        if (SIGNAL == SIGTSTP) {
            STOPASKED = 1;
        } else {
            REDRAW = 1;
        }
        const char BYTE = 0;
        const ssize_t PUT = write(WAKE[1], &BYTE, 1);
        static_cast<void>(PUT);  // a full pipe has woken the wait already
    }
    errno = FORMERERRNO;
}

// Holds back the signals that the keys' handlers catch; the mask as it was before.
sigset_t HOLDKEYSIGNALS() {
    sigset_t ALL;
    sigset_t FORMER;
    sigemptyset(&ALL);
    for (const int SIGNAL : KEYSIGNALS) {
        sigaddset(&ALL, SIGNAL);
    }
    sigprocmask(SIG_BLOCK, &ALL, &FORMER);
    return FORMER;
}

bool FOREGROUND() {
    return tcgetpgrp(0) == getpgrp();  // in the background the terminal is not ours to set
}

// The suspend key, acted on between two reads: the terminal as it was found, then SIGTSTP with its
// default action. Under a shell with job control that stops the program until it is continued;
// where none has it (an orphaned process group) the system drops the signal and this returns at
// once. Either way the player's mode is taken again and the screen drawn anew.
void SUSPEND() {
    const sigset_t FORMER = HOLDKEYSIGNALS();
    STOPASKED = 0;
    if (RAW != 0) {
        tcsetattr(0, TCSADRAIN, &FOUNDMODE);
        RAW = 0;
        const ssize_t PUT = write(1, LEAVETEXT, strlen(LEAVETEXT));
        static_cast<void>(PUT);  // a screen that is gone shows in the next write of the player
    }
    SETACTION(SIGTSTP, SIG_DFL);
    sigset_t ONLY;
    sigemptyset(&ONLY);
    sigaddset(&ONLY, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &ONLY, nullptr);
    raise(SIGTSTP);  // stopped here, or dropped
    // cppcheck-suppress unreachableCode ; raise returns once the program is continued
    sigprocmask(SIG_BLOCK, &ONLY, nullptr);
    SETACTION(SIGTSTP, ONKEYSIGNAL);
    REDRAW = 1;
    sigprocmask(SIG_SETMASK, &FORMER, nullptr);
}

// Acts on what the handlers have left word of; true when the screen is to be drawn anew.
bool ACTED() {
    char DRAINED[64];
    while (WAKE[0] >= 0 && read(WAKE[0], DRAINED, sizeof DRAINED) > 0) {
    }
    // A session's leader, which has started no process, is alone in a process group that no shell
    // holds: the system would drop the stop, and the key changes nothing.
    if (STOPASKED != 0 && getsid(0) == getpid()) {
        STOPASKED = 0;
    } else if (STOPASKED != 0) {
        SUSPEND();
    }
    if (REDRAW == 0) {
        return false;
    }
    REDRAW = 0;
    const sigset_t FORMER = HOLDKEYSIGNALS();
    if (KEYSON && FOREGROUND() && tcsetattr(0, TCSADRAIN, &RAWMODE) == 0) {
        RAW = 1;
    }
    sigprocmask(SIG_SETMASK, &FORMER, nullptr);
    return true;
}

}  // namespace

bool PLATFORMRAWKEYS(const char* LEAVE) {
    if (tcgetattr(0, &FOUNDMODE) != 0) {
        return false;
    }
    // The wake-up pipe, never blocking and never handed to another program.
    if (WAKE[0] < 0 && pipe(WAKE) == 0) {
        for (const int FD : WAKE) {
            fcntl(FD, F_SETFL, fcntl(FD, F_GETFL) | O_NONBLOCK);
            fcntl(FD, F_SETFD, FD_CLOEXEC);
        }
    }
    LEAVETEXT = LEAVE;
    RAWMODE = FOUNDMODE;
    RAWMODE.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    RAWMODE.c_cc[VMIN] = 1;
    RAWMODE.c_cc[VTIME] = 0;
    // The signals wait while the handlers and the mode change, so that none finds half of it.
    const sigset_t FORMER = HOLDKEYSIGNALS();
    for (std::size_t K = 0; K < SIGNALCOUNT; ++K) {
        sigaction(KEYSIGNALS[K], nullptr, &FORMERACTIONS[K]);
        // A signal ignored by whoever started the program (nohup) stays ignored.
        HANDLED[K] = FORMERACTIONS[K].sa_handler != SIG_IGN;
        if (HANDLED[K]) {
            SETACTION(KEYSIGNALS[K], ONKEYSIGNAL);
        }
    }
    STOPASKED = 0;
    REDRAW = 0;
    RAW = tcsetattr(0, TCSADRAIN, &RAWMODE) == 0 ? 1 : 0;
    KEYSON = true;
    sigprocmask(SIG_SETMASK, &FORMER, nullptr);
    return RAW != 0;
}

void PLATFORMPLAINKEYS() {
    const sigset_t FORMER = HOLDKEYSIGNALS();
    if (RAW != 0) {
        tcsetattr(0, TCSADRAIN, &FOUNDMODE);
        RAW = 0;
    }
    for (std::size_t K = 0; K < SIGNALCOUNT; ++K) {
        if (HANDLED[K]) {
            sigaction(KEYSIGNALS[K], &FORMERACTIONS[K], nullptr);
            HANDLED[K] = false;
        }
    }
    KEYSON = false;
    STOPASKED = 0;
    REDRAW = 0;
    sigprocmask(SIG_SETMASK, &FORMER, nullptr);
}

long long PLATFORMKEYS(char* BUFFER, std::size_t SIZE, int MILLISECONDS) {
    for (;;) {
        if (ACTED()) {
            return -EINTR;
        }
        pollfd READY[2] = {{0, POLLIN, 0}, {WAKE[0], POLLIN, 0}};
        const int SEEN = poll(READY, 2, MILLISECONDS);
        if (SEEN == 0) {
            return -ETIMEDOUT;
        }
        if (SEEN < 0) {
            if (errno != EINTR) {
                return -errno;
            }
            continue;  // a signal: its word is acted on above
        }
        if (READY[0].revents == 0) {
            continue;  // only the wake-up pipe
        }
        // Input, its end, or an error on it (a hang-up among them), which the read reports.
        const long long GOT = PLATFORMREAD(BUFFER, SIZE);
        if (GOT != -EINTR && GOT != -EAGAIN) {
            return GOT;
        }
    }
}

#endif

}  // namespace sortlab
