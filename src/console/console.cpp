// Console operations. Output is gathered here and handed to standard output only when the program
// is about to wait for input or the buffer is full, so a screen reaches the terminal in one write.
#include "console/console.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iostream>
#include <streambuf>

namespace sortlab {
namespace {

constexpr int ENDOFINPUT = std::char_traits<char>::eof();

char OUT[1 << 16];     // output not yet written
std::size_t USED = 0;  // bytes of OUT in use
int FAILURE = 0;  // errno of the first failed write (-1 if none was given); 0 while all is well

void PUT(const char* TEXT, std::size_t LENGTH) {
    while (LENGTH > 0 && FAILURE == 0) {  // once the output is gone, the next read ends the session
        if (USED == sizeof OUT) {
            FLUSH();
        }
        const std::size_t PIECE = std::min(LENGTH, sizeof OUT - USED);
        std::memcpy(OUT + USED, TEXT, PIECE);
        USED += PIECE;
        TEXT += PIECE;
        LENGTH -= PIECE;
    }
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

// The next input byte. When none is waiting the read may block, so the screen goes out first;
// if it cannot, the session is over and the program must not block on a read it cannot answer.
int NEXT() {
    std::streambuf* IN = std::cin.rdbuf();
    if (IN->in_avail() <= 0) {
        FLUSH();
        if (FAILURE != 0) {
            return ENDOFINPUT;
        }
    }
    return IN->sbumpc();
}

// Skips the rest of the line that CH belongs to; CH itself may already be its line end.
void SKIPLINE(int CH) {
    while (CH != '\n' && CH != ENDOFINPUT) {
        CH = NEXT();
    }
}

}  // namespace

void OPENCONSOLE() {
    USED = 0;
    FAILURE = 0;
}

int CLOSECONSOLE() {
    FLUSH();
    if (FAILURE == 0) {
        return 0;
    }
    std::cerr << "sortlab: cannot write to standard output: "
              << (FAILURE > 0 ? std::strerror(FAILURE) : "write failed") << '\n';
    return 1;
}

void FLUSH() {
    if (FAILURE != 0 || USED == 0) {
        USED = 0;
        return;
    }
    std::streambuf* OUTPUT = std::cout.rdbuf();
    errno = 0;
    const auto LENGTH = static_cast<std::streamsize>(USED);
    USED = 0;
    if (OUTPUT == nullptr || OUTPUT->sputn(OUT, LENGTH) != LENGTH || OUTPUT->pubsync() != 0) {
        FAILURE = errno != 0 ? errno : -1;
    }
}

void CLRSCR() {
    WRITETEXT("\x1b[H\x1b[2J");
}

void WRITETEXT(std::string_view TEXT) {
    PUT(TEXT.data(), TEXT.size());
}

void WRITELINE(std::string_view TEXT) {
    WRITETEXT(TEXT);
    ENDLINE();
}

void ENDLINE() {
    PUT("\n", 1);
}

void WRITEINT(long VALUE, int WIDTH) {
    // Listings are most of what the program prints. A field is built from the right at the end of
    // a blank block and the whole block is copied into the output buffer, a copy of fixed size
    // that compiles to a few moves; only the field's own LENGTH bytes are then kept.
    constexpr int BLOCK = 24;  // more than the sign and digits of any long
    char FIELD[2 * BLOCK];
    std::memset(FIELD, ' ', sizeof FIELD);
    char* const END = FIELD + BLOCK;
    char* FIRST = END;
    unsigned long MAGNITUDE =
        VALUE < 0 ? 0UL - static_cast<unsigned long>(VALUE) : static_cast<unsigned long>(VALUE);
    do {
        *--FIRST = static_cast<char>('0' + MAGNITUDE % 10);
        MAGNITUDE /= 10;
    } while (MAGNITUDE != 0);
    if (VALUE < 0) {
        *--FIRST = '-';
    }
    for (; WIDTH > BLOCK; --WIDTH) {
        PUT(" ", 1);  // wider than any field of the program's own, which are 4, 6 and 10 wide
    }
    const auto LENGTH = static_cast<std::size_t>(std::max(END - FIRST, std::ptrdiff_t{WIDTH}));
    if (BLOCK > sizeof OUT - USED) {
        FLUSH();
    }
    if (FAILURE == 0) {
        std::memcpy(OUT + USED, END - LENGTH, BLOCK);
        USED += LENGTH;
    }
}

void WRITEREAL(REAL VALUE, int WIDTH) {
    WRITEINT(std::lround(VALUE), WIDTH);
}

Read READANSWER(SMALLINT& ANSWER) {
    ANSWER = 0;
    if (FAILURE != 0) {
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
    int BASE = 10;
    bool DIGITS = false;
    if (CH == '$' || CH == 'x' || CH == 'X' || CH == '%' || CH == '&') {
        BASE = CH == '%' ? 2 : CH == '&' ? 8 : 16;
        CH = NEXT();
    } else if (CH == '0') {
        CH = NEXT();
        if (CH == 'x' || CH == 'X') {
            BASE = 16;
            CH = NEXT();
        } else {
            DIGITS = true;  // that 0 was the first digit
        }
    }
    long MAGNITUDE = 0;  // held at 32769 once beyond every answer, so it never wraps round
    bool WHOLE = true;
    for (; CH != ENDOFINPUT && !BLANK(CH); CH = NEXT()) {
        const int VALUE = DIGIT(CH, BASE);
        if (VALUE < 0) {
            WHOLE = false;
        } else if (WHOLE) {
            DIGITS = true;
            MAGNITUDE = std::min(MAGNITUDE * BASE + VALUE, 32769L);
        }
    }
    SKIPLINE(CH);

    if (!WHOLE || !DIGITS || MAGNITUDE > (NEGATIVE ? 32768 : 32767)) {
        return Read::NONE;
    }
    ANSWER = static_cast<SMALLINT>(NEGATIVE ? -MAGNITUDE : MAGNITUDE);
    return Read::NUMBER;
}

bool WAITENTER() {
    if (FAILURE != 0) {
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

Read MENU(std::initializer_list<std::string_view> LINES, SMALLINT& ANSWER) {
    CLRSCR();
    for (const std::string_view LINE : LINES) {
        WRITELINE(LINE);
    }
    return READANSWER(ANSWER);
}

}  // namespace sortlab
