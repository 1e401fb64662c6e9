// sortlab-trace's options on the driver, and the rules of which of them go together. The method
// is a sub-command: the options before it are read, then the method, then what follows it as a
// command line of its own, so that the options after it are its options also when
// POSIXLY_CORRECT is set.
#include "trace/options.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/messages.h"
#include "cli/output_file.h"
#include "console/console.h"

namespace sortlab::trace {
namespace {

// The rows of the option table, in its order.
enum Row : std::size_t {
    input_row,
    seed_row,
    array_row,
    values_row,
    csv_row,
    text_row,
    play_row,
    full_counts_row
};

// NAMES as a choice: "a, b or c".
std::string choice_of(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) {
        text += (k == 0 ? "" : k + 1 == names.size() ? " or " : ", ") + std::string(names[k]);
    }
    return text;
}

// The names of a table's rows as a choice.
template <typename Rows>
std::string names_of(const Rows& rows) {
    std::vector<std::string_view> names(std::size(rows));
    std::transform(std::begin(rows), std::end(rows), names.begin(),
                   [](const auto& row) { return row.NAME; });
    return choice_of(names);
}

// The drawn kinds of input, which --seed and --array choose among, as a choice.
std::string drawn_kinds() {
    std::vector<std::string_view> names;
    for (const INPUTKIND& kind : INPUTKINDS) {
        if (kind.DRAWN) {
            names.push_back(kind.NAME);
        }
    }
    return choice_of(names);
}

// The one row of ROWS whose name starts with GIVEN, or nullptr with the fault in WHY.
template <typename Row>
const Row* named(std::span<const Row> rows, std::string_view given, std::string_view what,
                 std::string& why) {
    const Row* found = nullptr;
    int matches = 0;
    for (const Row& row : rows) {
        if (row.NAME == given) {
            return &row;
        }
        if (!given.empty() && row.NAME.starts_with(given)) {
            found = &row;
            ++matches;
        }
    }
    if (matches == 1) {
        return found;
    }
    why = std::string(matches > 1 ? "ambiguous " : "unknown ") + std::string(what) + " '" +
          cli::shown(given) + "': " + names_of(rows);
    return nullptr;
}

// Which options the command line gives, for the rules of which go together.
struct Seen {
    bool input = false;
    bool seed = false;
    bool array = false;
};

// One option and its value into REQUEST; the fault, or empty.
std::string take(const cli::Given& given, Request& request, Seen& seen) {
    std::string why;
    switch (given.option) {
        case input_row:
            request.kind = named(INPUTKINDS, given.value, "input", why);
            seen.input = true;
            return why;
        case seed_row:
            request.seed = given.number;
            seen.seed = true;
            return "";
        case array_row:
            request.array = given.number;
            seen.array = true;
            return "";
        case values_row:
            request.values = std::string(given.value);
            return "";
        case full_counts_row:
            request.full_counts = true;
            return "";
        default: {
            const Mode mode = given.option == csv_row    ? Mode::csv
                              : given.option == text_row ? Mode::text
                                                         : Mode::play;
            if (request.mode != Mode::chosen && request.mode != mode) {
                return "only one of --csv, --text and --play";
            }
            request.mode = mode;
            return "";
        }
    }
}

// The options of ARGV up to the first operand, which stands first in OPERANDS with all after it.
// The status to end with at once (bad use, the help or the version shown), or -1 to go on.
int read_options(const cli::Command& command, int argc, const char* const* argv, Request& request,
                 Seen& seen, std::vector<std::string_view>& operands) {
    const cli::Parsed parsed = cli::parse(command, argc, argv);
    // Each option is taken in its turn, so that the first fault on the line is the one told.
    for (const cli::Given& given : parsed.given) {
        if (const std::string why = take(given, request, seen); !why.empty()) {
            return cli::bad_use(command, why);
        }
    }
    if (const int status = cli::status_of(command, parsed); status >= 0) {
        return status;
    }
    operands = parsed.operands;
    return -1;
}

// The options that the rest of the command line leaves without a use; the fault, or empty.
std::string unused(const Request& request, const Seen& seen) {
    if (seen.input && request.values) {
        return "--input and --values cannot be used together";
    }
    const bool drawn = !request.values && request.kind->DRAWN;
    const std::string instead =
        request.values ? std::string("--values") : "--input " + std::string(request.kind->NAME);
    for (const auto& [used, name] : {std::pair{seen.seed, "--seed"}, {seen.array, "--array"}}) {
        if (used && !drawn) {
            return std::string(name) + " chooses a random array, which " + instead +
                   " does not use";
        }
    }
    if (request.values_from_standard_input() && request.mode == Mode::play) {
        return "--play reads its keys from standard input, which --values - takes";
    }
    return "";
}

}  // namespace

cli::Command command() {
    cli::Command command;
    command.program = "sortlab-trace";
    command.operands = "METHOD";
    command.operands_help = names_of(METHODS) + " (or the start of one)";
    command.remarks =
        "Options may stand before METHOD and after it. --seed and --array are for the "
        "drawn inputs only (" +
        drawn_kinds() + "); --values takes no --input, and --values - no --play.";
    command.about = {
        "Shows every step that one method of sortlab counts and every value it writes,",
        "one event a line: the same procedure, on the same array, as sortlab's sort.",
    };
    command.stops_at_operand = true;
    command.options = {
        {"input", "KIND", names_of(INPUTKINDS) + " (default random)"},
        {"seed", "S",
         "seed of the random array, 0 to " + std::to_string(cli::largest_seed) + " (default 5489)",
         0, cli::largest_seed},
        {"array", "K",
         "the K-th random array of that seed, 1 to " + std::to_string(cli::most_arrays) +
             " (default 1)",
         1, cli::most_arrays},
        {"values", "FILE",
         "2 to " + std::to_string(MOST) + " whole numbers from FILE (- for standard input), " +
             std::to_string(N) + " to play them; lines with letters or no digits are skipped: "
             "sortlab's screens do"},
        {"csv", "", "the trace as CSV: step,event,i,j,writes,M,C", 0, 0, 1},
        {"text", "", "the trace as text (the default off a terminal)", 0, 0, 1},
        {"play", "", "step through it on the terminal (the default on one)", 0, 0, 1},
        {"full-counts", "",
         "K, every comparison of two values, and W, every store into the array, after M and C, "
         "and each comparison an event, 'compare', with its values and outcome (the CSV gains "
         "K,W,first,second,less)"},
    };
    return command;
}

int read_request(int argc, const char* const* argv, Request& request) {
    const cli::Command trace_command = command();
    Seen seen;
    std::vector<std::string_view> operands;
    if (const int status = read_options(trace_command, argc, argv, request, seen, operands);
        status >= 0) {
        return status;
    }
    if (operands.empty()) {
        return cli::bad_use(trace_command, "no METHOD: " + names_of(METHODS));
    }
    std::string why;
    request.method = named(std::span<const METHOD>(METHODS), operands[0], "method", why);
    if (request.method == nullptr) {
        return cli::bad_use(trace_command, why);
    }
    // The method's own options: what follows it, read afresh as a command line of its own.
    std::vector<const char*> rest{argv[0]};
    for (std::size_t k = 1; k < operands.size(); ++k) {
        rest.push_back(operands[k].data());
    }
    std::vector<std::string_view> after;
    if (const int status = read_options(trace_command, static_cast<int>(rest.size()), rest.data(),
                                        request, seen, after);
        status >= 0) {
        return status;
    }
    if (!after.empty()) {
        return cli::bad_use(trace_command, "unexpected argument '" + cli::shown(after[0]) + "'");
    }
    if (const std::string unusable = unused(request, seen); !unusable.empty()) {
        return cli::bad_use(trace_command, unusable);
    }
    return -1;
}

}  // namespace sortlab::trace
