// Fuzz target for whole sessions: arbitrary bytes typed into a fresh run, in-process. The session
// must end, leave the array's unused cell alone, keep every value in 0..200, and every screen it
// printed must be sound: each listing agrees with its summary line, and each sort report lists
// its values in ascending order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "app/mainloop.h"
#include "console/console.h"
#include "support.h"

namespace {

void fail(const char* what) {
    std::cerr << "session: " << what << '\n';
    std::abort();
}

// The values of the listing of twenty lines from lines[first].
std::vector<int> listed(const std::vector<std::string>& lines, std::size_t first) {
    std::vector<int> values;
    for (std::size_t line = first; line < first + 20; ++line) {
        if (lines[line].size() != 40) {
            fail("a listing line that is not 40 characters");
        }
        for (std::size_t field = 0; field < 10; ++field) {
            values.push_back(std::atoi(lines[line].substr(field * 4, 4).c_str()));
        }
    }
    return values;
}

void check_screens(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
        lines.push_back(text.substr(from, end - from));
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].starts_with("Serii = ")) {
            continue;
        }
        if (i < 21) {
            fail("a summary line without its listing");
        }
        const std::string& header = lines[i - 21];
        if (!header.ends_with("Massiv a:") &&
            !header.ends_with("Massiv a sortirovanniy v pryamom poryadke:")) {
            fail("a listing without its header");
        }
        const std::vector<int> values = listed(lines, i - 20);
        long series = 0;
        long sum = 0;
        for (std::size_t k = 0; k < values.size(); ++k) {
            sum += values[k];
            series += k + 1 < values.size() && values[k] + 1 == values[k + 1] ? 1 : 0;
        }
        char expected[128];
        std::snprintf(expected, sizeof expected, "Serii = %10ld Kontrolnaya summa = %10ld", series,
                      sum);
        if (lines[i] != expected) {
            fail("a summary line that does not match its listing");
        }
        if (i + 1 < lines.size() && lines[i + 1].starts_with("M = ") &&
            !std::is_sorted(values.begin(), values.end())) {
            fail("a sort report that is not in ascending order");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fresh run: every variable zero, and a fixed seed so that a finding can be replayed.
    testing_support::fresh_run();
    // Reads of seven bytes split groups and lines across reads.
    testing_support::Console console(std::string(reinterpret_cast<const char*>(data), size), 7);
    sortlab::CLRSCR();
    sortlab::MAINLOOP();
    const int status = sortlab::CLOSECONSOLE();
    if (console.reads_after_end() != 0) {
        fail("standard input was read after its end");
    }

    if (status != 0) {
        fail("a session on strings ended with a failure");
    }
    if (sortlab::A[0] != 0) {
        fail("the unused cell A[0] was written");
    }
    for (int i = 1; i <= sortlab::N; ++i) {
        if (sortlab::A[i] < 0 || sortlab::A[i] > sortlab::N) {
            fail("a value outside 0..200");
        }
    }
    check_screens(console.output());
    return 0;
}
