// sortlab-trace's run: the command line read, the array made or read, and the trace shown as text,
// as CSV or in the player.
#include "trace/entry.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "cli/messages.h"
#include "cli/values.h"
#include "console/platform.h"
#include "fill/inputs.h"
#include "trace/events.h"
#include "trace/options.h"
#include "trace/play.h"
#include "trace/writer.h"

namespace sortlab::trace {
namespace {

std::string values_name(const Request& request) {
    return request.values_from_standard_input() ? "standard input" : cli::shown(*request.values);
}

// The values file as a message names it: quoted, as sortlab-compare names its files, so that an
// empty name or one with blanks is seen for what it is.
std::string values_quoted(const Request& request) {
    if (request.values_from_standard_input()) {
        return values_name(request);
    }
    std::string quoted(1, '\'');  // piece by piece: g++ 12 warns wrongly of "'" + a string
    quoted += values_name(request);
    quoted += '\'';
    return quoted;
}

// The array of the kind asked for: its K-th array at the size asked from a generator seeded with
// the seed, the very array that sortlab-compare makes at that size and seed.
void make_array(const Request& request, StartArray& start) {
    MT19937 from;
    from.seed(static_cast<std::uint32_t>(request.seed));
    start.assign(static_cast<std::size_t>(request.size) + 1, 0);
    const std::span<SMALLINT> values = std::span<SMALLINT>(start).subspan(1);
    const unsigned long long arrays = request.kind->DRAWN ? request.array : 1;
    for (unsigned long long k = 0; k < arrays; ++k) {
        request.kind->MAKE(values, from);
    }
}

// The starting array as asked; the fault of a --values file, or empty.
std::string start_of(const Request& request, StartArray& start) {
    if (!request.values) {
        make_array(request, start);
        return "";
    }
    const std::string name = values_quoted(request);
    std::FILE* file = nullptr;
    BYTESOURCE from = STANDARDINPUT();  // the console's, opened on the ways it was given
    if (!request.values_from_standard_input()) {
        file = std::fopen(request.values->c_str(), "rb");
        if (file == nullptr) {
            return "--values " + name + ": cannot open: " + std::strerror(errno);
        }
        from = file_source(file);
    }
    // A file of any length the methods sort: a hardest array of sortlab-compare is replayed at
    // its own size.
    start.assign(static_cast<std::size_t>(MOST) + 1, 0);
    std::size_t count = 0;
    const std::string why = read_values(from, std::span<SMALLINT>(start).subspan(1),
                                        static_cast<std::size_t>(fewest_values), count);
    start.resize(count + 1);
    if (file != nullptr) {
        std::fclose(file);
    }
    return why.empty() ? "" : "--values " + name + ": " + why;
}

std::string title_of(const Request& request) {
    std::string title = "sortlab-trace: " + std::string(request.method->NAME) + " sort of ";
    if (request.values) {
        return title + "the values of " + values_name(request);
    }
    title += "the " + std::string(request.kind->NAME) + " array";
    if (request.kind->DRAWN) {
        // Appended piece by piece: g++ 12 for MinGW warns falsely of an overlap in " " + string.
        title += ' ';
        title += std::to_string(request.array);
        title += " of the seed ";
        title += std::to_string(request.seed);
    }
    if (request.size != N) {
        title += request.kind->DRAWN ? ", " : " of ";
        title += std::to_string(request.size);
        title += " values";
    }
    return title;
}

}  // namespace

int read_command_line(int argc, const char* const* argv, const WAYS& through) {
    OPENCONSOLE("sortlab-trace", through);
    Request request;
    return read_request(argc, argv, request);
}

int run(int argc, const char* const* argv, const WAYS& through) {
    OPENCONSOLE("sortlab-trace", through);
    Request request;
    if (const int status = read_request(argc, argv, request); status >= 0) {
        return status;
    }
    StartArray start;
    if (const std::string why = start_of(request, start); !why.empty()) {
        return cli::bad_use(command(), why);
    }
    if (request.mode == Mode::chosen) {
        request.mode =
            PLATFORMTERMINAL(1) && !request.values_from_standard_input() ? Mode::play : Mode::text;
    }
    const Quiz quiz = request.quiz_asked();
    if (request.mode == Mode::play) {
        return play(*request.method, start, title_of(request), request.full_counts,
                    request.quiz ? &quiz : nullptr, through);
    }
    if (request.quiz) {
        return write_questions(*request.method, start, request.full_counts, quiz,
                               request.mode == Mode::csv, title_of(request));
    }
    return write_trace(*request.method, start, request.mode == Mode::csv, request.full_counts);
}

}  // namespace sortlab::trace
