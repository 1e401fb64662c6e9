// Runs the built program in a child process on POSIX systems: typed input on a pipe, its whole
// output, its exit status, and the kernel's figures about it.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// What a run of the built program did.
struct Outcome {
    std::string out;
    std::string err;
    int status = -1;  // exit status, or -1 if it did not exit normally
    bool timed_out = false;
    long peak_kib = -1;      // peak resident memory, read once the output was Options::until
    long writes = 0;         // write calls the program made, as the kernel counted them
    double cpu_seconds = 0;  // user and system time
    double seen_after = -1;  // seconds until the output held Options::until, or -1
};

// Where the program's standard input comes from.
enum class Stdin { PIPE, FILE, CLOSED };

// Where the program's standard output goes.
enum class Stdout { PIPE, FILE, CLOSED, READER_GONE };

struct Options {
    const char* program = nullptr;  // another program to run instead, such as /bin/cat
    double seconds = 20;            // the run is killed after this long
    Stdout out = Stdout::PIPE;
    const char* path = nullptr;  // for Stdout::FILE
    Stdin in = Stdin::PIPE;
    const char* in_path = nullptr;  // for Stdin::FILE
    bool in_write_only = false;     // for Stdin::FILE: opened for writing, not reading
    bool in_nonblocking = false;    // standard input set non-blocking, as some shells leave it
    long file_limit = -1;           // the child's limit on the size of a file it writes, in bytes
    bool blanks = false;  // instead of the input, blanks without end until Options::until is seen
    bool hold_input = false;      // keep standard input open after the input, as a silent user
    bool ignore_sigpipe = false;  // start the program with SIGPIPE ignored
    const std::string* until = nullptr;     // once the output is this whole text, peak memory is
                                            // read and standard input closed (blanks: once the
                                            // output holds it)
    std::vector<const char*> compare = {};  // when not empty: sortlab-compare with these arguments
};

// A figure from one of the kernel's files about a process, such as ("io", "syscw: %ld"), or -1.
long proc_figure(int pid, const char* file, const char* format);

// In a child process: becomes the built sortlab (or PROGRAM), started through the emulator where
// there is one.
[[noreturn]] void exec_program(const char* program = nullptr);

// In a child process: becomes the built sortlab-compare with these arguments, started through the
// emulator where there is one.
[[noreturn]] void exec_compare(std::vector<const char*> arguments);

// Runs the built sortlab with this input on a pipe.
Outcome run_program(const std::string& input, const Options& options = {});

}  // namespace testing_support
