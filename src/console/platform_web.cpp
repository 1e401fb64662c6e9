// The platform's calls for the standard descriptors and the clock in the browser (WebAssembly, also
// under Node.js), through the JavaScript half in web/descriptors.js: plain bytes and errno values.
// CMake builds this file for the browser alone; elsewhere, tools that read every source file (the
// native clang-tidy) find it empty.
#ifdef __EMSCRIPTEN__

#include "console/platform.h"

#include <algorithm>
#include <cerrno>
#include <iterator>

#include <emscripten.h>

// The JavaScript half, web/descriptors.js, linked in front of the program: the process's own
// descriptors under Node.js, the page in the browser. Results are bytes, or a negative kind.
EM_JS(int, WEBREAD, (char* BUFFER, int SIZE), { return SORTLABIO.read(BUFFER, SIZE); });
EM_JS(int, WEBWRITE, (int FD, const char* TEXT, int SIZE),
      { return SORTLABIO.write(FD, TEXT, SIZE); });
EM_JS(int, WEBAWAIT, (int FD), { return SORTLABIO.await(FD); });
EM_JS(int, WEBTERMINAL, (int FD), { return SORTLABIO.terminal(FD); });
EM_JS(int, WEBCOLUMNS, (int FD), { return SORTLABIO.columns(FD); });
EM_JS(int, WEBROWS, (int FD), { return SORTLABIO.rows(FD); });
EM_JS(unsigned, WEBUPTIME, (), { return SORTLABIO.uptime(); });
// Raw keys on (1) or off (0): the page then hands each key as it is typed, without echo.
EM_JS(void, WEBKEYS, (int RAW), { SORTLABIO.keys(RAW); });
// Whether a key comes within MILLISECONDS: 1 as soon as one does, 0 when the time is up.
EM_JS(int, WEBKEYREADY, (int MILLISECONDS), { return SORTLABIO.ready(MILLISECONDS); });

namespace sortlab {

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

int PLATFORMROWS(int FD) {
    return WEBROWS(FD);  // the height the page gives, or 0: the player then takes its own
}

}  // namespace sortlab

#endif  // __EMSCRIPTEN__
