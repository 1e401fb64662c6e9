// The built program end to end: typed input on a pipe or a pseudo-terminal, the whole output, the
// exit status and the time it takes to end.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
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
        const auto started = std::chrono::steady_clock::now();
        const Outcome run = run_program(row.typed, {.seconds = 10});
        EXPECT_FALSE(run.timed_out) << '"' << row.typed << '"';
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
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
        // Input stays open and silent after the script, so a program that went on would block.
        row.options.hold_input = true;
        row.options.seconds = 10;
        const Outcome run = run_program("3\n\n1\n2\n\n", row.options);
        EXPECT_FALSE(run.timed_out) << row.what;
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
        const Outcome run =
            run_program(typed, {.seconds = 120, .hold_input = true, .until = &expected});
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

// Reads from the terminal's master side until the text has come or the time is up.
bool await(int master, std::string& seen, const std::string& text, int milliseconds = 5000) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (seen.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got <= 0) {
            return false;
        }
        seen.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

TEST(Session, TypingOnATerminalWithBackspace) {
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        exec_program();
    }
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
    std::string seen;
    // The whole menu must be on the screen before the program blocks on its read.
    ASSERT_TRUE(await(master, seen, on_terminal(MAIN_MENU))) << seen;
    ASSERT_EQ(write(master,
                    "5\x7f"
                    "3\r",
                    4),
              4);  // 5, Backspace, 3, Enter
    const std::string zero_view = SORTED_HEADER + listing(Values{}) + summary(0, 0);
    ASSERT_TRUE(await(master, seen, on_terminal(zero_view))) << seen;
    ASSERT_EQ(write(master, "\r", 1), 1);
    seen.clear();
    ASSERT_TRUE(await(master, seen, on_terminal(MAIN_MENU))) << seen;
    ASSERT_EQ(write(master, "4\r", 2), 2);
    siginfo_t info{};
    for (int tries = 0; tries < 500; ++tries) {
        info.si_pid = 0;
        waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
        if (info.si_pid == pid) {
            break;
        }
        std::string ignored;
        await(master, ignored, "never", 10);
    }
    // One write for each screen: start-up with the menu, the view, the menu again.
    const long writes = proc_figure(pid, "io", "syscw: %ld");
    // A sanitizer's runtime makes writes of its own; a run on empty input shows how many, as the
    // program itself makes two there: the menu, and the line end at the end of input.
    const long runtime = run_program("").writes - 2;
    EXPECT_EQ(writes - runtime, 3);
    int status = -1;
    waitpid(pid, &status, 0);
    close(master);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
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
    for (Row row : rows) {
        row.options.seconds = 10;
        const Outcome run = run_program("", row.options);
        EXPECT_FALSE(run.timed_out) << row.what;
        EXPECT_EQ(run.out, START + MENU + "\n") << row.what;
        EXPECT_EQ(run.status, 1) << row.what;
        EXPECT_EQ(run.err, "sortlab: cannot read standard input: " + reason(row.error) + "\n")
            << row.what;
    }
}

TEST(Session, ANonBlockingInputIsWaitedOn) {
    // The input stays open, and empty, until the view is on the screen: the wait for Enter finds
    // nothing to read at first, waits, and then meets the end of input.
    const std::string shown = START + MENU + view_screen(Values{});
    const Outcome run = run_program(
        "3\n", {.seconds = 10, .in_nonblocking = true, .hold_input = true, .until = &shown});
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.out, shown + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_LT(run.cpu_seconds, 1.0);  // waited on, not spun on
}

TEST(Session, AFileGrownPastItsLimitIsAFailedWrite) {
    char path[] = "/tmp/sortlab-limit-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    const Outcome run = run_program(
        "1\n2\n\n3\n\n4\n", {.seconds = 10, .out = Stdout::FILE, .path = path, .file_limit = 1000});
    unlink(path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "sortlab: cannot write to standard output: " + reason(EFBIG) + "\n");
}

TEST(Session, TheMenuArrivesWhileBlanksKeepArriving) {
    const std::string menu = START + MENU;
    const Outcome run = run_program("", {.seconds = 10, .blanks = true, .until = &menu});
    EXPECT_FALSE(run.timed_out);
    EXPECT_GE(run.seen_after, 0);
    EXPECT_LT(run.seen_after, 1.0);
    EXPECT_EQ(run.out, menu + "\n");  // the blanks stop, the input ends, and so does the program
    EXPECT_EQ(run.status, 0);
}

// A terminal session with standard error on a pipe of its own, so that its one line can be read.
struct Terminal {
    int master = -1;
    int errors = -1;
    pid_t pid = -1;
};

Terminal start_on_terminal(bool ignore_hangup) {
    int err[2];
    Terminal terminal;
    if (pipe(err) != 0) {
        return terminal;
    }
    terminal.pid = forkpty(&terminal.master, nullptr, nullptr, nullptr);
    if (terminal.pid == 0) {
        dup2(err[1], 2);
        close(err[0]);
        close(err[1]);
        if (ignore_hangup) {
            signal(SIGHUP, SIG_IGN);
        }
        exec_program();
    }
    close(err[1]);
    terminal.errors = err[0];
    return terminal;
}

// Waits up to ten seconds for the end of the program; its exit status, or -1.
int finish(const Terminal& terminal, std::string& errors) {
    int status = -1;
    for (int tries = 0; tries < 1000; ++tries) {
        if (waitpid(terminal.pid, &status, WNOHANG) == terminal.pid) {
            break;
        }
        usleep(10000);
        status = -1;
    }
    if (status == -1) {
        kill(terminal.pid, SIGKILL);
        waitpid(terminal.pid, nullptr, 0);
    }
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(terminal.errors, buffer, sizeof buffer)) > 0) {
        errors.append(buffer, static_cast<std::size_t>(got));
    }
    close(terminal.errors);
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Session, EndOfInputAtATerminalIsRemembered) {
    // 3, Ctrl-D (the 3 goes to the program without a line end), Ctrl-D (the end of input): the
    // view screen, and then the program ends; a third Ctrl-D is never needed.
    const Terminal terminal = start_on_terminal(false);
    ASSERT_GE(terminal.pid, 0);
    std::string seen;
    ASSERT_TRUE(await(terminal.master, seen, "4. Exit")) << seen;
    ASSERT_EQ(write(terminal.master, "3\x04", 2), 2);
    usleep(100000);
    ASSERT_EQ(write(terminal.master, "\x04", 1), 1);
    EXPECT_TRUE(await(terminal.master, seen, "Kontrolnaya summa")) << seen;
    std::string errors;
    EXPECT_EQ(finish(terminal, errors), 0);
    EXPECT_EQ(errors, "");
    close(terminal.master);
}

TEST(Session, ATerminalHungUpWhileHangUpsAreIgnored) {
    const Terminal terminal = start_on_terminal(true);
    ASSERT_GE(terminal.pid, 0);
    std::string seen;
    ASSERT_TRUE(await(terminal.master, seen, "4. Exit")) << seen;
    close(terminal.master);  // the terminal goes away under the waiting program
    std::string errors;
    EXPECT_EQ(finish(terminal, errors), 1);
    // The line end after the failed read cannot reach the terminal either: both are told.
    EXPECT_EQ(errors, "sortlab: cannot write to standard output: " + reason(EIO) +
                          "\nsortlab: cannot read standard input: " + reason(EIO) + "\n");
}

}  // namespace

namespace {

// The number of random arrays that keeps this build of sortlab-compare busy on one worker for
// about SECONDS of processor time, natively, under an emulator or under the sanitizers alike:
// measured on a short run first. Its processor time, unlike the time on the clock, does not
// shrink when other tests leave the machine, so the run lasts at least as long on the clock.
std::string arrays_for(double seconds) {
    const Outcome timed =
        run_program("", {.seconds = 120, .compare = {"--random", "1000", "--jobs", "1"}});
    const double taken = std::max(timed.cpu_seconds, 0.001);
    return std::to_string(
        std::clamp(static_cast<long long>(1000 * seconds / taken), 1000LL, 10000000LL));
}

TEST(Compare, ALongRunShowsItsProgressOnATerminalAndErasesIt) {
    // Standard error on a terminal, standard output on a pipe, and a run well past the second
    // after which progress is shown.
    const std::string arrays = arrays_for(3);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        exec_compare({"--csv", "--jobs", "1", "--random", arrays.c_str()});
    }
    close(out[1]);
    // Both are read as they come, so that neither side ever waits for the other; a terminal
    // whose program has gone reports an error rather than an end.
    std::string table;
    std::string shown;
    int fds[2] = {out[0], master};
    while (fds[0] >= 0 || fds[1] >= 0) {
        pollfd ready[2] = {{fds[0], POLLIN, 0}, {fds[1], POLLIN, 0}};
        if (poll(ready, 2, 60000) <= 0) {
            break;
        }
        for (int k = 0; k < 2; ++k) {
            if (fds[k] >= 0 && (ready[k].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                char buffer[4096];
                const ssize_t got = read(fds[k], buffer, sizeof buffer);
                if (got > 0) {
                    (k == 0 ? table : shown).append(buffer, static_cast<std::size_t>(got));
                } else {
                    close(fds[k]);
                    fds[k] = -1;
                }
            }
        }
    }
    int status = -1;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(table.find("random,200,hoare," + arrays + ","), std::string::npos);
    // Drawn again in place: each state begins with a carriage return, and the last erases it.
    EXPECT_TRUE(shown.starts_with("\rsortlab-compare: ")) << shown;
    // The three fixed arrays and the random ones.
    EXPECT_NE(shown.find(" of " + std::to_string(std::stoll(arrays) + 3) + " arrays"),
              std::string::npos)
        << shown;
    EXPECT_TRUE(shown.ends_with("\r\x1b[K")) << shown;
    EXPECT_EQ(shown.find('\n'), std::string::npos) << shown;
}

TEST(Compare, NoProgressWhereStandardErrorIsAPipe) {
    const std::string arrays = arrays_for(3);
    const Outcome run =
        run_program("", {.seconds = 120, .compare = {"--random", arrays.c_str(), "--jobs", "1"}});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("random     hoare"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

}  // namespace
