// Runs the built programs in child processes on POSIX systems: typed input on a pipe or on a
// pseudo-terminal, their whole output, their exit status, and the kernel's view of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// How long any one wait for a child may last before it is taken for hung and killed. It is a net
// against a test that would never end, far beyond what a run needs on any machine, emulator or
// sanitizer; no test asserts anything about how long a run took.
inline constexpr double SAFETY_SECONDS = 600;

// What a run of the built program did.
struct Outcome {
    std::string out;
    std::string err;
    int status = -1;         // exit status, or -1 if it did not exit normally
    bool timed_out = false;  // the safety net was needed: the program was killed
    bool stuck = false;      // it waited for input that the held input could never bring
    long peak_kib = -1;      // peak resident memory, read once the output was Options::until
    long writes = 0;         // write calls the program made, as the kernel counted them
    double cpu_seconds = 0;  // user and system time, for the benchmarks: no test asserts on it
};

// Where the program's standard input comes from.
enum class Stdin { PIPE, FILE, CLOSED };

// Where the program's standard output goes.
enum class Stdout { PIPE, FILE, CLOSED, READER_GONE };

// What a process can be seen asleep in: a read of its standard input, or a poll; READ_ANY, a read
// of any descriptor, such as a file it opened itself; OPEN, the open of a FIFO that waits for its
// reader.
enum class Wait { NONE, READ, POLL, READ_ANY, OPEN };

struct Options {
    const char* program = nullptr;    // another program to run instead, such as /bin/cat
    double seconds = SAFETY_SECONDS;  // the safety net: the run is killed after this long
    Stdout out = Stdout::PIPE;
    const char* path = nullptr;  // for Stdout::FILE
    Stdin in = Stdin::PIPE;
    const char* in_path = nullptr;  // for Stdin::FILE
    bool in_write_only = false;     // for Stdin::FILE: opened for writing, not reading
    bool in_nonblocking = false;    // standard input set non-blocking, as some shells leave it
    long file_limit = -1;           // the child's limit on the size of a file it writes, in bytes
    bool blanks = false;  // instead of the input, blanks without end until Options::until is seen
    // Keep standard input open after the input, as a silent user, until Options::until is seen. A
    // program that is seen asleep waiting for more before that is stopped and Outcome::stuck set.
    bool hold_input = false;
    bool ignore_sigpipe = false;            // start the program with SIGPIPE ignored
    const std::string* until = nullptr;     // once the output is this whole text, peak memory is
                                            // read and standard input closed (blanks: once the
                                            // output holds it)
    Wait until_waiting = Wait::NONE;        // ... and the program is seen asleep in this
    std::vector<const char*> compare = {};  // when not empty: sortlab-compare with these arguments
    std::vector<const char*> trace = {};    // when not empty: sortlab-trace with these arguments
};

// A figure from one of the kernel's files about a process, such as ("io", "syscw: %ld"), or -1.
long proc_figure(int pid, const char* file, const char* format);

// Whether process PID is asleep in WAIT now, as /proc/PID/stat and /proc/PID/syscall show it: a
// state of the program, seen the same way natively and under an emulator.
bool waits_in(int pid, Wait wait);

// In a child process: becomes the built sortlab (or PROGRAM), started through the emulator where
// there is one.
[[noreturn]] void exec_program(const char* program = nullptr);

// In a child process: becomes the built sortlab-compare with these arguments, started through the
// emulator where there is one.
[[noreturn]] void exec_compare(std::vector<const char*> arguments);

// In a child process: becomes the built sortlab-trace with these arguments, started through the
// emulator where there is one.
[[noreturn]] void exec_trace(std::vector<const char*> arguments);

// Runs the built sortlab with this input on a pipe.
Outcome run_program(const std::string& input, const Options& options = {});

struct TerminalOptions {
    bool err_on_pipe = true;   // standard error on a pipe of its own instead of the terminal
    bool out_on_pipe = false;  // standard output on a pipe of its own instead of the terminal
    bool ignore_hangup = false;
    unsigned short columns = 0;             // the terminal's width, when not the system's default
    std::vector<const char*> compare = {};  // when not empty: sortlab-compare with these arguments
    std::vector<const char*> trace = {};    // when not empty: sortlab-trace with these arguments
};

// The built sortlab (or sortlab-compare, or sortlab-trace) on a pseudo-terminal, as in a user's
// session; the test is the terminal, on the master side. Whatever is still running when it goes out
// of scope is killed.
struct Terminal {
    explicit Terminal(const TerminalOptions& options = {});
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    int pid = -1;
    int master = -1;
    int output = -1;          // standard output where it is a pipe
    int errors = -1;          // standard error where it is a pipe
    std::string screen;       // everything the terminal has shown
    std::string out;          // standard output where it is a pipe
    std::string err;          // standard error where it is a pipe
    std::size_t awaited = 0;  // where in the screen the next awaited text is looked for
};

// Reads on until the screen shows TEXT after the text awaited before; false if the program ended
// first.
bool await_text(Terminal& terminal, const std::string& text);

// Reads on until the program is asleep in a read of its standard input (of any descriptor, with
// Wait::READ_ANY), having finished more than AFTER reads; the number it had finished then, or -1 if
// it ended first.
long await_read(Terminal& terminal, long after = -1, Wait wait = Wait::READ);

// Types TEXT on the terminal; false if it could not all be written.
bool type(Terminal& terminal, std::string_view text);

// The terminal goes away: its master side is closed.
void hang_up(Terminal& terminal);

// Reads everything to the end and waits for the end of the program; its exit status, or -1 if it
// did not exit normally. WRITES, where given, gets the write calls it made.
int finish(Terminal& terminal, long* writes = nullptr);

}  // namespace testing_support
