// sortlab-trace's player as a process on a pseudo-terminal: the keys step and go back, and the
// terminal's settings are the same after q, SIGTERM, SIGINT, SIGHUP, and a stop and continue as
// before. Every wait is for a state: a text on the screen, or the process stopped or ended.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "process.h"

namespace {

// The player on a pseudo-terminal of its own, the controlling terminal of its session.
struct Player {
    int master = -1;
    int slave = -1;  // kept open here, to read the terminal's settings at any time
    pid_t pid = -1;
    std::string screen;  // everything written so far
    termios before{};    // the terminal's settings before the program started

    explicit Player(std::vector<const char*> args) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
            ADD_FAILURE() << "openpty: " << std::strerror(errno);
            return;
        }
        // Read before the program starts: once it runs, it may take raw mode at any moment.
        tcgetattr(slave, &before);
        args.insert(args.begin(), SORTLAB_TRACE_EXE);
#ifdef SORTLAB_EMULATOR
        args.insert(args.begin(), SORTLAB_EMULATOR);
#endif
        args.push_back(nullptr);
        pid = fork();
        if (pid == 0) {
            setsid();
            ioctl(slave, TIOCSCTTY, 0);
            dup2(slave, 0);
            dup2(slave, 1);
            dup2(slave, 2);
            close(master);
            close(slave);
            execvp(args[0], const_cast<char* const*>(args.data()));
            _exit(127);
        }
    }
    ~Player() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        close(master);
        close(slave);
    }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Reads the screen until TEXT appears after FROM; false if the program is gone first. The
    // deadline only stops a broken run from hanging the tests.
    bool await(const std::string& text, std::size_t from = 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (screen.find(text, from) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "never shown: " << text;
                return false;
            }
            pollfd ready{master, POLLIN, 0};
            if (poll(&ready, 1, 1000) <= 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = read(master, buffer, sizeof buffer);
            if (got <= 0) {
                ADD_FAILURE() << "the terminal closed before: " << text;
                return false;
            }
            screen.append(buffer, static_cast<std::size_t>(got));
        }
        return true;
    }
    // Waits until the program sleeps in a read of standard input, waiting for a key, as the kernel
    // shows it (under an emulator, the emulator's own read).
    void await_read() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < deadline) {
            if (testing_support::waits_in(pid, testing_support::Wait::READ)) {
                return;
            }
            usleep(1000);
        }
        ADD_FAILURE() << "never waiting in a read";
    }
    void type(const std::string& keys) const {
        ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    termios mode() const {
        termios now{};
        tcgetattr(slave, &now);
        return now;
    }
    // Waits for the process to stop (true) or end; the status in STATUS.
    bool wait_change(int& status) {
        status = 0;
        while (waitpid(pid, &status, WUNTRACED) < 0) {
            if (errno != EINTR) {
                return false;
            }
        }
        if (WIFSTOPPED(status)) {
            return true;
        }
        pid = -1;
        return false;
    }
};

bool same(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

bool raw(const termios& t) {
    return (t.c_lflag & ICANON) == 0 && (t.c_lflag & ECHO) == 0;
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

TEST(PlayerOnATerminal, AStopGivesTheTerminalBackAndTheContinueTakesItAgainAndRedraws) {
    Player p({"heap", "--play"});
    ASSERT_TRUE(p.await("Step 0 of "));
    p.type(" ");
    ASSERT_TRUE(p.await("Step 1 of "));
    p.await_read();
    kill(p.pid, SIGTSTP);
    int status = 0;
    ASSERT_TRUE(p.wait_change(status));
    EXPECT_TRUE(same(p.mode(), p.before));
    const std::size_t mark = p.screen.size();
    kill(p.pid, SIGCONT);
    // The whole screen again, where it was left, in raw mode again.
    ASSERT_TRUE(p.await("\x1b[2J", mark));
    ASSERT_TRUE(p.await("Step 1 of ", mark));
    EXPECT_TRUE(raw(p.mode()));
    const std::size_t later = p.screen.size();
    p.type(" ");
    ASSERT_TRUE(p.await("Step 2 of ", later));
    p.type("q");
    EXPECT_FALSE(p.wait_change(status));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(same(p.mode(), p.before));
}

TEST(PlayerOnATerminal, SigtermSigintAndSighupGiveTheTerminalBackAndEndItByTheSignal) {
    struct Row {
        int signal_number;
        std::vector<const char*> args;
    };
    const Row rows[] = {
        {SIGTERM, {"shell", "--input", "descending", "--play"}},
        {SIGINT, {"heap", "--play"}},
        {SIGHUP, {"heap", "--play"}},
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
