// Helpers for the tests, the fuzz targets and the benchmarks: the program's fixed texts written out
// again, screens assembled from them, and a guard that points the console at a script.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compare/counting.h"
#include "console/console.h"
#include "fill/fill.h"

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
inline std::string field(long long value, int width) {
    char text[64];
    std::snprintf(text, sizeof text, "%*lld", width, value);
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

// The figures of the sorting table: M and C of each method on each fixed input, as the method's
// answer in the sorting menu and its name in sortlab-compare.
struct FixedFigures {
    const char* input;  // "ascending" (1..200), "descending" (200..1) or "zero" (before any fill)
    sortlab::SMALLINT method;
    const char* method_name;
    long long moves;
    long long comparisons;
};
inline constexpr FixedFigures FIXED_FIGURES[] = {
    {"ascending", 1, "shell", 0, 1},      {"ascending", 2, "heap", 1289, 642},
    {"ascending", 3, "hoare", 127, 1153}, {"descending", 1, "shell", 18502, 58229},
    {"descending", 2, "heap", 1007, 601}, {"descending", 3, "hoare", 226, 960},
    {"zero", 1, "shell", 0, 1},           {"zero", 2, "heap", 0, 298},
    {"zero", 3, "hoare", 724, 0},
};

// The values of a fixed input by its name.
inline Values fixed_values(const std::string& input) {
    return input == "ascending" ? ascending() : input == "descending" ? descending() : Values{};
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

// The lines of TEXT, without their line ends.
std::vector<std::string> lines_of(const std::string& text);

// A path of this test process's own, WHAT in a scratch folder that the process makes in the
// temporary folder on first use, of a name nobody can guess, and removes with all it holds when it
// ends: test processes run at once, on one machine or in one emulator, never meet in it (in
// WebAssembly every process is number 42). Nothing is made at the path itself.
std::filesystem::path own_temp_path(const std::string& what);

// The whole of a file, as bytes; empty if it cannot be read.
std::string read_file(const std::filesystem::path& path);

// The values of a hardest array's file, one a line, its first line (what it is) into FIRST.
std::vector<int> file_values(const std::string& text, std::string& first);

// NUMERATOR/DENOMINATOR reduced, or the whole number alone.
std::string fraction(long long numerator, long long denominator);

// What an in-process run of a companion program gave.
struct Result {
    int status;
    std::string out;
    std::string err;
};

// sortlab-compare with these arguments, in-process on a scripted console; with COUNTING every
// ordering is counted at every size by the methods that count.
Result compare(std::vector<const char*> args, bool counting = false);

// sortlab-trace with these arguments, in-process on a console that types INPUT.
Result run_trace(std::vector<const char*> args, const std::string& input = "");

// The cells of one CSV row, an empty last one when the row ends in a comma.
std::vector<std::string> fields_of(const std::string& row);

// A number below N from the next 32-bit output x of the generator, the upper half of x * N, the
// same with every standard library: the draw of the program's rules, written here apart from
// them; and a number from LOW to HIGH drawn so. The tests draw their arrays with these alone.
int below(sortlab::MT19937& from, int n);
int between(sortlab::MT19937& from, int low, int high);

// The kinds of input in the program's order, whether a kind is drawn, and the next array of a
// kind at size N from G, positions 1..n (0 unused), made here by the kinds' rules written again
// from their descriptions.
inline constexpr const char* kind_names[] = {"ascending", "descending",  "zero",   "organ",
                                             "random",    "permutation", "nearly", "few"};
bool drawn(const std::string& kind);
std::vector<int> model_input(const std::string& kind, int n, sortlab::MT19937& g);

// The K-th random array of SEED, drawn here by the random fill's rule from MT19937.
Values random_array(std::uint32_t seed, int k);

// The state of a fresh run: every variable zero, and the generator seeded with SEED.
void fresh_run(std::uint32_t seed = 5489);

// One read of a scripted standard input: the bytes it brings, or the errno value it fails with.
struct Event {
    std::string bytes;
    int error = 0;
};

// Points the console at scripted input and collects what it writes, for one test. Typed text is
// handed over CHUNK bytes a read (one by default, so that rest() is exactly what was not taken);
// a script of events is handed over read by read. Either way the end of input follows, and a read
// after the end has been seen is a fault of the console that the guard reports.
class Console {
  public:
    explicit Console(const std::string& typed = "", std::size_t chunk = 1);
    explicit Console(std::vector<Event> events);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;
    std::string output();  // everything written to standard output, with what is still pending
    std::string errors();  // everything written to standard error
    std::string rest();    // the typed input not yet read
    void fail_output(int error, int after = 0);  // writes to standard output fail with this errno
                                                 // after AFTER more
    void fail_waits(int error);                  // waits for a ready descriptor fail so
    // The next WRITES writes to standard error (or OUTPUT) find it full for now: EAGAIN.
    void full_for(int writes, bool output = false);
    static sortlab::WAYS ways();        // the scripted ways, for a program's own start
    int writes() const;                 // writes to standard output made so far
    std::size_t largest_write() const;  // the most bytes one write to standard output took
    int reads() const;                  // read calls made so far
    int waits() const;                  // waits for a ready descriptor made so far
    int reads_after_end() const;        // reads made after the end was seen: each is a fault

  private:
    std::unique_ptr<struct Script> script_;
};

// sortlab-compare's refusals of --inputs all for the Hoare sort alone, which counts every ordering
// up to 400 values and their distributions up to 16, in a build with GMP; without it every method
// visits them, up to 12.
inline std::string without_gmp() {
    return sortlab::compare::counting_built() ? "" : " (this build counts none: it has no GMP)";
}
inline std::string hoare_reaches(int size) {
    return sortlab::compare::counting_built()
               ? "--inputs all: hoare counts every ordering and reaches 400 values, not " +
                     std::to_string(size)
               : "--inputs all: hoare visits every ordering and reaches 12 values, not " +
                     std::to_string(size) + without_gmp();
}
inline std::string hoare_distributes(int size) {
    return sortlab::compare::counting_built()
               ? "--spread and --distribution need how many orderings give each value, which "
                 "hoare counts only up to 16 values, not " +
                     std::to_string(size)
               : hoare_reaches(size);
}

}  // namespace testing_support
