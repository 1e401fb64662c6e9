// The values reader on standard input, read through the console's own reader of bytes: every kind
// of read a descriptor gives, the end never read past, and a failure told as such.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "cli/values.h"
#include "console/console.h"
#include "support.h"

namespace {

TEST(ValuesOnStandardInput, EveryKindOfReadGivesTheSameNumbersOrTheFailure) {
    using Values = std::array<sortlab::SMALLINT, 3>;
    const std::string eio = std::string("cannot read: ") + std::strerror(EIO);
    struct Row {
        const char* what;
        std::vector<testing_support::Event> reads;
        std::string fault;  // how the fault begins; empty when there is none
        Values values;
        int waits;
    };
    const Row rows[] = {
        {"a byte-order mark and a number split across reads",
         {{"\xef\xbb"}, {"\xbf-1"}, {"2 3"}, {"00 0\n"}},
         "",
         {-12, 300, 0},
         0},
        {"interrupted and non-blocking reads are made again",
         {{"", EINTR}, {"7,"}, {"", EAGAIN}, {"8\n9"}, {"", EINTR}},
         "",
         {7, 8, 9},
         1},
        {"UTF-16 is refused from its first two bytes",
         {{"\xff"},
          {std::string("\xfe"
                       "1\0",
                       3)}},
         "the text is UTF-16",
         {},
         0},
        {"a failed read after two numbers", {{"1 2\n"}, {"", EIO}}, eio, {1, 2, 0}, 0},
    };
    for (const Row& row : rows) {
        testing_support::Console console(row.reads);
        Values got{};
        const std::string fault = sortlab::read_values(sortlab::STANDARDINPUT(), got);
        EXPECT_EQ(fault.substr(0, row.fault.size()), row.fault) << row.what;
        EXPECT_EQ(fault.empty(), row.fault.empty()) << row.what;
        EXPECT_EQ(got, row.values) << row.what;
        EXPECT_EQ(console.waits(), row.waits) << row.what;
        EXPECT_EQ(console.reads_after_end(), 0) << row.what;
    }
}

}  // namespace
