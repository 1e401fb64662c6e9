// sortlab-trace's command line: its options as a table for the driver, and what they ask for.
#pragma once

#include <optional>
#include <string>

#include "cli/driver.h"
#include "fill/inputs.h"
#include "sort/sort.h"
#include "trace/quiz.h"

namespace sortlab::trace {

// The fewest values a trace sorts, of a kind of input or of a file.
inline constexpr int fewest_values = 2;

// How the trace is shown: as the terminal suggests, as text, as CSV, or in the player.
enum class Mode { chosen, text, csv, play };

// What the command line asks for.
struct Request {
    const METHOD* method = nullptr;
    const INPUTKIND* kind = INPUTNAMED("random");
    unsigned long long seed = 5489;     // of the drawn kinds' generator
    unsigned long long array = 1;       // which array of the drawn kind
    int size = N;                       // the length of the kind's array
    std::optional<std::string> values;  // the file of --values, "-" for standard input
    Mode mode = Mode::chosen;
    bool full_counts = false;            // every comparison an event, and K and W beside M and C
    bool quiz = false;                   // the practice: questions put before chosen steps
    std::optional<AskChoice> questions;  // the kinds of --questions; else the method's all
    Every every = Every::pass;

    // What the practice asks, once the method is known.
    Quiz quiz_asked() const;

    bool values_from_standard_input() const { return values && *values == "-"; }
};

// The command's options, operands and help, as the driver takes them.
cli::Command command();

// Reads the command line into REQUEST: options, the method, then the method's own options. The
// status to end with at once (bad use, the help or the version shown), or -1 to go on and run.
int read_request(int argc, const char* const* argv, Request& request);

}  // namespace sortlab::trace
