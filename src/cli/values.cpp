// The values reader: bytes in, numbers and the first fault out, one line at a time, holding no
// more of a line than its first fault needs.
#include "cli/values.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

namespace sortlab {
namespace {

constexpr long least = -32768;
constexpr long most = 32767;
constexpr std::size_t kept_whole = 40;  // a group quoted whole up to this length
constexpr std::size_t kept_end = 20;    // beyond it, this much of each end

// One group of characters between separators, where it starts: its first and last characters,
// enough for a message, and its value, held just beyond the range once there.
struct Token {
    std::string head;
    std::string tail;  // the last characters, once the head is full
    std::size_t length = 0;
    long long line = 0;
    long long column = 0;
    long value = 0;
    bool number = true;
    bool digits = false;
};

struct Reading {
    explicit Reading(std::span<SMALLINT> to) : into(to) {}
    std::span<SMALLINT> into;
    std::size_t count = 0;  // values taken so far
    std::string problem;    // the first fault, with its place; empty while all is well
    std::vector<Token> on;  // the groups of the current line, taken once the line is known
    bool letters = false;   // the current line holds a letter: it is skipped
    bool digits = false;    // the current line holds a digit: without one it is skipped too
    long long line = 1;     // where the byte just read stands
    long long column = 0;
    bool inside = false;   // within a group
    bool keeping = false;  // that group is kept
};

bool separator(int ch) {
    return ch <= ' ' || ch == 127 || ch == ',';
}

bool letter(int ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch >= 128;
}

std::string place(long long line, long long column) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

// The characters of a group as a message shows them: the backslash and any byte outside printable
// ASCII escaped, though a line that is read holds none but the backslash.
std::string escaped(std::string_view text) {
    std::string shown;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\\') {
            shown += "\\\\";
        } else if (byte < 0x20 || byte >= 0x7f) {
            constexpr std::string_view hex = "0123456789abcdef";
            shown += "\\x";
            shown += hex[byte >> 4U];
            shown += hex[byte & 15U];
        } else {
            shown += ch;
        }
    }
    return shown;
}

std::string quoted(const Token& token) {
    if (token.length <= kept_whole) {
        return escaped(token.head + token.tail);
    }
    const std::string all = token.head + token.tail;
    return escaped(all.substr(0, kept_end)) + "..." + escaped(all.substr(all.size() - kept_end));
}

void add_to_token(Token& token, int ch) {
    const bool sign = (ch == '-' || ch == '+') && token.length == 0;
    ++token.length;
    if (token.head.size() < kept_whole) {
        token.head += static_cast<char>(ch);
    } else {
        // Only the last characters beyond the first ones are kept: twice what is shown, so that
        // the buffer is moved along rarely.
        token.tail += static_cast<char>(ch);
        if (token.tail.size() >= 2 * kept_whole) {
            token.tail.erase(0, token.tail.size() - kept_end);
        }
    }
    if (ch >= '0' && ch <= '9') {
        token.digits = true;
        const long beyond = most + 2;
        const long digit = ch - '0';
        const long magnitude =
            std::min((token.value < 0 ? -token.value : token.value) * 10 + digit, beyond);
        token.value = token.head[0] == '-' ? -magnitude : magnitude;
    } else if (!sign) {
        token.number = false;
    }
}

// Takes the groups of a line that holds no letter; the first fault stops the reading.
void take_line(Reading& reading) {
    for (const Token& token : reading.on) {
        const std::string where = place(token.line, token.column);
        if (!token.number || !token.digits) {
            reading.problem = where + "'" + quoted(token) + "' is not a whole number";
        } else if (token.value < least || token.value > most) {
            reading.problem = where + quoted(token) + " is out of range (-32768 to 32767)";
        } else if (reading.count == reading.into.size()) {
            reading.problem =
                where + "more than " + std::to_string(reading.into.size()) + " numbers";
        } else {
            reading.into[reading.count++] = static_cast<SMALLINT>(token.value);
            continue;
        }
        return;
    }
}

// The end of a line: its groups taken, unless it is to be skipped.
void end_of_line(Reading& reading) {
    if (!reading.letters && reading.digits) {  // a rule of hyphens holds no number either
        take_line(reading);
    }
    reading.on.clear();
    reading.letters = false;
    reading.digits = false;
    reading.inside = false;
    ++reading.line;
    reading.column = 0;
}

// One byte of a line, at Reading::column.
void on_byte(Reading& reading, int ch) {
    reading.letters = reading.letters || letter(ch);
    reading.digits = reading.digits || (ch >= '0' && ch <= '9');
    if (separator(ch)) {
        reading.inside = false;
        return;
    }
    if (!reading.inside) {
        // Enough groups are kept of a line to find its first fault: beyond the last value wanted
        // the rest does not matter.
        reading.keeping = reading.on.size() < reading.into.size() - reading.count + 2;
        if (reading.keeping) {
            reading.on.push_back(Token{"", "", 0, reading.line, reading.column, 0, true, false});
        }
        reading.inside = true;
    }
    if (reading.keeping) {
        add_to_token(reading.on.back(), ch);
    }
}

// What the first bytes say of the text: a UTF-8 byte-order mark is passed over; a UTF-16 one, or
// a zero byte among the first two (the other half of a character of ASCII), is UTF-16. The bytes
// looked at and not passed over are given back in START, to be read as usual.
std::string opening(BYTEREADER& bytes, std::string& start) {
    constexpr std::string_view mark = "\xef\xbb\xbf";
    for (int ch = 0; start.size() < mark.size() && (ch = NEXTBYTE(bytes)) >= 0;) {
        start += static_cast<char>(ch);
        if (!mark.starts_with(start)) {
            break;
        }
    }
    if (start == mark) {
        start.clear();
        return "";
    }
    if (start.size() < 2 && !bytes.ENDED) {
        start += static_cast<char>(NEXTBYTE(bytes));
        if (bytes.ENDED) {
            start.pop_back();
        }
    }
    const std::string_view first = std::string_view(start).substr(0, 2);
    if (first == "\xff\xfe" || first == "\xfe\xff" || first.find('\0') != std::string_view::npos) {
        return "the text is UTF-16; convert it to UTF-8 first, such as with "
               "iconv -f UTF-16 -t UTF-8";
    }
    return "";
}

}  // namespace

BYTESOURCE file_source(std::FILE* file) {
    return BYTESOURCE{
        [](void* context, char* buffer, std::size_t size) -> long long {
            auto* const stream = static_cast<std::FILE*>(context);
            if (std::feof(stream) != 0) {  // not every C library keeps the end once seen
                return 0;
            }
            std::size_t got = 0;
            while (got < size) {
                const int ch = std::getc(stream);
                if (ch == EOF) {
                    if (std::ferror(stream) != 0 && got == 0) {
                        return -(errno != 0 ? errno : EIO);
                    }
                    break;
                }
                buffer[got++] = static_cast<char>(ch);
                if (ch == '\n') {
                    break;
                }
            }
            return static_cast<long long>(got);
        },
        file};
}

std::string read_values(BYTESOURCE from, std::span<SMALLINT> into) {
    std::size_t count = 0;
    return read_values(from, into, into.size(), count);
}

std::string read_values(BYTESOURCE from, std::span<SMALLINT> into, std::size_t fewest,
                        std::size_t& taken) {
    char buffer[4096];
    BYTEREADER bytes{from, buffer, sizeof buffer};
    std::string start;
    if (std::string fault = opening(bytes, start); !fault.empty()) {
        return fault;
    }
    Reading reading{into};
    std::size_t replayed = 0;
    for (; reading.problem.empty();) {
        const int ch = replayed < start.size() ? static_cast<unsigned char>(start[replayed++])
                                               : NEXTBYTE(bytes);
        ++reading.column;
        if (ch < 0) {
            const long long line = reading.line;  // where the input ends, for the message
            const long long column = reading.column;
            end_of_line(reading);
            reading.line = line;
            reading.column = column;
            break;
        }
        if (ch == '\n') {
            end_of_line(reading);
        } else {
            on_byte(reading, ch);
        }
    }
    if (!reading.problem.empty()) {
        return reading.problem;
    }
    if (bytes.FAILURE != 0) {
        return std::string("cannot read: ") + std::strerror(bytes.FAILURE);
    }
    taken = reading.count;
    if (reading.count < fewest) {
        const std::string needed =
            fewest == into.size() ? std::to_string(fewest)
                                  : std::to_string(fewest) + " to " + std::to_string(into.size());
        return place(reading.line, reading.column) + "the input ends after " +
               std::to_string(reading.count) + (reading.count == 1 ? " number" : " numbers") +
               "; " + needed + " are needed";
    }
    return "";
}

}  // namespace sortlab
