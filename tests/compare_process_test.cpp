// sortlab-compare as a process: its progress line on a real terminal and the program's own clock,
// drawn again in place, fitted to the terminal's width and erased when the run is stopped.
#include <gtest/gtest.h>

#include <string>

#include "process.h"

using namespace testing_support;

namespace {

// Ten million arrays: a run far longer than the second before the line is first drawn, on any
// machine. The test waits for the line to show and then stops the run, so nothing here depends on
// how fast the machine is; when the line is drawn is the clock's business, tested on a clock of
// the tests' own in progress_test.cpp.
TEST(ProgressLine, OnATerminalItIsDrawnInPlaceCutToTheWidthAndErased) {
    for (const unsigned short columns : {0, 24}) {
        Terminal terminal({.err_on_pipe = false,
                           .out_on_pipe = true,
                           .columns = columns,
                           .compare = {"--csv", "--jobs", "1", "--random", "10000000"}});
        ASSERT_GT(terminal.pid, 0);
        // The first state whole: its text and the escape that clears the rest of the row.
        ASSERT_TRUE(await_text(terminal, "\x1b[K")) << terminal.screen;
        ASSERT_TRUE(type(terminal, "\x03"));  // Ctrl-C
        EXPECT_EQ(finish(terminal), 130);
        const std::string& shown = terminal.screen;
        EXPECT_EQ(terminal.out, "");
        // Drawn again in place: each state begins with a carriage return, and the last erases it.
        EXPECT_TRUE(shown.starts_with("\r")) << shown;
        EXPECT_TRUE(shown.ends_with("\r\x1b[K")) << shown;
        EXPECT_EQ(shown.find('\n'), std::string::npos) << shown;
        // Each state: a carriage return, its text, and the escape that clears the rest of the row.
        // Whole, with the three fixed arrays; in 24 columns, short of the last so that it never
        // wraps onto a row that would stay, the words dropped and the numbers whole.
        const std::string rest = columns == 0 ? " of 10000003 arrays" : " of 10000003";
        const std::string start = columns == 0 ? "sortlab-compare: " : "";
        for (std::size_t at = 0; (at = shown.find('\r', at)) != std::string::npos; ++at) {
            const std::size_t end = shown.find("\x1b[K", at);
            ASSERT_NE(end, std::string::npos) << shown;
            const std::string text = shown.substr(at + 1, end - at - 1);
            if (end == shown.size() - 3) {
                EXPECT_EQ(text, "");  // the erasing
                break;
            }
            ASSERT_TRUE(text.starts_with(start) && text.ends_with(rest)) << text;
            const std::string done =
                text.substr(start.size(), text.size() - start.size() - rest.size());
            EXPECT_TRUE(!done.empty() && done.find_first_not_of("0123456789") == std::string::npos)
                << text;
            if (columns > 0) {
                EXPECT_LT(text.size(), columns) << text;
            }
        }
    }
}

}  // namespace
