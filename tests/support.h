// Helpers for the tests: the program's fixed texts written out again, screens assembled from them,
// a guard that points the console at strings, and a runner for the built program.
#pragma once

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "array/state.h"

namespace testing_support {

using Values = std::array<sortlab::SMALLINT, 200>;

inline const std::string CLS = "\x1b[H\x1b[2J";
inline const std::string RULE = "-----------------------\n";
inline const std::string MAIN_MENU = RULE +
                                     "Laboratornaya rabota #2\n"
                                     "1. Zapolnenie Massivov\n"
                                     "2. Metodi Sortirovki\n"
                                     "3. Prosmotr massiva\n"
                                     "4. Exit\n" +
                                     RULE;
inline const std::string FILL_MENU = RULE +
                                     "1. Slu4ayniy vibor\n"
                                     "2. Ot 1 to n\n"
                                     "3. Ot n down to 1\n" +
                                     RULE;
inline const std::string SORT_MENU = RULE +
                                     "1. Metod shella\n"
                                     "2. Metod Pyramidy\n"
                                     "3. Metod Hoara\n" +
                                     RULE;
inline const std::string SORTED_HEADER = "Massiv a sortirovanniy v pryamom poryadke:\n";
inline const std::string FILL_HEADER = "Massiv a:\n";

// printf's own right alignment, independent of the program's.
inline std::string field(long value, int width) {
    char text[64];
    std::snprintf(text, sizeof text, "%*ld", width, value);
    return text;
}

// Twenty lines of ten values, four columns each.
inline std::string listing(const Values& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += field(values[i], 4);
        if (i % 10 == 9) {
            text += '\n';
        }
    }
    return text;
}

inline std::string summary(long series, long checksum) {
    return "Serii = " + field(series, 10) + " Kontrolnaya summa = " + field(checksum, 10) + "\n";
}

// The summary line of these values, counted here from the definition of a series.
inline std::string summary_of(const Values& values) {
    long series = 0;
    long sum = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        sum += values[i];
        if (i + 1 < values.size() && values[i] + 1 == values[i + 1]) {
            ++series;
        }
    }
    return summary(series, sum);
}

inline std::string counters(long moves, long comparisons) {
    return "M = " + field(moves, 6) + " C = " + field(comparisons, 6) + "\n";
}

inline std::string view_screen(const Values& values) {
    return CLS + SORTED_HEADER + listing(values) + summary_of(values);
}

inline Values ascending() {
    Values v{};
    for (int i = 0; i < 200; ++i) {
        v[i] = static_cast<sortlab::SMALLINT>(i + 1);
    }
    return v;
}

inline Values descending() {
    Values v{};
    for (int i = 0; i < 200; ++i) {
        v[i] = static_cast<sortlab::SMALLINT>(200 - i);
    }
    return v;
}

inline Values array_now() {
    Values v{};
    for (int i = 0; i < 200; ++i) {
        v[i] = sortlab::A[i + 1];
    }
    return v;
}

inline void set_array(const Values& v) {
    for (int i = 0; i < 200; ++i) {
        sortlab::A[i + 1] = v[i];
    }
}

// Points the console at a string of typed input and collects what it prints, for one test.
class Console {
  public:
    explicit Console(const std::string& typed = "");
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;
    std::string output();  // everything printed so far, including what the console still holds
    std::string rest();    // the input not yet read

  private:
    std::istringstream in_;
    std::ostringstream out_;
    std::streambuf* saved_in_;
    std::streambuf* saved_out_;
};

// What a run of the built program did.
struct Outcome {
    std::string out;
    std::string err;
    int status = -1;  // exit status, or -1 if it did not exit normally
    bool timed_out = false;
    long peak_kib = -1;      // peak resident memory, read once the output was Options::until
    long writes = 0;         // write calls the program made, as the kernel counted them
    double cpu_seconds = 0;  // user and system time
};

// Where the program's standard output goes.
enum class Stdout { PIPE, FILE, CLOSED, READER_GONE };

struct Options {
    double seconds = 20;  // the run is killed after this long
    Stdout out = Stdout::PIPE;
    const char* path = nullptr;   // for Stdout::FILE
    bool hold_input = false;      // keep standard input open after the input, as a silent user
    bool ignore_sigpipe = false;  // start the program with SIGPIPE ignored
    const std::string* until = nullptr;  // once the output is this whole text, peak memory is
                                         // read and standard input closed
};

// A figure from one of the kernel's files about a process, such as ("io", "syscw: %ld"), or -1.
long proc_figure(int pid, const char* file, const char* format);

// Runs the built sortlab with this input on a pipe.
Outcome run_program(const std::string& input, const Options& options = {});

}  // namespace testing_support
