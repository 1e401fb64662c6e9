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
const char* const ARRAYS = "50000";

double seconds_since(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

TEST(Compare, ALongRunShowsItsProgressOnATerminalAndErasesIt) {
    // Standard error on a terminal, standard output on a pipe; both are read as they come, so
    // that neither side ever waits for the other.
    const auto started = std::chrono::steady_clock::now();
    Terminal terminal(
        {.err_on_pipe = false, .out_on_pipe = true, .compare = {"--csv", "--random", ARRAYS}});
    ASSERT_GT(terminal.pid, 0);
    EXPECT_EQ(finish(terminal), 0);
    const std::string& shown = terminal.screen;
    const std::string taken = "the run took " + std::to_string(seconds_since(started)) + " s";
    EXPECT_NE(terminal.out.find(std::string("random,hoare,") + ARRAYS + ","), std::string::npos)
        << terminal.out;
    // Drawn again in place: each state begins with a carriage return, and the last erases it.
    EXPECT_TRUE(shown.starts_with("\rsortlab-compare: ")) << shown << taken;
    EXPECT_NE(shown.find(std::string(" of ") + ARRAYS + " random arrays"), std::string::npos)
        << shown;
    EXPECT_TRUE(shown.ends_with("\r\x1b[K")) << shown;
    EXPECT_EQ(shown.find('\n'), std::string::npos) << shown;
}

TEST(Compare, NoProgressWhereStandardErrorIsAPipe) {
    const Outcome run = run_program("", {.compare = {"--random", ARRAYS}});
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("random     hoare"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

}  // namespace
