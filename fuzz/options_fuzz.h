// The fuzz target of a companion's command line, shared by both: arbitrary bytes cut at their
// zero bytes into arguments, read in-process, and the outcome checked as the manual states it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "support.h"

namespace fuzzing {

inline void fail(std::string_view what, const std::string& err) {
    std::cerr << what << ": " << err << '\n';
    std::abort();
}

// Runs READ (the companion's reading of its command line) on the arguments in DATA. Bad use is
// status 2, one line after the program's name, its arguments shown without a raw control
// character, then the usage; the help and the version go to standard output with status 0.
template <typename Read>
void check_options(const std::uint8_t* data, std::size_t size, std::string_view program,
                   Read read) {
    std::vector<std::string> words(1, std::string(program));
    words.emplace_back();
    for (std::size_t k = 0; k < size && words.size() < 24; ++k) {
        if (data[k] == 0) {
            words.emplace_back();
        } else {
            words.back() += static_cast<char>(data[k]);
        }
    }
    std::vector<const char*> args(words.size() + 1, nullptr);
    std::transform(words.begin(), words.end(), args.begin(),
                   [](const std::string& word) { return word.c_str(); });
    testing_support::Console console("");
    const int status =
        read(static_cast<int>(words.size()), args.data(), testing_support::Console::ways());
    const std::string out = console.output();
    const std::string err = console.errors();
    if (status == -1 || status == 0) {
        if (!err.empty() || (status == 0) == out.empty()) {
            fail("a good command line wrote where it should not", err + out);
        }
        return;
    }
    const std::string head = std::string(program) + ": ";
    const std::size_t end = err.find('\n');
    if (status != 2 || !out.empty() || !err.starts_with(head) || end == std::string::npos ||
        err.find("\nusage: " + std::string(program) + " ") != end) {
        fail("bad use not told as bad use", err);
    }
    for (std::size_t k = 0; k < end; ++k) {
        const auto ch = static_cast<unsigned char>(err[k]);
        const bool c1 = ch == 0xc2 && k + 1 < end && static_cast<unsigned char>(err[k + 1]) < 0xa0;
        if (ch < 0x20 || ch == 0x7f || c1) {
            fail("a control character in the message", err);
        }
    }
}

}  // namespace fuzzing
