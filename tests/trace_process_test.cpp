// sortlab-trace's player as a process on a pseudo-terminal: the keys step and go back; the screen,
// read through a small model of a terminal, holds every line at each size; and the terminal's
// settings are the same after q, every signal, a failed write, and a stop and continue as before.
// Every wait is for a state: a text on the screen, or the process stopped or ended.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "player_terminal.h"
#include "process.h"
#include "support.h"

namespace {

using namespace testing_support::terminal;

// A permutation of 1..200 that every layout shows with fields of four columns.
std::vector<int> mixed_values() {
    std::vector<int> values(200);
    for (int k = 0; k < 200; ++k) {
        values[static_cast<std::size_t>(k)] = k * 37 % 200 + 1;
    }
    return values;
}

// The scratch file of this test process that holds the player's values.
std::string values_path() {
    return testing_support::own_temp_path("player-values.txt").string();
}

// The values in the scratch file, for --values.
std::string values_file(const std::vector<int>& values) {
    std::string path = values_path();
    std::FILE* file = std::fopen(path.c_str(), "w");
    for (const int value : values) {
        std::fprintf(file, "%d\n", value);
    }
    std::fclose(file);
    return path;
}

TEST(PlayerOnATerminal, KeysStepAndGoBackAndQGivesTheTerminalBack) {
    Player p({"hoare", "--input", "ascending"});  // the player by default on a terminal
    ASSERT_TRUE(p.await("Step 0 of "));
    EXPECT_TRUE(raw(p.mode()));
    std::size_t mark = p.screen.size();
    p.type(" ");
    ASSERT_TRUE(p.await("Step 1 of ", mark));
    // The partition's bounds in reverse video, nothing written.
    EXPECT_NE(p.screen.find("\x1b[7m1\x1b[m", mark), std::string::npos);
    EXPECT_NE(p.screen.find("\x1b[7m200\x1b[m", mark), std::string::npos);
    mark = p.screen.size();
    p.type("m");
    ASSERT_TRUE(p.await("Step 201 of ", mark));
    EXPECT_NE(p.screen.find("\x1b[7m\x1b[1m100\x1b[m", mark), std::string::npos);
    mark = p.screen.size();
    p.type("\x1b[D");
    ASSERT_TRUE(p.await("Step 200 of ", mark));
    mark = p.screen.size();
    p.type("q");
    int status = 0;
    EXPECT_FALSE(p.wait_change(status));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(same(p.mode(), p.before));
    p.await("\x1b[?25h", mark);  // the cursor shown again
}

// A shell with job control in miniature, the session leader of the player's terminal: the player
// in a process group of its own in the foreground, as a shell starts a job. It tells the test
// through a pipe when the player stops ('S') or ends ('E'), and on the test's word ('c') takes it
// to the foreground again and continues it, as fg does.
struct JobShell {
    Player& p;
    int reports = -1;  // from the shell
    int orders = -1;   // to the shell

    JobShell(Player& player, std::vector<const char*> args) : p(player) {
        int up[2];
        int down[2];
        if (pipe(up) != 0 || pipe(down) != 0) {
            ADD_FAILURE() << "pipe: " << std::strerror(errno);
            return;
        }
        const std::vector<const char*> command = command_of(std::move(args));
        const pid_t shell = fork();
        if (shell == 0) {
            close(up[0]);
            close(down[1]);
            run_shell(command, up[1], down[0]);
        }
        close(up[1]);
        close(down[0]);
        reports = up[0];
        orders = down[1];
        pid_t player_pid = -1;
        if (read(reports, &player_pid, sizeof player_pid) != sizeof player_pid) {
            ADD_FAILURE() << "the shell did not start the player";
        }
        p.pid = player_pid;
    }
    ~JobShell() {
        close(orders);  // the shell ends with the player, which Player's end kills
        close(reports);
    }
    JobShell(const JobShell&) = delete;
    JobShell& operator=(const JobShell&) = delete;

    [[noreturn]] void run_shell(const std::vector<const char*>& command, int up, int down) {
        setsid();
        ioctl(p.slave, TIOCSCTTY, 0);
        signal(SIGTTOU, SIG_IGN);  // the shell hands the terminal over from the background
        const pid_t job = fork();
        if (job == 0) {
            setpgid(0, 0);
            tcsetpgrp(p.slave, getpgrp());
            signal(SIGTTOU, SIG_DFL);
            dup2(p.slave, 0);
            dup2(p.slave, 1);
            dup2(p.slave, 2);
            for (const int fd : {p.master, p.slave, up, down}) {
                close(fd);
            }
            execvp(command[0], const_cast<char* const*>(command.data()));
            _exit(127);
        }
        setpgid(job, job);
        if (write(up, &job, sizeof job) != sizeof job) {
            _exit(1);
        }
        for (;;) {
            int status = 0;
            if (waitpid(job, &status, WUNTRACED) < 0 && errno == EINTR) {
                continue;
            }
            if (!WIFSTOPPED(status)) {
                _exit(write(up, "E", 1) == 1 ? 0 : 1);
            }
            tcsetpgrp(p.slave, getpgrp());
            if (write(up, "S", 1) != 1) {
                _exit(1);
            }
            char order = 0;
            if (read(down, &order, 1) != 1) {
                _exit(0);
            }
            tcsetpgrp(p.slave, job);
            kill(-job, SIGCONT);
        }
    }

    // Reads the terminal on until the shell reports; the report.
    char await_report() {
        const auto deadline = safety_net();
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd ready[2] = {{reports, POLLIN, 0}, {p.master, POLLIN, 0}};
            poll(ready, 2, 1000);
            if (ready[0].revents != 0) {
                char report = 0;
                return read(reports, &report, 1) == 1 ? report : '?';
            }
            if (ready[1].revents != 0) {
                p.read_some();
            }
        }
        ADD_FAILURE() << "the shell never reported";
        return '?';
    }
    void continue_job() const { ASSERT_EQ(write(orders, "c", 1), 1); }
};

TEST(PlayerOnATerminal, UnderJobControlAStopGivesTheTerminalBackAndTheContinueTakesItAgain) {
    // Ctrl-Z typed, and SIGTSTP sent by another program.
    for (const bool typed : {true, false}) {
        SCOPED_TRACE(typed ? "Ctrl-Z" : "SIGTSTP");
        Start terminal_only;
        terminal_only.program = false;
        Player p({}, terminal_only);
        JobShell shell(p, {"heap", "--play"});
        ASSERT_GT(p.pid, 0);
        ASSERT_TRUE(p.await("Step 0 of "));
        p.type(" ");
        ASSERT_TRUE(p.await("Step 1 of "));
        p.await_read();
        std::size_t mark = p.screen.size();
        if (typed) {
            p.type("\x1a");
        } else {
            kill(p.pid, SIGTSTP);
        }
        ASSERT_EQ(shell.await_report(), 'S');
        EXPECT_TRUE(same(p.mode(), p.before));
        p.await("\x1b[?25h", mark);  // the cursor shown for the shell
        mark = p.screen.size();
        shell.continue_job();
        // The whole screen again, where it was left, in raw mode again.
        ASSERT_TRUE(p.await("\x1b[2J", mark));
        ASSERT_TRUE(p.await("Step 1 of ", mark));
        EXPECT_TRUE(raw(p.mode()));
        const std::size_t later = p.screen.size();
        p.type(" ");
        ASSERT_TRUE(p.await("Step 2 of ", later));
        p.type("q");
        ASSERT_EQ(shell.await_report(), 'E');
        EXPECT_TRUE(same(p.mode(), p.before));
        p.pid = -1;  // reaped by the shell
    }
}

TEST(PlayerOnATerminal, WithoutJobControlCtrlZIsIgnored) {
    // The player leads a session of its own: its process group is orphaned, and no one could
    // ever continue it. It stopped for good once.
    Player p({"heap", "--play"});
    ASSERT_TRUE(p.await("Step 0 of "));
    p.await_read();
    p.type("\x1a");
    const std::size_t mark = p.screen.size();
    p.type(" ");
    ASSERT_TRUE(p.await("Step 1 of ", mark));
    p.await_read();
    EXPECT_EQ(p.screen.find("\x1b[?25h", mark), std::string::npos);  // nothing given back
    int status = 0;
    EXPECT_EQ(waitpid(p.pid, &status, WNOHANG | WUNTRACED), 0);  // neither stopped nor ended
    EXPECT_TRUE(raw(p.mode()));
    p.type("q");
    EXPECT_FALSE(p.wait_change(status));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(same(p.mode(), p.before));
}

TEST(PlayerOnATerminal, SigtermSigintSighupAndSigquitGiveTheTerminalBackAndEndItByTheSignal) {
    struct Row {
        int signal_number;
        std::vector<const char*> args;
    };
    const Row rows[] = {
        {SIGTERM, {"shell", "--input", "descending", "--play"}},
        {SIGINT, {"heap", "--play"}},
        {SIGHUP, {"heap", "--play"}},
        {SIGQUIT, {"hoare", "--play"}},  // Ctrl-\\ : it left raw mode on once
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(strsignal(row.signal_number));
        Player p(row.args);
        ASSERT_TRUE(p.await("Step 0 of "));
        p.type("  ");
        ASSERT_TRUE(p.await("Step 2 of "));
        p.await_read();
        kill(p.pid, row.signal_number);
        int status = 0;
        EXPECT_FALSE(p.wait_change(status));
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), row.signal_number);
        EXPECT_TRUE(same(p.mode(), p.before));
    }
}

// The events of the shell sort of VALUES, as many as the rows of its CSV trace.
long events_of(const std::string& values_path) {
    std::string command = std::string(
#ifdef SORTLAB_EMULATOR
                              SORTLAB_EMULATOR " "
#endif
                              SORTLAB_TRACE_EXE) +
                          " shell --csv --values " + values_path;
    std::FILE* pipe = popen(command.c_str(), "r");
    long rows = 0;
    for (int ch = 0; (ch = std::fgetc(pipe)) != EOF;) {
        rows += ch == '\n' ? 1 : 0;
    }
    pclose(pipe);
    return rows - 1;  // the heading
}

// TEXT as a row of a screen WIDEST columns wide shows it: cut, without trailing blanks.
std::string cut(const std::string& text, std::size_t widest) {
    const std::string shown = text.substr(0, widest);
    return shown.substr(0, shown.find_last_not_of(' ') + 1);
}

// What a laid-out screen must hold: the title on top, then the listing, every value of ARRAY that
// the counter line says is shown, in order; then the status line, cut to the width, and the keys,
// whole, with the PROMPT below them, or on their row where the terminal is short. Nothing reaches
// the last column and nothing has scrolled.
void expect_screen(const ScreenModel& s, const std::vector<int>& array, const std::string& status,
                   const std::string& prompt) {
    const std::size_t widest = static_cast<std::size_t>(std::min(s.columns, 80) - 1);
    EXPECT_FALSE(s.last_column_reached);
    EXPECT_EQ(s.scrolled, 0);
    EXPECT_EQ(s.line(1),
              cut("sortlab-trace: shell sort of the values of " + values_path(), widest));
    const int counter = s.find_row("M = ");
    ASSERT_GT(counter, 2);
    std::size_t first = 1;
    std::size_t last = array.size();
    const std::string counter_line = s.line(counter);
    const std::size_t range = counter_line.find("A[");
    if (range != std::string::npos) {  // only a part of the listing shown
        std::sscanf(counter_line.c_str() + range, "A[%zu]..A[%zu]", &first, &last);
    }
    std::vector<int> shown;
    for (int r = 2; r < counter; ++r) {
        const std::vector<int> row = numbers_of(s.line(r));
        shown.insert(shown.end(), row.begin(), row.end());
    }
    const std::vector<int> expected(array.begin() + static_cast<long>(first) - 1,
                                    array.begin() + static_cast<long>(last));
    EXPECT_EQ(shown, expected) << "A[" << first << "]..A[" << last << "]";
    if (!status.empty()) {  // the status line in full, where the test knows it
        EXPECT_EQ(s.line(counter + 1), cut(status, widest));
    }
    const std::string keys = s.line(counter + 2);
    if (counter + 2 == s.rows && !prompt.empty()) {
        // The keys give way to the prompt, which names the keys that matter at the end.
        EXPECT_EQ(keys, cut(prompt + " (b back, ? keys, q quit)", widest));
        return;
    }
    EXPECT_EQ(counter + 3 <= s.rows ? s.line(counter + 3) : "", prompt);
    // Whole, not cut: every key named, the help and q last.
    EXPECT_EQ(keys.rfind("space", 0), 0u) << keys;
    EXPECT_TRUE(keys.ends_with("? keys, q quit")) << keys;
    EXPECT_NE(keys.find('+'), std::string::npos) << keys;
}

TEST(PlayerOnATerminal, EachSizeHoldsEveryLineAndTheValuesAtTheStartAndTheEnd) {
    const std::vector<int> start = mixed_values();
    std::vector<int> sorted = start;
    std::sort(sorted.begin(), sorted.end());
    const std::string path = values_file(start);
    const std::string total = std::to_string(events_of(path));
    struct Size {
        unsigned short rows;
        unsigned short columns;
    };
    for (const Size size :
         {Size{25, 80}, Size{24, 80}, Size{20, 60}, Size{12, 40}, Size{12, 200}, Size{40, 45}}) {
        SCOPED_TRACE(std::to_string(size.columns) + " x " + std::to_string(size.rows));
        Start at;
        at.rows = size.rows;
        at.columns = size.columns;
        Player p({"shell", "--values", path.c_str()}, at);
        const std::string first = "Step 0 of " + total + ": the start, nothing counted yet";
        ASSERT_TRUE(
            p.await(first.substr(0, std::min<std::size_t>(first.size(), size.columns - 1))));
        p.await_read();
        expect_screen(p.model, start, first, "");
        const std::size_t mark = p.screen.size();
        p.type("e");
        ASSERT_TRUE(p.await("Step " + total + " of " + total, mark));
        p.await_read();
        const int counter = p.model.find_row("M = ");
        ASSERT_GT(counter, 0);
        expect_screen(p.model, sorted, "", "The end: the array is sorted");
        EXPECT_EQ(p.model.line(counter + 1).rfind("Step " + total + " of " + total + ": ", 0), 0u);
        p.type("q");
        int status = 0;
        EXPECT_FALSE(p.wait_change(status));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::remove(path.c_str());
}

TEST(PlayerOnATerminal, TooSmallAWindowAsksForMoreAndAResizeOrCtrlLDrawsItAnew) {
    const std::vector<int> start = mixed_values();
    const std::string path = values_file(start);
    for (const bool narrow : {true, false}) {
        Start at;
        at.rows = narrow ? 12 : 11;
        at.columns = narrow ? 39 : 40;
        Player p({"shell", "--values", path.c_str()}, at);
        ASSERT_TRUE(p.await("Make the window at least 40 x 12"));
        p.await_read();
        EXPECT_EQ(p.model.line(1), "Make the window at least 40 x 12");
        for (int r = 2; r <= p.model.rows; ++r) {
            EXPECT_EQ(p.model.line(r), "") << r;
        }
        // The keys still act while the window is too small.
        p.type(" ");
        p.await_read();
        std::size_t mark = p.screen.size();
        p.resize(24, 80);
        ASSERT_TRUE(p.await("Step 1 of ", mark));
        p.await_read();
        const int counter = p.model.find_row("M = ");
        ASSERT_GT(counter, 0);
        EXPECT_EQ(counter, 22);  // 20 lines of ten values, as at 80 x 25
        EXPECT_EQ(p.model.line(counter + 2).rfind("space on, b back, ", 0), 0u);
        // Ctrl-L: everything drawn again over a screen cleared first.
        mark = p.screen.size();
        p.type("\x0c");
        ASSERT_TRUE(p.await("\x1b[2J", mark));
        ASSERT_TRUE(p.await("Step 1 of ", mark));
        p.await_read();
        EXPECT_EQ(p.model.find_row("M = "), 22);
        EXPECT_FALSE(p.model.last_column_reached);
        p.type("q");
        int status = 0;
        EXPECT_FALSE(p.wait_change(status));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_TRUE(same(p.mode(), p.before));
    }
    std::remove(path.c_str());
}

TEST(PlayerOnATerminal, ALoneEscIsAKeyAndUnknownSequencesAreSkippedWhole) {
    Player p({"heap", "--play"});
    ASSERT_TRUE(p.await("Step 0 of "));
    p.type("g5");
    ASSERT_TRUE(p.await("Go to step: 5"));
    p.await_read();
    // Esc alone, after its pause, leaves the step number being typed; the key after it is its own.
    p.type("\x1b");
    ASSERT_TRUE(p.await_screen([](const ScreenModel& s) { return s.line(25).empty(); }));
    std::size_t mark = p.screen.size();
    p.type("\x1b ");
    ASSERT_TRUE(p.await("Step 1 of ", mark));
    // Sequences that name no key of the player's, whose bytes would be e (the end), m (a move) and
    // p (a pass), then a space: one step on, nothing more.
    p.await_read();
    mark = p.screen.size();
    p.type("\x1b[5e\x1bOm\x1b[1;5p\x1b[?25e \x1b[C");
    ASSERT_TRUE(p.await("Step 3 of ", mark));
    p.await_read();
    EXPECT_EQ(p.screen.find("Step 4 of ", mark), std::string::npos);
    EXPECT_EQ(p.model.line(23).rfind("Step 3 of ", 0), 0u) << p.model.line(23);
    p.type("q");
    int status = 0;
    EXPECT_FALSE(p.wait_change(status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(PlayerOnATerminal, AFailedWriteEndsItWithStatus1AndTheTerminalBackWhileKeysStillCome) {
    int out[2];
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);  // the reader's end never goes to the player
    Start at;
    at.out_pipe = out[1];
    Player p({"heap", "--play"}, at);
    close(out[1]);
    // The first screen is read here, then the reader goes: every write after that fails.
    std::string shown;
    char buffer[4096];
    while (shown.find("Step 0 of ") == std::string::npos) {
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        ASSERT_GT(got, 0);
        shown.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);
    // Keys without end, as fast as the terminal takes them, until it has gone.
    int status = 0;
    const auto deadline = safety_net();
    while (waitpid(p.pid, &status, WNOHANG) != p.pid) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "it never ended";
        pollfd room{p.master, POLLOUT, 0};
        if (poll(&room, 1, 10) > 0) {
            ASSERT_EQ(write(p.master, " ", 1), 1);
        }
    }
    p.pid = -1;
    EXPECT_TRUE(p.await("cannot write to standard output"));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(same(p.mode(), p.before));
}

TEST(PlayerOnATerminal, AHangUpEndsItWithStatus1) {
    // SIGHUP ignored, as under nohup: the player finds its reads and writes failing instead.
    Start at;
    at.ignore_hangup = true;
    Player p({"heap", "--play"}, at);
    ASSERT_TRUE(p.await("Step 0 of "));
    p.await_read();
    close(p.master);
    p.master = -1;
    int status = 0;
    EXPECT_FALSE(p.wait_change(status));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST(PlayerOnATerminal, KeysFromAPipeAndTheTraceByDefaultOffATerminal) {
    std::string command = std::string("printf 'mmmq' | ") +
#ifdef SORTLAB_EMULATOR
                          SORTLAB_EMULATOR + " " +
#endif
                          SORTLAB_TRACE_EXE + " hoare --play";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    for (std::size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.append(buffer, got);
    }
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_NE(out.find("Step 0 of "), std::string::npos);
    EXPECT_NE(out.find("exchanged"), std::string::npos);

    command = std::string(
#ifdef SORTLAB_EMULATOR
                  SORTLAB_EMULATOR " "
#endif
                  SORTLAB_TRACE_EXE) +
              " heap --input zero | tail -n 1";
    pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    out.clear();
    for (std::size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.append(buffer, got);
    }
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(out, "M =      0 C =    298\n");
}

}  // namespace
