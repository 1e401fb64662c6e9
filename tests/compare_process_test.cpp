// sortlab-compare as a process: its progress line on a real terminal and the program's own clock,
// drawn again in place, fitted to the terminal's width and erased when the run is stopped.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "process.h"
#include "support.h"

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
        // Whole, with the three fixed arrays; in 24 columns short of the last, so that it never
        // wraps onto a row that would stay: the program's name dropped, and the word "arrays"
        // too once the count is long, never a number cut.
        for (std::size_t at = 0; (at = shown.find('\r', at)) != std::string::npos; ++at) {
            const std::size_t end = shown.find("\x1b[K", at);
            ASSERT_NE(end, std::string::npos) << shown;
            const std::string text = shown.substr(at + 1, end - at - 1);
            if (end == shown.size() - 3) {
                EXPECT_EQ(text, "");  // the erasing
                break;
            }
            // The count shown, after the program's name where it is, and the line it makes.
            const std::string name = columns == 0 ? "sortlab-compare: " : "";
            const std::size_t digits = text.find_first_not_of("0123456789", name.size());
            const std::string done = text.substr(name.size(), digits - name.size());
            const std::string counts = name + done + " of 10000003";
            const std::string with_word = counts + " arrays";
            const std::string expected =
                columns == 0 || with_word.size() < std::size_t{columns} ? with_word : counts;
            EXPECT_FALSE(done.empty()) << text;
            EXPECT_EQ(text, expected);
            if (columns > 0) {
                EXPECT_LT(text.size(), columns) << text;
            }
        }
    }
}

// A values file that is the file standard output writes, as with "> FILE", is refused before it
// is read, and nothing is written to it.
TEST(CompareValuesFile, TheFileThatStandardOutputWritesIsRefused) {
    const std::string path = own_temp_path("compare-values-stdout").string();
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("3\n1\n2\n", file);
    std::fclose(file);
    Options options;
    options.out = Stdout::FILE;
    options.path = path.c_str();
    options.compare = {"--csv", "--values", path.c_str()};
    const Outcome run = run_program("", options);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.starts_with("sortlab-compare: --values '" + path +
                                    "' is the file standard output writes: a values file is only "
                                    "read\n"))
        << run.err;
    EXPECT_EQ(read_file(path), "3\n1\n2\n");
    std::remove(path.c_str());
}

}  // namespace
