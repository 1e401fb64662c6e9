// sortlab-compare as a process: its progress on a terminal, drawn again in place and erased at the
// end, and its absence where standard error is a pipe.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "process.h"

using namespace testing_support;

namespace {

// The program shows its progress only once a run has lasted a second by its own clock, so these
// runs must last longer than that. R is fixed, never sized by timing a run here: 50,000 random
// arrays take about 3 s natively on the development machine (x86_64, 16,000 arrays a second) and
// longer under an emulator or the sanitizers, which only makes the second surer. The tests assert
// what was shown and the exit status, never how long the run took; the time is printed only to
// explain a failure on a machine more than three times faster, where R must grow. Stopping a
// shorter run from outside would not do: the end of the run, where the progress line is erased,
// is part of what is tested.
// One worker, so that the run's length does not shrink with the machine's cores.
const char* const ARRAYS = "50000";

double seconds_since(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

TEST(Compare, ALongRunShowsItsProgressOnATerminalAndErasesIt) {
    // Standard error on a terminal, standard output on a pipe; both are read as they come, so
    // that neither side ever waits for the other.
    // A terminal of the default width, and one narrower than the progress line: there each state
    // must be cut short of the last column, or it would wrap onto rows that stay after the run.
    const std::string all = std::to_string(std::stoll(ARRAYS) + 3);  // with the three fixed arrays
    for (const unsigned short columns : {0, 24}) {
        const auto started = std::chrono::steady_clock::now();
        Terminal terminal({.err_on_pipe = false,
                           .out_on_pipe = true,
                           .columns = columns,
                           .compare = {"--csv", "--jobs", "1", "--random", ARRAYS}});
        ASSERT_GT(terminal.pid, 0);
        EXPECT_EQ(finish(terminal), 0);
        const std::string& shown = terminal.screen;
        const std::string taken = "the run took " + std::to_string(seconds_since(started)) + " s";
        EXPECT_NE(terminal.out.find(std::string("random,200,hoare,") + ARRAYS + ","),
                  std::string::npos)
            << terminal.out;
        // Drawn again in place: each state begins with a carriage return, and the last erases it.
        EXPECT_TRUE(shown.starts_with("\rsortlab-compare: ")) << shown << taken;
        EXPECT_TRUE(shown.ends_with("\r\x1b[K")) << shown;
        EXPECT_EQ(shown.find('\n'), std::string::npos) << shown;
        if (columns == 0) {
            EXPECT_NE(shown.find(" of " + all + " arrays"), std::string::npos) << shown;
        }
        // Each state: a carriage return, its text, and the escape that clears the rest of the row.
        for (std::size_t at = 0; (at = shown.find('\r', at)) != std::string::npos; ++at) {
            const std::size_t end = shown.find("\x1b[K", at);
            ASSERT_NE(end, std::string::npos) << shown;
            if (columns > 0) {
                EXPECT_LT(end - at - 1, columns) << shown.substr(at, end - at);
            }
        }
    }
}

TEST(Compare, NoProgressWhereStandardErrorIsAPipe) {
    const Outcome run = run_program("", {.compare = {"--random", ARRAYS, "--jobs", "1"}});
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("random     hoare"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

}  // namespace
