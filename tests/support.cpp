// The scripted console and the fresh state of a run.
#include "support.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numeric>
#include <random>
#include <sstream>
#include <utility>

#include "compare/entry.h"
#include "console/console.h"
#include "trace/entry.h"

namespace testing_support {

// The scripted input and the output collected for the running test.
struct Script {
    // A script runs in one of two modes: typed, chunk and taken serve typed text, while events and
    // next serve a list of events. scripted_read chooses by chunk alone, so typed text with a
    // chunk of 0 would never be read.
    std::vector<Event> events;
    std::size_t next = 0;     // the next event
    std::size_t chunk = 0;    // for typed text: bytes a read; 0 for a script of events
    std::string typed;        // for typed text
    std::size_t taken = 0;    // bytes of it already read
    bool ended = false;       // a read has returned the end of input
    int reads_after_end = 0;  // reads the console made after it saw the end
    int reads = 0;
    int waits = 0;
    int write_error = 0;
    int wait_error = 0;
    int full_for = 0;          // writes that find the descriptor full for now
    bool full_output = false;  // standard output is the full one, not standard error
    int writes_before_error = 0;
    int writes = 0;
    std::size_t largest_write = 0;  // the most bytes one write to standard output handed over
    std::string out;
    std::string err;
};

namespace {

// The callbacks receive no context argument, so they find their script through this pointer. Only
// one Console may be alive at a time; compare and run_trace make their own and must not be called
// while another is in force.
Script* active = nullptr;  // the script of the console guard in force

long long scripted_read(char* buffer, std::size_t size) {
    ++active->reads;
    // The end is sticky: once it has been returned, later reads give 0 even if events remain, and
    // each is counted.
    if (active->ended) {
        ++active->reads_after_end;
        return 0;
    }
    std::string bytes;
    if (active->chunk > 0) {
        // Typed "abcde" with a chunk of 2 arrives as "ab", "cd", "e", then as an empty string,
        // which is the end of input. taken grows by what was really copied, so it never passes the
        // end of typed.
        bytes = active->typed.substr(active->taken, std::min(active->chunk, size));
        active->taken += bytes.size();
    } else if (active->next < active->events.size()) {
        const Event& event = active->events[active->next++];
        // An error uses up its event but does not set ended, so the next read goes on with the
        // following event.
        if (event.error != 0) {
            return -event.error;
        }
        // One read spends the whole event; bytes beyond size are not kept for a later read.
        bytes = event.bytes.substr(0, size);
    }
    // An event with neither error nor bytes also lands here and ends the input.
    if (bytes.empty()) {
        active->ended = true;
        return 0;
    }
    std::copy(bytes.begin(), bytes.end(), buffer);
    return static_cast<long long>(bytes.size());
}

long long scripted_write(int fd, const char* text, std::size_t size) {
    // The countdown runs only for standard output and only once an error is set. The old value is
    // compared: with writes_before_error at 2, two writes pass and the third and later ones fail.
    if (fd == 1 && active->write_error != 0 && active->writes_before_error-- <= 0) {
        return -active->write_error;
    }
    // A refused write collects nothing and is not counted in writes; with full_for at 2, the third
    // attempt gets through.
    if (active->full_for > 0 && (fd == 2 || active->full_output)) {
        --active->full_for;
        return -EAGAIN;
    }
    if (fd == 1) {
        ++active->writes;
        active->largest_write = std::max(active->largest_write, size);
    }
    (fd == 2 ? active->err : active->out).append(text, size);
    return static_cast<long long>(size);
}

// Returns at once instead of blocking, so a test can count the waits without spending time on
// them.
int scripted_wait(int /*fd*/) {
    ++active->waits;
    return active->wait_error == 0 ? 0 : -active->wait_error;
}

void point_console_at_script() {
    sortlab::OPENCONSOLE("sortlab", Console::ways());
}

}  // namespace

Console::Console(const std::string& typed, std::size_t chunk)
    : script_(std::make_unique<Script>()) {
    script_->chunk = chunk;
    script_->typed = typed;
    active = script_.get();
    point_console_at_script();
}

Console::Console(std::vector<Event> events) : script_(std::make_unique<Script>()) {
    script_->events = std::move(events);
    active = script_.get();
    point_console_at_script();
}

Console::~Console() {
    // The order matters: pending output must be flushed while the console still points at the
    // script and active is set, because scripted_write dereferences it.
    sortlab::FLUSH();
    sortlab::OPENCONSOLE("sortlab");  // the platform's own ways again
    active = nullptr;
}

// Flushes first, so text still held by the console is included. writes() and largest_write() do
// not flush, so their figures can change after this call.
std::string Console::output() {
    sortlab::FLUSH();
    return script_->out;
}

std::string Console::errors() {
    return script_->err;
}

std::string Console::rest() {
    return script_->typed.substr(script_->taken);
}

void Console::full_for(int writes, bool output) {
    script_->full_for = writes;
    script_->full_output = output;
}

void Console::fail_waits(int error) {
    script_->wait_error = error;
}

void Console::fail_output(int error, int after) {
    script_->write_error = error;
    script_->writes_before_error = after;
}

// The returned functions use the active script, so a Console must be alive whenever they are
// called.
sortlab::WAYS Console::ways() {
    return {scripted_read, scripted_write, scripted_wait};
}

std::size_t Console::largest_write() const {
    return script_->largest_write;
}

int Console::writes() const {
    return script_->writes;
}

int Console::reads() const {
    return script_->reads;
}

int Console::waits() const {
    return script_->waits;
}

int Console::reads_after_end() const {
    return script_->reads_after_end;
}

// A final newline adds no empty line, but inner ones are kept: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// args holds only the arguments proper; the program name is put in front here, as argv[0].
Result compare(std::vector<const char*> args, bool counting) {
    args.insert(args.begin(), "sortlab-compare");
    Console console;
    const int status =
        (counting ? sortlab::compare::compare_counting : sortlab::compare::compare_program)(
            static_cast<int>(args.size()), args.data(), Console::ways());
    return {status, console.output(), console.errors()};
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reading stops at the first thing that is not an integer: after the first line, "3 4 x 5" gives 3
// and 4.
std::vector<int> file_values(const std::string& text, std::string& first) {
    std::istringstream lines(text);
    std::getline(lines, first);
    std::vector<int> values;
    for (int value = 0; lines >> value;) {
        values.push_back(value);
    }
    return values;
}

// Lowest terms, with a whole number written without its denominator: 6/4 gives "3/2", 8/4 gives
// "2" and 0/5 gives "0". The denominator must not be zero.
std::string fraction(long long numerator, long long denominator) {
    const long long common = std::gcd(numerator, denominator);
    numerator /= common;
    denominator /= common;
    std::string text = std::to_string(numerator);
    if (denominator != 1) {
        text += '/';
        text += std::to_string(denominator);
    }
    return text;
}

Result run_trace(std::vector<const char*> args, const std::string& input) {
    args.insert(args.begin(), "sortlab-trace");
    Console console(input);
    const int status =
        sortlab::trace::run(static_cast<int>(args.size()), args.data(), Console::ways());
    return {status, console.output(), console.errors()};
}

// Starts with one field, so an empty row yields one empty field and "a,,b" yields three. Quotes
// have no special meaning.
std::vector<std::string> fields_of(const std::string& row) {
    std::vector<std::string> fields(1);
    for (const char ch : row) {
        if (ch == ',') {
            fields.emplace_back();
        } else {
            fields.back() += ch;
        }
    }
    return fields;
}

// Scales one 32-bit draw to 0..n-1 by taking the high half of a 64-bit product: a draw of 2^31
// with n = 200 gives 100. Exactly one draw is used per call, which random_array relies on when it
// skips.
int below(sortlab::MT19937& from, int n) {
    return static_cast<int>((static_cast<std::uint64_t>(from()) * static_cast<std::uint64_t>(n)) >>
                            32);
}

// Both ends are included: -32768..32767 asks below for 65536 values.
int between(sortlab::MT19937& from, int low, int high) {
    return low + below(from, high - low + 1);
}

Values random_array(std::uint32_t seed, int k) {
    sortlab::MT19937 generator(seed);
    // k counts from 1. Each earlier array took 200 draws, so k = 3 skips 400.
    for (unsigned long long passed = 200ULL * static_cast<unsigned long long>(k - 1); passed > 0;
         --passed) {
        generator();
    }
    Values values{};
    std::generate(values.begin(), values.end(),
                  [&generator] { return static_cast<sortlab::SMALLINT>(below(generator, 200)); });
    return values;
}

void fresh_run(std::uint32_t seed) {
    sortlab::RESET(seed);
}

bool drawn(const std::string& kind) {
    return kind == "random" || kind == "permutation" || kind == "nearly" || kind == "few";
}

// Values lie in a[1..n] and a[0] stays 0. An unknown kind leaves zeros, and "nearly" needs n of at
// least 2 to have a neighbour to swap.
std::vector<int> model_input(const std::string& kind, int n, sortlab::MT19937& g) {
    std::vector<int> a(static_cast<std::size_t>(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        if (kind == "ascending" || kind == "permutation" || kind == "nearly") {
            a[i] = i;
        } else if (kind == "descending") {
            a[i] = n + 1 - i;
        } else if (kind == "organ") {
            // Rises and then falls: n = 5 gives 1 2 3 2 1, and n = 4 gives 1 2 2 1.
            a[i] = std::min(i, n + 1 - i);
        } else if (kind == "random") {
            a[i] = below(g, n);
        } else if (kind == "few") {
            a[i] = below(g, 5);
        }
    }
    if (kind == "permutation") {
        // Shuffles from the top down; the partner is drawn from 1..i, so a value may stay in place
        // and positions above i are already final.
        for (int i = n; i >= 2; --i) {
            std::swap(a[i], a[1 + below(g, i)]);
        }
    } else if (kind == "nearly") {
        // n = 200 makes 10 neighbour swaps, and n below 40 makes one. p is at most n - 1, which
        // keeps p + 1 inside the array; a repeated p can undo an earlier swap.
        for (int k = 0; k < std::max(1, n / 20); ++k) {
            const int p = 1 + below(g, n - 1);
            std::swap(a[p], a[p + 1]);
        }
    }
    return a;
}

}  // namespace testing_support
