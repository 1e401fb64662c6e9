// sortlab-trace's options on the driver, and the rules of which of them go together. The method
// is a sub-command: the options before it are read, then the method, then what follows it as a
// command line of its own, so that the options after it are its options also when
// POSIXLY_CORRECT is set.
#include "trace/options.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/messages.h"
#include "cli/output_file.h"
#include "console/console.h"
#include "trace/describe.h"

namespace sortlab::trace {
namespace {

// NAMES as a choice: "a, b or c".
std::string choice_of(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) {
        text += (k == 0 ? "" : k + 1 == names.size() ? " or " : ", ") + std::string(names[k]);
    }
    return text;
}

// The names of a table's rows, as a command's choices.
template <typename Rows>
std::vector<std::string_view> choices_of(const Rows& rows) {
    std::vector<std::string_view> names(std::size(rows));
    std::transform(std::begin(rows), std::end(rows), names.begin(),
                   [](const auto& row) { return row.NAME; });
    return names;
}

// The names of a table's rows as a choice.
template <typename Rows>
std::string names_of(const Rows& rows) {
    return choice_of(choices_of(rows));
}

// The methods as the help names them: the sorting menu's first, then the simple methods that
// only the companions run, apart, after the remark in brackets (a reader of the help that takes
// the words before the brackets, as the pages did before they read --describe, finds the
// menu's).
std::string method_help() {
    std::vector<std::string_view> menu;
    std::vector<std::string_view> simple;
    for (const METHOD& method : METHODS) {
        (method.ANSWER != 0 ? menu : simple).push_back(method.NAME);
    }
    std::string help = choice_of(menu) + ", the sorting menu's (any start of a name will do)";
    // cppcheck takes the table's rows to be all of the menu's, which they are not.
    // cppcheck-suppress knownConditionTrueFalse
    if (!simple.empty()) {
        help += ", or one of the simple methods " + choice_of(simple);
    }
    return help;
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
    bool size = false;
    bool every = false;
};

// The kinds of question of a comma-separated LIST, "all" for every kind the method has, into
// REQUEST; the fault, or empty.
std::string questions_of(std::string_view list, Request& request) {
    AskChoice kinds{};
    std::vector<std::string_view> names;
    for (std::size_t from = 0;;) {
        const std::size_t comma = std::min(list.find(',', from), list.size());
        names.push_back(list.substr(from, comma - from));
        if (comma == list.size()) {
            break;
        }
        from = comma + 1;
    }
    for (const std::string_view name : names) {
        if (name == "all" && names.size() == 1) {
            request.questions.reset();
            return "";
        }
        const auto* const row =
            std::find_if(std::begin(ask_rows), std::end(ask_rows),
                         [name](const AskRow& each) { return each.name == name; });
        if (row == std::end(ask_rows)) {
            return std::string("--questions takes ") +
                   kinds_text(AskChoice{true, true, true, true}) +
                   ", separated by commas, or all, not '" + cli::shown(name) + "'";
        }
        const auto k = static_cast<std::size_t>(row->kind);
        if (kinds[k]) {
            return std::string("--questions lists ") + std::string(name) + " twice";
        }
        kinds[k] = true;
    }
    request.questions = kinds;
    return "";
}

// The words --questions chooses from, and --every.
std::vector<std::string_view> question_choices() {
    std::vector<std::string_view> names(std::size(ask_rows));
    std::transform(std::begin(ask_rows), std::end(ask_rows), names.begin(),
                   [](const AskRow& row) { return row.name; });
    names.emplace_back("all");
    return names;
}

// One row of the option table: the option as the driver shows and parses it, and what its value
// does to the request; the fault, or empty.
struct Row {
    cli::Option option;
    std::string (*take)(const cli::Given& given, Request& request, Seen& seen);
};

// The row of a way of showing the trace, which excludes the others.
template <Mode mode>
std::string shown_as(const cli::Given& /*given*/, Request& request, Seen& /*seen*/) {
    if (request.mode != Mode::chosen && request.mode != mode) {
        return "only one of --csv, --text and --play";
    }
    request.mode = mode;
    return "";
}

std::vector<Row> rows() {
    return {
        {{"input", "KIND", names_of(INPUTKINDS) + " (default random)", 0, 0, 0,
          choices_of(INPUTKINDS)},
         [](const cli::Given& given, Request& request, Seen& seen) {
             std::string why;
             request.kind = named(INPUTKINDS, given.value, "input", why);
             seen.input = true;
             return why;
         }},
        {{"seed", "S",
          "seed of the random array and of the questions of --quiz, 0 to " +
              std::to_string(cli::largest_seed) + " (default 5489)",
          0, cli::largest_seed},
         [](const cli::Given& given, Request& request, Seen& seen) {
             request.seed = given.number;
             seen.seed = true;
             return std::string();
         }},
        {{"array", "K",
          "the K-th random array of that seed, 1 to " + std::to_string(cli::most_arrays) +
              " (default 1)",
          1, cli::most_arrays},
         [](const cli::Given& given, Request& request, Seen& seen) {
             request.array = given.number;
             seen.array = true;
             return std::string();
         }},
        {{"size", "N",
          "the length of the array of --input, " + std::to_string(fewest_values) + " to " +
              std::to_string(MOST) + " (default " + std::to_string(N) + ")",
          fewest_values, MOST},
         [](const cli::Given& given, Request& request, Seen& seen) {
             request.size = static_cast<int>(given.number);
             seen.size = true;
             return std::string();
         }},
        {{"values", "FILE",
          std::to_string(fewest_values) + " to " + std::to_string(MOST) +
              " whole numbers from FILE (- for standard input), sorted at their own length; "
              "lines with letters or no digits are skipped: sortlab's screens do"},
         [](const cli::Given& given, Request& request, Seen& /*seen*/) {
             request.values = std::string(given.value);
             return std::string();
         }},
        {{"csv", "", "the trace as CSV: step,event,i,j,writes,M,C", 0, 0, 1}, shown_as<Mode::csv>},
        {{"text", "", "the trace as text (the default off a terminal)", 0, 0, 1},
         shown_as<Mode::text>},
        {{"play", "", "step through it on the terminal (the default on one)", 0, 0, 1},
         shown_as<Mode::play>},
        {{"quiz", "",
          "practice: before chosen steps the player asks what comes next and checks the answer; "
          "with --text or --csv, the questions and their answers"},
         [](const cli::Given& /*given*/, Request& request, Seen& /*seen*/) {
             request.quiz = true;
             return std::string();
         }},
        {{"questions", "LIST",
          "the questions of --quiz, separated by commas: moves (which positions a step writes, "
          "and what), scans (where a scan or sift stops), counts (M and C at the end of a pass), "
          "splits (where a partition splits) or all (default: all the method has)",
          0, 0, 0, question_choices()},
         [](const cli::Given& given, Request& request, Seen& /*seen*/) {
             return questions_of(given.value, request);
         }},
        {{"every", "WHEN",
          "how often --quiz asks: step (before every step asked of) or pass (one question a "
          "pass, partition, sift, take or round, chosen by --seed; the default)",
          0, 0, 0, std::vector<std::string_view>(std::begin(every_names), std::end(every_names))},
         [](const cli::Given& given, Request& request, Seen& seen) {
             seen.every = true;
             if (given.value == every_names[0] || given.value == every_names[1]) {
                 request.every = given.value == every_names[0] ? Every::step : Every::pass;
                 return std::string();
             }
             return std::string("--every takes step or pass, not '") + cli::shown(given.value) +
                    "'";
         }},
        {{"full-counts", "",
          "K, every comparison of two values, and W, every store into the array, after M and C, "
          "and each comparison an event, 'compare', with its values and outcome (the CSV gains "
          "K,W,first,second,less)"},
         [](const cli::Given& /*given*/, Request& request, Seen& /*seen*/) {
             request.full_counts = true;
             return std::string();
         }},
    };
}

// The command of the rows.
cli::Command command_of(const std::vector<Row>& table) {
    cli::Command made;
    made.program = "sortlab-trace";
    made.operands = "METHOD";
    made.operands_help = method_help();
    made.remarks =
        "Options may stand before METHOD and after it. --seed and --array are for the "
        "drawn inputs only (" +
        drawn_kinds() +
        "), and --seed for --quiz --every pass too; --values takes no --input or --size, and "
        "--values - no --play.";
    made.about = {
        "Shows every step that one method of sortlab counts and every value it writes,",
        "one event a line: the same procedure, on the same array, as sortlab's sort.",
    };
    made.stops_at_operand = true;
    made.operand_choices = choices_of(METHODS);
    made.described = describe;
    for (const Row& row : table) {
        made.options.push_back(row.option);
    }
    return made;
}

// The options of ARGV up to the first operand, which stands first in OPERANDS with all after it.
// The status to end with at once (bad use, the help or the version shown), or -1 to go on.
int read_options(const std::vector<Row>& table, const cli::Command& command, int argc,
                 const char* const* argv, Request& request, Seen& seen,
                 std::vector<std::string_view>& operands) {
    const cli::Parsed parsed = cli::parse(command, argc, argv);
    // Each option is taken in its turn, so that the first fault on the line is the one told.
    for (const cli::Given& given : parsed.given) {
        if (const std::string why = table[given.option].take(given, request, seen); !why.empty()) {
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
    if (seen.size && request.values) {
        return "--size and --values cannot be used together: the values are as many as the file "
               "holds";
    }
    const bool drawn = !request.values && request.kind->DRAWN;
    const std::string instead =
        request.values ? std::string("--values") : "--input " + std::string(request.kind->NAME);
    if ((request.questions || seen.every) && !request.quiz) {
        return "--questions and --every are for --quiz";
    }
    const bool chooses = request.quiz && request.every == Every::pass;  // the seed its questions
    if (seen.seed && !drawn && !chooses) {
        return request.quiz ? "--seed chooses a random array, or the questions of --every pass, "
                              "neither of which " +
                                  instead + " with --every step uses"
                            : "--seed chooses a random array, which " + instead + " does not use";
    }
    if (seen.array && !drawn) {
        return "--array chooses a random array, which " + instead + " does not use";
    }
    if (request.questions) {
        const AskChoice offered = kinds_of(*request.method);
        for (const AskRow& row : ask_rows) {
            const auto k = static_cast<std::size_t>(row.kind);
            if ((*request.questions)[k] && !offered[k]) {
                std::string title(request.method->TEXT->TITLE);
                title[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[0])));
                return std::string("--questions ") + std::string(row.name) + ": " + title +
                       " has none; it asks " + kinds_text(offered);
            }
        }
    }
    if (request.values_from_standard_input() && request.mode == Mode::play) {
        return "--play reads its keys from standard input, which --values - takes";
    }
    return "";
}

}  // namespace

Quiz Request::quiz_asked() const {
    Quiz asked;
    asked.kinds = questions ? *questions : kinds_of(*method);
    asked.every = every;
    asked.seed = static_cast<std::uint32_t>(seed);
    return asked;
}

cli::Command command() {
    return command_of(rows());
}

int read_request(int argc, const char* const* argv, Request& request) {
    const std::vector<Row> table = rows();
    const cli::Command trace_command = command_of(table);
    Seen seen;
    std::vector<std::string_view> operands;
    if (const int status = read_options(table, trace_command, argc, argv, request, seen, operands);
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
    if (const int status = read_options(table, trace_command, static_cast<int>(rest.size()),
                                        rest.data(), request, seen, after);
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
