// The progress line of sortlab-compare on a clock of the test's own: when it is drawn, what it
// shows, how it is cut to the terminal's width and erased, and the line a whole run draws. No test
// here sleeps or reads the machine's clock.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output_file.h"
#include "compare/options.h"
#include "compare/progress.h"
#include "compare/run.h"
#include "fill/inputs.h"

using sortlab::compare::ProgressLine;
using sortlab::compare::ProgressWays;

namespace {

// A terminal of the test's own: its clock is set by the test, its width is fixed, and what is
// written to it is kept; READINGS counts the times the clock was read.
struct FakeTerminal {
    std::uint32_t now = 0;
    int columns = 0;
    int readings = 0;
    std::string shown;

    void set_time(std::uint32_t milliseconds) { now = milliseconds; }
    ProgressWays ways(bool terminal = true) {
        return {terminal,
                [this] {
                    ++readings;
                    return now;
                },
                [this] { return columns; }, [this](std::string_view text) { shown += text; }};
    }
};

std::string state(unsigned long long done, unsigned long long total) {
    return "\rsortlab-compare: " + std::to_string(done) + " of " + std::to_string(total) +
           " arrays\x1b[K";
}

TEST(ProgressLine, IsFirstDrawnAfterASecondThenAtMostTenTimesASecond) {
    FakeTerminal terminal;
    terminal.set_time(5000);
    ProgressLine line(terminal.ways(), 1000);
    struct Step {
        std::uint32_t at;  // milliseconds since the run began
        unsigned long long done;
        bool drawn;
    };
    const Step steps[] = {
        {0, 1, false},     {500, 10, false},   {999, 20, false}, {1000, 30, true},
        {1050, 40, false}, {1099, 50, false},  {1100, 60, true}, {1250, 70, true},
        {1349, 80, false}, {5000, 1000, true},
    };
    std::string expected;
    for (const Step& step : steps) {
        terminal.set_time(5000 + step.at);
        line.show(step.done);
        if (step.drawn) {
            expected += state(step.done, 1000);
        }
        EXPECT_EQ(terminal.shown, expected) << "at " << step.at << " ms";
    }
    EXPECT_TRUE(line.drawn());
    line.erase();
    EXPECT_EQ(terminal.shown, expected + "\r\x1b[K");
    line.erase();  // once only
    EXPECT_EQ(terminal.shown, expected + "\r\x1b[K");
}

TEST(ProgressLine, GoesOnAcrossTheWrapOfAThirtyTwoBitClock) {
    FakeTerminal terminal;
    terminal.set_time(0xffffff00U);
    ProgressLine line(terminal.ways(), 50);
    terminal.set_time(0x000002e7U);  // 999 ms later, past the wrap
    line.show(1);
    EXPECT_EQ(terminal.shown, "");
    terminal.set_time(0x000002e8U);  // a second later
    line.show(2);
    EXPECT_EQ(terminal.shown, state(2, 50));
}

TEST(ProgressLine, InANarrowTerminalDropsWholeWordsAndNeverCutsANumber) {
    // The whole line has 43 characters; each form must leave the last column free.
    const struct {
        int columns;
        const char* line;
    } rows[] = {
        {0, "sortlab-compare: 1234567 of 12345678 arrays"},
        {80, "sortlab-compare: 1234567 of 12345678 arrays"},
        {45, "sortlab-compare: 1234567 of 12345678 arrays"},
        {44, "sortlab-compare: 1234567 of 12345678 arrays"},
        {43, "sortlab-compare: 1234567 of 12345678"},
        {42, "sortlab-compare: 1234567 of 12345678"},
        {37, "sortlab-compare: 1234567 of 12345678"},
        {36, "1234567 of 12345678 arrays"},
        {27, "1234567 of 12345678 arrays"},
        {26, "1234567 of 12345678"},
        {24, "1234567 of 12345678"},
        {20, "1234567 of 12345678"},
        {19, "1234567"},
        {10, "1234567"},
        {8, "1234567"},
        {7, ""},
        {1, ""},
    };
    for (const auto& row : rows) {
        FakeTerminal terminal;
        terminal.columns = row.columns;
        ProgressLine line(terminal.ways(), 12345678);
        terminal.set_time(1000);
        line.show(1234567);
        std::string expected(1, '\r');  // piece by piece: g++ 12 warns wrongly of "\r" + a string
        expected += row.line;
        expected += "\x1b[K";
        EXPECT_EQ(terminal.shown, expected) << row.columns << " columns";
    }
}

TEST(ProgressLine, ShowsNothingAndReadsNoClockWhereThereIsNoTerminal) {
    FakeTerminal terminal;
    ProgressLine line(terminal.ways(false), 100);
    for (std::uint32_t at = 0; at <= 10000; at += 500) {
        terminal.set_time(at);
        line.show(at / 100);
    }
    line.erase();
    EXPECT_EQ(terminal.shown, "");
    EXPECT_EQ(terminal.readings, 0);
    EXPECT_FALSE(line.drawn());
}

// A whole run on a clock that moves on a second each time it is read: the line is drawn after
// every few arrays with the count so far, never more than all there are, and erased at the end.
TEST(ProgressLine, AWholeRunCountsEveryArrayAndErasesTheLine) {
    sortlab::compare::Options asked;
    asked.sizes = {200};
    asked.inputs = {sortlab::INPUTNAMED("ascending"), sortlab::INPUTNAMED("random")};
    asked.random = 200;
    asked.jobs = 1;
    FakeTerminal terminal;
    ProgressWays ways = terminal.ways();
    ways.clock = [&terminal] { return terminal.now += 1000; };
    const std::atomic<int> stopped{0};
    sortlab::compare::Results results = sortlab::compare::results_for(asked, false);
    sortlab::OutputFile none;
    std::vector<sortlab::compare::HardestFile> hardest;
    ASSERT_EQ(sortlab::compare::run(asked, {&stopped, ways}, results, none, hardest), 0);
    // One worker takes ten arrays of 200 values at a time: the ascending array alone, then the
    // random ones ten by ten.
    std::string expected = state(1, 201);
    for (unsigned long long done = 11; done <= 201; done += 10) {
        expected += state(done, 201);
    }
    EXPECT_EQ(terminal.shown, expected + "\r\x1b[K");
}

}  // namespace
