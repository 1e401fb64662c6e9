// The scripted console and the fresh state of a run.
#include "support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include "console/console.h"

namespace testing_support {

namespace {

// The one scripted console of the running test.
struct Script {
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
    int writes_before_error = 0;
    int writes = 0;
    std::string out;
    std::string err;
} script;

long long scripted_read(char* buffer, std::size_t size) {
    ++script.reads;
    if (script.ended) {
        ++script.reads_after_end;
        return 0;
    }
    std::string bytes;
    if (script.chunk > 0) {
        bytes = script.typed.substr(script.taken, std::min(script.chunk, size));
        script.taken += bytes.size();
    } else if (script.next < script.events.size()) {
        const Event& event = script.events[script.next++];
        if (event.error != 0) {
            return -event.error;
        }
        bytes = event.bytes.substr(0, size);
    }
    if (bytes.empty()) {
        script.ended = true;
        return 0;
    }
    std::memcpy(buffer, bytes.data(), bytes.size());
    return static_cast<long long>(bytes.size());
}

long long scripted_write(int fd, const char* text, std::size_t size) {
    if (fd == 1 && script.write_error != 0 && script.writes_before_error-- <= 0) {
        return -script.write_error;
    }
    if (fd == 1) {
        ++script.writes;
    }
    (fd == 2 ? script.err : script.out).append(text, size);
    return static_cast<long long>(size);
}

void scripted_wait(int /*fd*/) {
    ++script.waits;
}

void point_console_at_script() {
    sortlab::READIN = scripted_read;
    sortlab::WRITEOUT = scripted_write;
    sortlab::AWAIT = scripted_wait;
    sortlab::OPENCONSOLE();
}

}  // namespace

Console::Console(const std::string& typed, std::size_t chunk) {
    script = Script{};
    script.chunk = chunk;
    script.typed = typed;
    point_console_at_script();
}

Console::Console(std::vector<Event> events) {
    script = Script{};
    script.events = std::move(events);
    point_console_at_script();
}

Console::~Console() {
    sortlab::FLUSH();
    sortlab::READIN = sortlab::PLATFORMREAD;
    sortlab::WRITEOUT = sortlab::PLATFORMWRITE;
    sortlab::AWAIT = sortlab::PLATFORMAWAIT;
}

std::string Console::output() {
    sortlab::FLUSH();
    return script.out;
}

std::string Console::errors() {
    return script.err;
}

std::string Console::rest() {
    return script.typed.substr(script.taken);
}

void Console::fail_output(int error, int after) {
    script.write_error = error;
    script.writes_before_error = after;
}

int Console::writes() const {
    return script.writes;
}

int Console::reads() const {
    return script.reads;
}

int Console::waits() const {
    return script.waits;
}

int Console::reads_after_end() const {
    return script.reads_after_end;
}

void fresh_run(std::uint32_t seed) {
    std::fill(std::begin(sortlab::A), std::end(sortlab::A), 0);
    sortlab::CHECK = sortlab::M = sortlab::C = 0.0;
    sortlab::SER = sortlab::PV = sortlab::SEL = 0;
    sortlab::RNG.seed(seed);
}

}  // namespace testing_support
