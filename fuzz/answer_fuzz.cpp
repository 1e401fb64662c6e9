// Fuzz target for the answer reader: arbitrary bytes as typed input, every answer on it read in
// turn and checked against a plain reading of the same rules, written here on whole strings.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "console/console.h"
#include "support.h"

namespace {

// What one read must give: value stays 0 for END and NONE, and the caller compares the reader's
// answer with 0 in both cases.
struct Expected {
    sortlab::Read kind;
    long value;
    std::size_t next;  // where the next read starts: after the line of this answer
};

// Takes an unsigned char so that bytes from 128 up count as part of an answer; as negative chars
// they would pass the first test.
bool blank(unsigned char ch) {
    return ch <= ' ' || ch == 127;
}

// The digit's value, or -1 if it is none in this base: 'F' is folded to 'f' and gives 15 in base
// 16 but -1 in base 10.
int digit(char ch, int base) {
    const std::string digits = "0123456789abcdef";
    const std::size_t at = digits.find(static_cast<char>(ch >= 'A' && ch <= 'F' ? ch + 32 : ch));
    return at != std::string::npos && static_cast<int>(at) < base ? static_cast<int>(at) : -1;
}

Expected reference(const std::string& in, std::size_t at) {
    while (at < in.size() && blank(static_cast<unsigned char>(in[at]))) {
        ++at;
    }
    if (at == in.size()) {
        return {sortlab::Read::END, 0, at};
    }
    std::size_t end = at;
    while (end < in.size() && !blank(static_cast<unsigned char>(in[end]))) {
        ++end;
    }
    // Searched from the group's own end, since the blank that ended it may be the newline: in
    // "12\n7" the next read starts at 3.
    const std::size_t line_end = in.find('\n', end);
    const std::size_t next = line_end == std::string::npos ? in.size() : line_end + 1;
    const Expected none{sortlab::Read::NONE, 0, next};

    std::string group = in.substr(at, end - at);
    const bool negative = !group.empty() && group[0] == '-';
    // Only one sign is dropped, so the second one in "--5" fails the digit check below.
    if (!group.empty() && (group[0] == '-' || group[0] == '+')) {
        group.erase(0, 1);
    }
    int base = 10;
    if (group.starts_with("0x") || group.starts_with("0X")) {
        base = 16;
        group.erase(0, 2);
    } else if (!group.empty() && std::string("$xX").find(group[0]) != std::string::npos) {
        base = 16;
        group.erase(0, 1);
    } else if (group.starts_with("%")) {
        base = 2;
        group.erase(0, 1);
    } else if (group.starts_with("&")) {
        base = 8;
        group.erase(0, 1);
    }
    if (group.empty()) {
        return none;
    }
    if (std::any_of(group.begin(), group.end(), [base](char ch) { return digit(ch, base) < 0; })) {
        return none;
    }
    // A group of zeros alone becomes empty here, which is read as 0 further down.
    group.erase(0, group.find_first_not_of('0'));
    // Sixteen digits fit 64 bits even in base 16, so stoull cannot throw, and 32768 in binary
    // needs just sixteen.
    if (group.size() > 16) {
        return none;
    }
    const unsigned long long magnitude = group.empty() ? 0 : std::stoull(group, nullptr, base);
    // The range is lopsided as in 16-bit integers: -32768 is a number, 32768 is NONE.
    if (magnitude > (negative ? 32768u : 32767u)) {
        return none;
    }
    return {sortlab::Read::NUMBER,
            negative ? -static_cast<long>(magnitude) : static_cast<long>(magnitude), next};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string typed(reinterpret_cast<const char*>(data), size);
    testing_support::Console console(typed);  // a byte a read, so what is left is exact
    std::size_t at = 0;
    for (;;) {
        // A non-zero start shows up a reader that leaves the answer unset on NONE or END.
        sortlab::SMALLINT answer = 12345;
        const sortlab::Read kind = sortlab::READANSWER(answer);
        const Expected expected = reference(typed, at);
        const std::size_t position = typed.size() - console.rest().size();
        if (kind != expected.kind || position != expected.next ||
            answer != (kind == sortlab::Read::NUMBER ? expected.value : 0)) {
            std::cerr << "answer reader disagrees at byte " << at << '\n';
            std::abort();
        }
        if (kind == sortlab::Read::END) {
            break;
        }
        // Every answer but END takes at least one byte, so the loop ends.
        at = expected.next;
    }
    if (console.reads_after_end() != 0) {
        std::cerr << "standard input was read after its end\n";
        std::abort();
    }
    return 0;
}
