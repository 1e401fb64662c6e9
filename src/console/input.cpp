// The console's input: standard input read in blocks into a buffer of its own, through the one
// reader of bytes that values files use too, and the answers typed on its lines.
#include "console/console.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <limits>

#include "console/session.h"

namespace sortlab {
namespace {

constexpr int ENDOFINPUT = -1;
constexpr long LARGEST = std::numeric_limits<SMALLINT>::max();  // the largest answer
constexpr long BEYOND = LARGEST + 1;  // one past it, the magnitude of the smallest answer

long long READINPUT(void* FROM, char* BUFFER, std::size_t SIZE);
char IN[1 << 16];                                       // input read but not yet taken
BYTEREADER INPUT{{READINPUT, nullptr}, IN, sizeof IN};  // standard input, over IN

// Standard input through the console's ways: a non-blocking one is waited for until there is
// something to read, and a wait that fails is the failure of the input, or the read could spin.
long long READINPUT(void* /*FROM*/, char* BUFFER, std::size_t SIZE) {
    for (;;) {
        const long long GOT = CONSOLEWAYS().READ(BUFFER, SIZE);
        if (GOT != -EAGAIN) {
            return GOT;
        }
        if (const int WAITED = CONSOLEWAYS().AWAIT(0); WAITED < 0) {
            return WAITED;
        }
    }
}

// Brings the next block of input. Pending output goes first, as the read may wait for the user;
// when output cannot be written the session is over and nothing more is read. Kept out of line,
// so that NEXT, which takes each typed character, is compiled into the readers.
[[gnu::noinline]] bool REFILL() {
    if (INPUT.ENDED) {
        return false;
    }
    FLUSH();
    return !WRITEFAILED() && REFILLBYTES(INPUT);
}

int NEXT() {
    if (INPUT.TAKEN == INPUT.FILLED && !REFILL()) {
        return ENDOFINPUT;
    }
    return static_cast<unsigned char>(IN[INPUT.TAKEN++]);
}

// Blanks are the space and every control character; bytes from 128 up are not blanks.
bool BLANK(int CH) {
    return CH <= ' ' || CH == 127;
}

// The value of CH as a digit of BASE, or -1.
int DIGIT(int CH, int BASE) {
    int VALUE = 99;
    if (CH >= '0' && CH <= '9') {
        VALUE = CH - '0';
    } else if (CH >= 'a' && CH <= 'f') {
        VALUE = CH - 'a' + 10;
    } else if (CH >= 'A' && CH <= 'F') {
        VALUE = CH - 'A' + 10;
    }
    return VALUE < BASE ? VALUE : -1;
}

// Reads the base prefix that may start at CH, leaving CH at the first character after it: $, x, X,
// 0x or 0X for 16, % for 2, & for 8, or none for 10. DIGITS tells whether a digit was taken.
int PREFIX(int& CH, bool& DIGITS) {
    DIGITS = false;
    if (CH == '$' || CH == 'x' || CH == 'X' || CH == '%' || CH == '&') {
        const int BASE = CH == '%' ? 2 : CH == '&' ? 8 : 16;
        CH = NEXT();
        return BASE;
    }
    if (CH != '0') {
        return 10;
    }
    CH = NEXT();
    if (CH == 'x' || CH == 'X') {
        CH = NEXT();
        return 16;
    }
    DIGITS = true;  // that 0 was the first digit
    return 10;
}

// Skips the rest of the line that CH belongs to; CH itself may already be its line end.
void SKIPLINE(int CH) {
    while (CH != '\n' && CH != ENDOFINPUT) {
        CH = NEXT();
    }
}

}  // namespace

bool REFILLBYTES(BYTEREADER& FROM) {
    while (!FROM.ENDED) {
        const long long GOT = FROM.SOURCE.READ(FROM.SOURCE.FROM, FROM.BUFFER, FROM.SIZE);
        if (GOT > 0) {
            FROM.TAKEN = 0;
            FROM.FILLED = static_cast<std::size_t>(GOT);
            return true;
        }
        if (GOT != -EINTR) {  // after a signal the read is made again
            FROM.ENDED = true;
            FROM.FAILURE = static_cast<int>(-GOT);
        }
    }
    return false;
}

BYTESOURCE STANDARDINPUT() {
    return {READINPUT, nullptr};
}

void OPENINPUT() {
    INPUT = {STANDARDINPUT(), IN, sizeof IN};
}

int INPUTFAILURE() {
    return INPUT.FAILURE;
}

Read READANSWER(SMALLINT& ANSWER) {
    ANSWER = 0;
    if (WRITEFAILED()) {
        return Read::END;
    }
    int CH = NEXT();
    while (CH != ENDOFINPUT && BLANK(CH)) {  // empty lines keep the program waiting
        CH = NEXT();
    }
    if (CH == ENDOFINPUT) {
        ENDLINE();
        return Read::END;
    }

    // The group is judged as it streams, so a group of any length costs no memory:
    // [sign] [prefix] digits, where the prefix is $, x, X, 0x or 0X (16), % (2) or & (8).
    const bool NEGATIVE = CH == '-';
    if (CH == '-' || CH == '+') {
        CH = NEXT();
    }
    bool DIGITS = false;
    const int BASE = PREFIX(CH, DIGITS);
    long MAGNITUDE = 0;  // held just beyond every answer once there, so it never wraps round
    bool WHOLE = true;
    for (; CH != ENDOFINPUT && !BLANK(CH); CH = NEXT()) {
        const int VALUE = DIGIT(CH, BASE);
        if (VALUE < 0) {
            WHOLE = false;
        } else if (WHOLE) {
            DIGITS = true;
            MAGNITUDE = std::min(MAGNITUDE * BASE + VALUE, BEYOND + 1);
        }
    }
    SKIPLINE(CH);

    if (!WHOLE || !DIGITS || MAGNITUDE > (NEGATIVE ? BEYOND : LARGEST)) {
        return Read::NONE;
    }
    ANSWER = static_cast<SMALLINT>(NEGATIVE ? -MAGNITUDE : MAGNITUDE);
    return Read::NUMBER;
}

bool WAITENTER() {
    if (WRITEFAILED()) {
        return false;
    }
    const int CH = NEXT();
    if (CH == ENDOFINPUT) {
        ENDLINE();
        return false;
    }
    SKIPLINE(CH);
    return true;
}

Read MENU(std::string_view TEXT, SMALLINT& ANSWER) {
    CLRSCR();
    WRITETEXT(TEXT);
    return READANSWER(ANSWER);
}

}  // namespace sortlab
