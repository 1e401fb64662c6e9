// Fuzz target for the values reader: arbitrary bytes as a values file, handed over in pieces of a
// size the first byte chooses, the outcome checked against a plain reading of the same rules on
// the whole text, and no read made after the end.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/values.h"

namespace {

constexpr std::size_t wanted = 200;

struct Pieces {
    std::string_view rest;
    std::size_t piece = 1;
    int reads_after_end = 0;
    bool ended = false;
};

long long read_piece(void* context, char* buffer, std::size_t size) {
    auto& from = *static_cast<Pieces*>(context);
    if (from.ended) {
        ++from.reads_after_end;
    }
    const std::size_t got = std::min({size, from.piece, from.rest.size()});
    std::copy_n(from.rest.begin(), got, buffer);
    from.rest.remove_prefix(got);
    from.ended = got == 0;
    return static_cast<long long>(got);
}

void fail(const char* what, const std::string& fault) {
    std::cerr << "values reader: " << what << ": " << fault << '\n';
    std::abort();
}

// A line that holds a letter, or no digit, is skipped whole.
bool skipped(std::string_view line) {
    const bool letter = std::any_of(line.begin(), line.end(), [](char ch) {
        const auto byte = static_cast<unsigned char>(ch);
        return byte >= 128 || (byte | 32U) - 'a' < 26;
    });
    return letter || line.find_first_of("0123456789") == std::string_view::npos;
}

// The number of GROUP onto NUMBERS; false where it is none in range, or one too many.
bool take(const std::string& group, std::vector<long>& numbers) {
    const std::size_t digits = group[0] == '-' || group[0] == '+' ? 1 : 0;
    if (group.size() == digits ||
        group.find_first_not_of("0123456789", digits) != std::string::npos) {
        return false;
    }
    const std::string magnitude =
        group.substr(std::min(group.find_first_not_of('0', digits), group.size()));
    const long value = magnitude.size() > 6 ? 99999 : std::stol("0" + magnitude);
    const long signed_value = group[0] == '-' ? -value : value;
    if (signed_value < -32768 || signed_value > 32767 || numbers.size() == wanted) {
        return false;
    }
    numbers.push_back(signed_value);
    return true;
}

// The plain reading: the numbers of the lines that hold a digit and no letter, or false where a
// group of such a line is no whole number in range, or where they are not exactly 200.
bool reference(std::string_view text, std::vector<long>& numbers) {
    if (text.starts_with("\xef\xbb\xbf")) {
        text.remove_prefix(3);
    } else if (text.substr(0, 2).find('\0') != std::string_view::npos ||
               text.starts_with("\xff\xfe") || text.starts_with("\xfe\xff")) {
        return false;
    }
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        const std::string_view line = text.substr(from, end - from);
        from = end + 1;
        if (skipped(line)) {
            continue;
        }
        std::string group;
        for (std::size_t k = 0; k <= line.size(); ++k) {
            const auto byte = k < line.size() ? static_cast<unsigned char>(line[k]) : ' ';
            if (byte > ' ' && byte != 127 && byte != ',') {
                group += static_cast<char>(byte);
            } else if (!group.empty() && !take(group, numbers)) {
                return false;
            } else {
                group.clear();
            }
        }
    }
    return numbers.size() == wanted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    Pieces pieces{text, 1 + data[0] % 64U};
    std::array<sortlab::SMALLINT, wanted> read{};
    const std::string fault = sortlab::read_values(sortlab::BYTESOURCE{read_piece, &pieces}, read);
    std::vector<long> numbers;
    const bool good = reference(text, numbers);
    if (fault.empty() != good) {
        fail(good ? "refused good values" : "took bad values", fault);
    }
    if (good && !std::equal(read.begin(), read.end(), numbers.begin())) {
        fail("read other numbers", fault);
    }
    if (fault.find_first_of("\n\r\x1b") != std::string::npos) {
        fail("a message of more than one line", fault);
    }
    if (pieces.reads_after_end != 0) {
        fail("read again after the end", fault);
    }
    return 0;
}
