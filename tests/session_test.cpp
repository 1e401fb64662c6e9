// The built program end to end: typed input on a pipe or a pseudo-terminal, the whole output and
// the exit status, with every wait a wait for a state of the program, never for a time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "process.h"
#include "support.h"

using namespace testing_support;

namespace {

const std::string MENU = CLS + MAIN_MENU;
const std::string START = CLS;  // start-up clears the screen before the first menu

TEST(Session, ViewAnswerRedrawAndExitAsAWholeTranscript) {
    const Outcome run = run_program("  3\n\n7\n\n4\n");
    EXPECT_EQ(run.out, START + MENU + view_screen(Values{}) + MENU + MENU);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST(Session, EndOfInputEndsTheProgramAtEveryKindOfRead) {
    struct Row {
        const char* typed;
        std::string shown;
    };
    const Row rows[] = {
        {"", START + MENU + "\n"},                             // at the main menu
        {"\n \n", START + MENU + "\n"},                        // after empty lines
        {"3\n", START + MENU + view_screen(Values{}) + "\n"},  // at a wait for Enter
        {"3", START + MENU + view_screen(Values{}) + "\n"},    // a last line without a line end
        {"3\nx", START + MENU + view_screen(Values{}) + MENU + "\n"},
        {"1\n", START + MENU + CLS + FILL_MENU + "\n"},  // at the fill menu
        {"2\n", START + MENU + CLS + SORT_MENU + "\n"},  // at the sorting menu
        {"2\n2\n", START + MENU + CLS + SORT_MENU + CLS + SORTED_HEADER + listing(Values{}) +
                       summary(0, 0) + counters(0, 298) + "\n"},  // after a sort
        {"1\n2\n", START + MENU + CLS + FILL_MENU + CLS + FILL_HEADER + listing(ascending()) +
                       summary(199, 20100) + "\n"},  // after a fill
    };
    for (const Row& row : rows) {
        const Outcome run = run_program(row.typed);
        EXPECT_FALSE(run.timed_out) << '"' << row.typed << '"';
        EXPECT_EQ(run.out, row.shown) << '"' << row.typed << '"';
        EXPECT_EQ(run.status, 0) << '"' << row.typed << '"';
    }
}

TEST(Session, AscendingFillSortedByHoare) {
    const Outcome run = run_program("1\n2\n\n2\n3\n\n4\n");
    const std::string filled = CLS + FILL_HEADER + listing(ascending()) + summary(199, 20100);
    const std::string report = CLS + SORTED_HEADER + listing(ascending()) + summary(199, 20100) +
                               "M =    127 C =   1153\n";
    EXPECT_EQ(run.out,
              START + MENU + CLS + FILL_MENU + filled + MENU + CLS + SORT_MENU + report + MENU);
    EXPECT_EQ(run.status, 0);
}

TEST(Session, OutputThatCannotBeWrittenStopsTheProgramWithOneLine) {
    struct Row {
        const char* what;
        Options options;
        const char* reason;
    };
    const Row rows[] = {
        {"a full device", {.out = Stdout::FILE, .path = "/dev/full"}, "No space left on device"},
        {"a closed descriptor", {.out = Stdout::CLOSED}, "Bad file descriptor"},
        {"a vanished reader", {.out = Stdout::READER_GONE}, "Broken pipe"},
        {"a vanished reader, SIGPIPE ignored",
         {.out = Stdout::READER_GONE, .ignore_sigpipe = true},
         "Broken pipe"},
    };
    for (Row row : rows) {
        // Input stays open and silent after the script, so a program that went on would be seen
        // asleep in its read.
        row.options.hold_input = true;
        const Outcome run = run_program("3\n\n1\n2\n\n", row.options);
        EXPECT_FALSE(run.timed_out) << row.what;
        EXPECT_FALSE(run.stuck) << row.what;
        EXPECT_EQ(run.status, 1) << row.what;
        EXPECT_EQ(run.err,
                  std::string("sortlab: cannot write to standard output: ") + row.reason + "\n")
            << row.what;
    }
}

TEST(Session, APipedScriptIsWrittenInFarFewerWritesThanScreens) {
    std::string script;
    const int rounds = 1000;  // five screens each: menu, fill menu, fill, menu, view
    for (int round = 0; round < rounds; ++round) {
        script += "1\n2\n\n3\n\n";
    }
    const Outcome run = run_program(script + "4\n");
    const std::string round_text = MENU + CLS + FILL_MENU + CLS + FILL_HEADER +
                                   listing(ascending()) + summary(199, 20100) + MENU +
                                   view_screen(ascending());
    std::string expected = START;
    for (int round = 0; round < rounds; ++round) {
        expected += round_text;
    }
    EXPECT_EQ(run.out, expected + MENU);
    EXPECT_EQ(run.status, 0);
    EXPECT_GT(run.writes, 0);
    EXPECT_LT(run.writes, 5 * rounds / 20);
}

TEST(Session, LongLinesAndLongNumbersCostNoMemory) {
    const std::string huge(100u << 20, 'z');
    const std::string zeros(100u << 20, '0');
    const std::string zero_view = view_screen(Values{});
    // Each run's peak is read while it waits at its last main menu.
    auto peak = [](const std::string& typed, const std::string& shown) {
        const std::string expected = START + shown;
        const Outcome run = run_program(typed, {.hold_input = true, .until = &expected});
        EXPECT_FALSE(run.stuck);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, expected + "\n");
        return run.peak_kib;
    };
    const long base = peak("3\n\n", MENU + zero_view + MENU);
    ASSERT_GT(base, 0);
    struct Row {
        const char* what;
        std::string typed;
        std::string shown;
    };
    const Row rows[] = {
        {"a long group at a menu", huge + "\n3\n\n", MENU + MENU + zero_view + MENU},
        {"a long rest of a line at a menu", "3 " + huge + "\n\n", MENU + zero_view + MENU},
        {"a long line at a wait", "3\n" + huge + "\n", MENU + zero_view + MENU},
        {"leading zeros before a 3", zeros + "3\n\n", MENU + zero_view + MENU},
    };
    for (const Row& row : rows) {
        const long run = peak(row.typed, row.shown);
        EXPECT_GT(run, 0) << row.what;
        EXPECT_LE(run, base * 5 / 4) << row.what;
    }
}

TEST(Session, TypingOnATerminalWithBackspace) {
    Terminal terminal({.err_on_pipe = false});
    ASSERT_GT(terminal.pid, 0);
    // A terminal turns the line end into CR LF on output.
    auto on_terminal = [](const std::string& text) {
        std::string shown;
        for (char ch : text) {
            if (ch == '\n') {
                shown += '\r';
            }
            shown += ch;
        }
        return shown;
    };
    // The whole menu must be on the screen before the program blocks on its read.
    ASSERT_TRUE(await_text(terminal, on_terminal(MAIN_MENU))) << terminal.screen;
    ASSERT_TRUE(type(terminal,
                     "5\x7f"
                     "3\r"));  // 5, Backspace, 3, Enter
    const std::string zero_view = SORTED_HEADER + listing(Values{}) + summary(0, 0);
    ASSERT_TRUE(await_text(terminal, on_terminal(zero_view))) << terminal.screen;
    ASSERT_TRUE(type(terminal, "\r"));
    ASSERT_TRUE(await_text(terminal, on_terminal(MAIN_MENU))) << terminal.screen;
    ASSERT_TRUE(type(terminal, "4\r"));
    long writes = -1;
    EXPECT_EQ(finish(terminal, &writes), 0);
    // One write for each screen: start-up with the menu, the view, the menu again.
    // A sanitizer's runtime makes writes of its own; a run on empty input shows how many, as the
    // program itself makes two there: the menu, and the line end at the end of input.
    const long runtime = run_program("").writes - 2;
    EXPECT_EQ(writes - runtime, 3);
}

}  // namespace

namespace {

std::string reason(int error) {
    return std::strerror(error);
}

TEST(Session, InputThatCannotBeReadEndsTheProgramWithOneLine) {
    struct Row {
        const char* what;
        Options options;
        int error;
    };
    const Row rows[] = {
        {"a folder", {.in = Stdin::FILE, .in_path = "/"}, EISDIR},
        {"a closed descriptor", {.in = Stdin::CLOSED}, EBADF},
        {"a descriptor open for writing only",
         {.in = Stdin::FILE, .in_path = "/dev/null", .in_write_only = true},
         EBADF},
    };
    for (const Row& row : rows) {
        const Outcome run = run_program("", row.options);
        EXPECT_FALSE(run.timed_out) << row.what;
        EXPECT_EQ(run.out, START + MENU + "\n") << row.what;
        EXPECT_EQ(run.status, 1) << row.what;
        EXPECT_EQ(run.err, "sortlab: cannot read standard input: " + reason(row.error) + "\n")
            << row.what;
    }
}

TEST(Session, ANonBlockingInputIsWaitedOn) {
    // The input stays open, and empty, until the view is on the screen and the program is seen
    // asleep in its wait for input: the wait for Enter finds nothing to read at first, waits, and
    // then meets the end of input. A program that tried its read again and again instead would
    // never be seen asleep there.
    const std::string shown = START + MENU + view_screen(Values{});
    const Outcome run = run_program(
        "3\n",
        {.in_nonblocking = true, .hold_input = true, .until = &shown, .until_waiting = Wait::POLL});
    EXPECT_FALSE(run.timed_out);
    EXPECT_FALSE(run.stuck);
    EXPECT_EQ(run.out, shown + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST(Session, AFileGrownPastItsLimitIsAFailedWrite) {
    char path[] = "/tmp/sortlab-limit-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    const Outcome run =
        run_program("1\n2\n\n3\n\n4\n", {.out = Stdout::FILE, .path = path, .file_limit = 1000});
    unlink(path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "sortlab: cannot write to standard output: " + reason(EFBIG) + "\n");
}

TEST(Session, TheMenuArrivesWhileBlanksKeepArriving) {
    // Blanks come without end until the menu has been seen: a program that read on before it
    // showed the menu would never show it, and only the safety net would end the run.
    const std::string menu = START + MENU;
    const Outcome run = run_program("", {.blanks = true, .until = &menu});
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.out, menu + "\n");  // the blanks stop, the input ends, and so does the program
    EXPECT_EQ(run.status, 0);
}

TEST(Session, EndOfInputAtATerminalIsRemembered) {
    // 3, Ctrl-D (the 3 goes to the program without a line end), Ctrl-D (the end of input): the
    // view screen, and then the program ends; a third Ctrl-D is never needed. The second Ctrl-D
    // is typed once the program has taken the 3 and is asleep in its next read.
    Terminal terminal;
    ASSERT_GT(terminal.pid, 0);
    ASSERT_TRUE(await_text(terminal, "4. Exit")) << terminal.screen;
    const long reads = await_read(terminal);
    ASSERT_GE(reads, 0);
    ASSERT_TRUE(type(terminal, "3\x04"));
    ASSERT_GE(await_read(terminal, reads), 0) << terminal.screen;
    ASSERT_TRUE(type(terminal, "\x04"));
    EXPECT_TRUE(await_text(terminal, "Kontrolnaya summa")) << terminal.screen;
    EXPECT_EQ(finish(terminal), 0);
    EXPECT_EQ(terminal.err, "");
}

TEST(Session, ATerminalHungUpWhileHangUpsAreIgnored) {
    // The kernel tells a read that is already waiting when the terminal hangs up EIO; a read made
    // after the hang-up would get the end of input instead. So the terminal goes away only once
    // the program is seen asleep in its read at the menu.
    Terminal terminal({.ignore_hangup = true});
    ASSERT_GT(terminal.pid, 0);
    ASSERT_TRUE(await_text(terminal, "4. Exit")) << terminal.screen;
    ASSERT_GE(await_read(terminal), 0);
    hang_up(terminal);
    EXPECT_EQ(finish(terminal), 1);
    // The line end after the failed read cannot reach the terminal either: both are told.
    EXPECT_EQ(terminal.err, "sortlab: cannot write to standard output: " + reason(EIO) +
                                "\nsortlab: cannot read standard input: " + reason(EIO) + "\n");
}

}  // namespace
