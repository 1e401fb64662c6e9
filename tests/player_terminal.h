// The built sortlab-trace's player on a pseudo-terminal of its own, for the tests that run it as
// a process: a small model of the terminal that reads back what it shows, the player started on
// it at a given size, the keys typed, and the states waited for (a text on the screen, the
// program asleep in its read, stopped or ended), never a time.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"

namespace testing_support::terminal {

// The moment SAFETY_SECONDS from now, past which a wait for a state of the program gives up.
inline std::chrono::steady_clock::time_point safety_net() {
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(
               std::chrono::duration<double>(testing_support::SAFETY_SECONDS));
}

// A terminal of ROWS x COLUMNS as the player drives it: the cursor moves, the erasures, the
// video attributes it uses, the text, a line end (CR LF from the terminal's output processing)
// and the scroll at the bottom. Whatever reaches the last column, which could wrap, is noted.
struct ScreenModel {
    int rows;
    int columns;
    std::vector<std::string> text;
    int row = 0;
    int column = 0;
    bool last_column_reached = false;
    int scrolled = 0;  // lines pushed off the top
    bool cursor_shown = true;
    std::string pending;  // an escape sequence not yet whole

    ScreenModel(int rows_, int columns_)
        : rows(rows_), columns(columns_), text(static_cast<std::size_t>(rows_), blank()) {}

    std::string blank() const { return std::string(static_cast<std::size_t>(columns), ' '); }

    void feed(const std::string& bytes) {
        for (const char ch : bytes) {
            if (!pending.empty()) {
                pending += ch;
                const auto last = static_cast<unsigned char>(ch);
                if (pending.size() > 2 && last >= 0x40 && last <= 0x7e) {
                    escape(pending.substr(2, pending.size() - 3), ch);
                    pending.clear();
                }
            } else if (ch == '\x1b') {
                pending = "\x1b";
            } else {
                put(ch);
            }
        }
    }

    void escape(const std::string& args, char code) {
        if (code == 'H') {
            int r = 1;
            int c = 1;
            std::sscanf(args.c_str(), "%d;%d", &r, &c);
            row = std::clamp(r, 1, rows) - 1;
            column = std::clamp(c, 1, columns) - 1;
        } else if (code == 'J') {
            std::fill(text.begin(), text.end(), blank());
        } else if (code == 'K') {
            text[static_cast<std::size_t>(row)].replace(
                static_cast<std::size_t>(column), static_cast<std::size_t>(columns - column),
                static_cast<std::size_t>(columns - column), ' ');
        } else if (args == "?25l" || args == "?25h") {
            cursor_shown = code == 'h';
        }  // m: the looks, which the rows as text do not show
    }

    void put(char ch) {
        if (ch == '\r') {
            column = 0;
        } else if (ch == '\n') {
            if (row + 1 < rows) {
                ++row;
            } else {
                text.erase(text.begin());
                text.push_back(blank());
                ++scrolled;
            }
        } else if (column < columns) {
            last_column_reached = last_column_reached || column == columns - 1;
            text[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = ch;
            ++column;
        } else {
            last_column_reached = true;
        }
    }

    // Row R (from 1) without its trailing blanks.
    std::string line(int r) const {
        const std::string& t = text[static_cast<std::size_t>(r - 1)];
        return t.substr(0, t.find_last_not_of(' ') + 1);
    }
    // The first row from 1 that starts with PREFIX, or 0.
    int find_row(const std::string& prefix) const {
        for (int r = 1; r <= rows; ++r) {
            if (line(r).rfind(prefix, 0) == 0) {
                return r;
            }
        }
        return 0;
    }
};

// The whole numbers on a row, in order.
inline std::vector<int> numbers_of(const std::string& row) {
    std::istringstream in(row);
    std::vector<int> found;
    for (int value = 0; in >> value;) {
        found.push_back(value);
    }
    return found;
}

// The built sortlab-trace with ARGS, through the emulator where there is one, for execvp.
inline std::vector<const char*> command_of(std::vector<const char*> args) {
    args.insert(args.begin(), SORTLAB_TRACE_EXE);
#ifdef SORTLAB_EMULATOR
    args.insert(args.begin(), SORTLAB_EMULATOR);
#endif
    args.push_back(nullptr);
    return args;
}

// How the player is started on its terminal.
struct Start {
    unsigned short rows = 25;
    unsigned short columns = 80;
    int out_pipe = -1;    // standard output to this pipe instead of the terminal
    bool program = true;  // false: only the terminal, for a shell to start the program on
    bool ignore_hangup = false;
};

// The player on a pseudo-terminal of its own, the controlling terminal of its session: a process
// group that no shell holds, so one without job control.
struct Player {
    int master = -1;
    int slave = -1;  // kept open here, to read the terminal's settings at any time
    pid_t pid = -1;
    std::string screen;  // everything written so far
    ScreenModel model;
    termios before{};  // the terminal's settings before the program started

    explicit Player(std::vector<const char*> args, const Start& start = {})
        : model(start.rows, start.columns) {
        winsize size{};
        size.ws_row = start.rows;
        size.ws_col = start.columns;
        if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
            ADD_FAILURE() << "openpty: " << std::strerror(errno);
            return;
        }
        // Read before the program starts: once it runs, it may take raw mode at any moment.
        tcgetattr(slave, &before);
        if (!start.program) {
            return;
        }
        const std::vector<const char*> command = command_of(std::move(args));
        pid = fork();
        if (pid == 0) {
            setsid();
            ioctl(slave, TIOCSCTTY, 0);
            dup2(slave, 0);
            dup2(start.out_pipe >= 0 ? start.out_pipe : slave, 1);
            dup2(slave, 2);
            close(master);
            close(slave);
            if (start.ignore_hangup) {
                signal(SIGHUP, SIG_IGN);
            }
            const rlimit no_core{0, 0};  // SIGQUIT's default leaves no core file behind
            setrlimit(RLIMIT_CORE, &no_core);
            execvp(command[0], const_cast<char* const*>(command.data()));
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

    // Reads the screen until OK holds of its model; false if the program is gone first. The
    // deadline only stops a broken run from hanging the tests.
    bool await_screen(const std::function<bool(const ScreenModel&)>& ok) {
        const auto deadline = safety_net();
        while (!ok(model)) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the screen never came to the state awaited";
                return false;
            }
            if (!read_some()) {
                ADD_FAILURE() << "the terminal closed before the state awaited";
                return false;
            }
        }
        return true;
    }
    // One read of what the terminal shows, waited for at most a second; false at its end.
    bool read_some() {
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, 1000) <= 0) {
            return true;
        }
        char buffer[4096];
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got <= 0) {
            return false;
        }
        const std::string bytes(buffer, static_cast<std::size_t>(got));
        screen += bytes;
        model.feed(bytes);
        return true;
    }
    // A new size, as a user resizes the window: the terminal tells the player with SIGWINCH.
    void resize(unsigned short rows, unsigned short columns) {
        winsize size{};
        size.ws_row = rows;
        size.ws_col = columns;
        model = ScreenModel(rows, columns);
        ioctl(master, TIOCSWINSZ, &size);
    }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Reads the screen until TEXT appears after FROM; false if the program is gone first. The
    // deadline only stops a broken run from hanging the tests.
    bool await(const std::string& text, std::size_t from = 0) {
        const auto deadline = safety_net();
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
            model.feed(std::string(buffer, static_cast<std::size_t>(got)));
        }
        return true;
    }
    // Waits until the program sleeps waiting for a key, as the kernel shows it (under an emulator,
    // the emulator's own call): in the poll of its keys and its signals' word, or in a read.
    void await_read() const {
        const auto deadline = safety_net();
        while (std::chrono::steady_clock::now() < deadline) {
            if (testing_support::waits_in(pid, testing_support::Wait::POLL) ||
                testing_support::waits_in(pid, testing_support::Wait::READ)) {
                return;
            }
            poll(nullptr, 0, 1);  // a millisecond between two looks at the process's state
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

// The terminal's settings the same in every field that tcgetattr gives.
inline bool same(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && a.c_line == b.c_line &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 && cfgetispeed(&a) == cfgetispeed(&b) &&
           cfgetospeed(&a) == cfgetospeed(&b);
}

inline bool raw(const termios& t) {
    return (t.c_lflag & ICANON) == 0 && (t.c_lflag & ECHO) == 0;
}

}  // namespace testing_support::terminal
