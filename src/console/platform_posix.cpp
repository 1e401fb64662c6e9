// The platform's calls for the standard descriptors and the clock on POSIX systems, giving plain
// bytes and errno values; the browser's and Windows' bodies are in their own files.
#include "console/platform.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace sortlab {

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

}  // namespace sortlab
