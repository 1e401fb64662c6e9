// sortlab-trace's values typed on a terminal: one Ctrl-D at the start of a line ends them, whether
// they are read from standard input or from a file that is the terminal itself.
#include <gtest/gtest.h>

#include <string>

#include "process.h"

using namespace testing_support;

namespace {

TEST(ValuesOnATerminal, OneCtrlDAtTheStartOfALineEndsThem) {
    for (const char* from : {"-", "/dev/stdin"}) {
        Terminal terminal({.trace = {"heap", "--values", from, "--csv"}});
        const Wait read = from[0] == '-' ? Wait::READ : Wait::READ_ANY;
        const long started = await_read(terminal, -1, read);
        ASSERT_GE(started, 0) << from;
        ASSERT_TRUE(type(terminal, "3\n"));
        const long line = await_read(terminal, started, read);  // the line taken, more awaited
        ASSERT_GE(line, 0) << from;
        ASSERT_TRUE(type(terminal, "\x04"));
        // The end of the input ends the program; it never waits in another read for a second one.
        if (await_read(terminal, line, read) != -1) {
            ADD_FAILURE() << from << ": after one Ctrl-D the program waits for more";
            hang_up(terminal);
            finish(terminal);
            continue;
        }
        EXPECT_EQ(finish(terminal), 2) << from;
        EXPECT_NE(terminal.err.find(": line 2, column 1: the input ends after 1 number; 2 to 10000 "
                                    "are needed\n"),
                  std::string::npos)
            << from << ": " << terminal.err;
    }
}

}  // namespace
