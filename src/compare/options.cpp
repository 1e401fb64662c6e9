// sortlab-compare's options: the table the driver reads, and each option's value taken into what
// the run is asked for.
#include "compare/options.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <thread>

#include "array/state.h"
#include "cli/messages.h"
#include "cli/output_file.h"
#include "compare/hardest.h"
#include "compare/orderings.h"
#include "compare/own_values.h"
#include "console/console.h"

namespace sortlab::compare {
namespace {

constexpr unsigned long long most_jobs = 256;
constexpr int least_size = 2;
constexpr unsigned long long most_budget = 100000000000ULL;

// The names of a list of input kinds, separated by SEPARATOR.
std::string names_of(const std::vector<const INPUTKIND*>& kinds, std::string_view separator) {
    std::string names;
    for (const INPUTKIND* kind : kinds) {
        names += names.empty() ? "" : separator;
        names += kind->NAME;
    }
    return names;
}

// Every kind the program takes, the computed ones last: "ascending, ..., all or hardest", or with
// what the computed kinds are when ABOUT is true.
std::string kind_names(bool about) {
    std::string names;
    for (const INPUTKIND& kind : INPUTKINDS) {
        names += kind.NAME;
        names += ", ";
    }
    names += every_ordering_kind.NAME;
    if (about) {
        names +=
            " (every ordering of 1..n, visited up to n = " + std::to_string(most_ordering_size) +
            ", counted past it)";
    }
    names += " or ";
    names += hardest_kind.NAME;
    if (about) {
        names += " (each method's hardest array of 1..n)";
    }
    return names;
}

// The names of the methods of sortlab's menu, "shell,heap,hoare".
std::string menu_names() {
    std::string names;
    for (std::size_t k = 0; k < method_count; ++k) {
        if (menu_methods[k]) {
            names += names.empty() ? "" : ",";
            names += METHODS[k].NAME;
        }
    }
    return names;
}

// The items of a comma-separated LIST; false when one is empty.
bool items_of(std::string_view list, std::vector<std::string_view>& into) {
    into.clear();
    for (std::size_t from = 0;;) {
        const std::size_t comma = std::min(list.find(',', from), list.size());
        if (comma == from) {
            return false;
        }
        into.push_back(list.substr(from, comma - from));
        if (comma == list.size()) {
            return true;
        }
        from = comma + 1;
    }
}

// The sizes of LIST, in increasing order, into ASKED; the message of what is wrong, or empty.
std::string sizes_of(std::string_view list, Options& asked) {
    std::vector<std::string_view> items;
    if (!items_of(list, items)) {
        return "--sizes has an empty item in '" + cli::shown(list) + "'";
    }
    asked.sizes.clear();
    for (const std::string_view text : items) {
        unsigned long long size = 0;
        if (!cli::whole_number(text, least_size, MOST, size)) {
            return "--sizes takes sizes from " + std::to_string(least_size) + " to " +
                   std::to_string(MOST) + ", not '" + cli::shown(text) + "'";
        }
        if (std::find(asked.sizes.begin(), asked.sizes.end(), size) != asked.sizes.end()) {
            return "--sizes lists " + std::to_string(size) + " twice";
        }
        asked.sizes.push_back(static_cast<int>(size));
    }
    std::sort(asked.sizes.begin(), asked.sizes.end());
    return "";
}

// The kinds of LIST, in its order, into ASKED; the message of what is wrong, or empty.
std::string inputs_of(std::string_view list, Options& asked) {
    std::vector<std::string_view> items;
    if (!items_of(list, items)) {
        return "--inputs has an empty item in '" + cli::shown(list) + "'";
    }
    asked.inputs.clear();
    for (const std::string_view name : items) {
        const INPUTKIND* kind = INPUTNAMED(name);
        if (kind == nullptr) {
            kind = computed_kind_named(name);
        }
        if (kind == nullptr) {
            return "--inputs takes " + kind_names(false) + ", not '" + cli::shown(name) + "'";
        }
        if (std::find(asked.inputs.begin(), asked.inputs.end(), kind) != asked.inputs.end()) {
            return "--inputs lists " + std::string(name) + " twice";
        }
        asked.inputs.push_back(kind);
    }
    return "";
}

// A file or folder named by an option: its name into INTO; the message when it is empty.
std::string named(std::string_view value, std::string& into, std::string_view option,
                  std::string_view what) {
    into = value;
    return value.empty() ? std::string(option) + " needs " + std::string(what) : "";
}

// What the options read so far come to: what the run is asked for, and which of the options
// were given whose use depends on the kinds of input.
struct Reading {
    Options& asked;
    bool random_given = false;  // --random, for the drawn kinds
    bool seed_given = false;    // --seed, for the drawn kinds and the searches of hardest
    bool search_given = false;  // --hardest-by or --budget, for hardest
    bool sizes_given = false;   // --sizes, for the kinds of input
    bool inputs_given = false;  // --inputs or --all
};

// What the options ask for together that cannot be done: the message, or empty.
std::string refused(const Reading& reading) {
    const Options& asked = reading.asked;
    const auto listed = [&asked](const INPUTKIND& kind) {
        return std::find(asked.inputs.begin(), asked.inputs.end(), &kind) != asked.inputs.end();
    };
    // The seed also starts the searches of the hardest arrays.
    if ((reading.random_given || (reading.seed_given && !listed(hardest_kind))) &&
        std::none_of(asked.inputs.begin(), asked.inputs.end(),
                     [](const INPUTKIND* kind) { return kind->DRAWN; })) {
        return "--random and --seed are for the drawn kinds, which --inputs does not list";
    }
    if (listed(every_ordering_kind)) {
        const bool distributions = asked.spread || !asked.distribution.empty();
        for (const int size : asked.sizes) {
            if (std::string unreached = unreached_orderings(size, asked.chosen, distributions);
                !unreached.empty()) {
                return unreached;
            }
        }
    }
    if (reading.sizes_given && !asked.own.empty() && asked.inputs.empty()) {
        return "--sizes is for the kinds of --inputs, which a values file is not: it is sorted at "
               "its own length";
    }
    if (reading.search_given && !listed(hardest_kind)) {
        return "--hardest-by and --budget are for the input kind hardest, which --inputs does not "
               "list";
    }
    if (!asked.hardest.empty() && !listed(hardest_kind)) {
        return "--hardest writes the arrays of the input kind hardest, which --inputs does not "
               "list";
    }
    std::error_code fault;
    if (!asked.hardest.empty() && !std::filesystem::is_directory(asked.hardest, fault)) {
        return "--hardest needs a folder: '" + cli::shown(asked.hardest) + "' is none";
    }
    return "";
}

// One row of the table: the option as the driver shows and parses it, and what its value does
// to the reading; the message of what is wrong, or empty.
struct Row {
    cli::Option option;
    std::string (*take)(const cli::Given& given, Reading& reading);
};

// A row that only sets a flag of what is asked.
template <bool Options::*flag>
std::string set_flag(const cli::Given& /*given*/, Reading& reading) {
    reading.asked.*flag = true;
    return "";
}

std::vector<Row> rows() {
    const Options defaults;
    return {
        {{"sizes", "LIST",
          "array sizes, " + std::to_string(least_size) + " to " + std::to_string(MOST) +
              ", separated by commas (default " + std::to_string(N) + ")"},
         [](const cli::Given& given, Reading& reading) {
             reading.sizes_given = true;
             return sizes_of(given.value, reading.asked);
         }},
        {{"inputs", "LIST",
          "kinds of input, separated by commas (default " + names_of(defaults.inputs, ",") +
              "; with --values none), from: " + kind_names(true),
          0, 0, 0, kind_choices()},
         [](const cli::Given& given, Reading& reading) {
             reading.inputs_given = true;
             return inputs_of(given.value, reading.asked);
         }},
        {{"values", "FILE",
          "one's own array, " + std::to_string(least_size) + " to " + std::to_string(MOST) +
              " whole numbers from FILE (- for standard input): rows of input values, at its "
              "length among the sizes; given again, another"},
         [](const cli::Given& given, Reading& reading) {
             reading.asked.own.push_back({std::string(given.value), {}});
             return given.value.empty() ? std::string("--values needs a file name") : std::string();
         }},
        {{"random", "R",
          "arrays of each drawn kind, 1 to " + std::to_string(cli::most_arrays) + " (default " +
              std::to_string(defaults.random) + ")",
          1, cli::most_arrays},
         [](const cli::Given& given, Reading& reading) {
             reading.asked.random = given.number;
             reading.random_given = true;
             return std::string();
         }},
        {{"seed", "S",
          "seed of the kinds' MT19937 generators, 0 to " + std::to_string(cli::largest_seed) +
              " (default " + std::to_string(defaults.seed) + ")",
          0, cli::largest_seed},
         [](const cli::Given& given, Reading& reading) {
             reading.asked.seed = given.number;
             reading.seed_given = true;
             return std::string();
         }},
        {{"jobs", "J",
          "arrays sorted at once, 1 to " + std::to_string(most_jobs) +
              " (default: the hardware's threads)",
          1, most_jobs},
         [](const cli::Given& given, Reading& reading) {
             reading.asked.jobs = given.number;
             return std::string();
         }},
        {{"csv", "", "comma-separated values instead of the table"}, set_flag<&Options::csv>},
        {{"per-array", "FILE", "M and C of every array and method into FILE, as CSV"},
         [](const cli::Given& given, Reading& reading) {
             return named(given.value, reading.asked.per_array, "--per-array", "a file name");
         }},
        {{"svg", "FILE", "a plot of the figures into FILE, as SVG"},
         [](const cli::Given& given, Reading& reading) {
             return named(given.value, reading.asked.svg, "--svg", "a file name");
         }},
        {{"report", "FILE",
          "a report of the run into FILE: one self-contained HTML page, to print or hand in"},
         [](const cli::Given& given, Reading& reading) {
             return named(given.value, reading.asked.report, "--report", "a file name");
         }},
        {{"methods", "LIST",
          "the methods to run, separated by commas, from: " + method_names() +
              " (all of them; default " + menu_names() + ", those of sortlab's menu)",
          0, 0, 0, method_choices()},
         [](const cli::Given& given, Reading& reading) {
             return methods_of(given.value, reading.asked.chosen);
         }},
        {{"all", "", "the same as --inputs all"},
         [](const cli::Given& /*given*/, Reading& reading) {
             reading.inputs_given = true;
             reading.asked.inputs = {&every_ordering_kind};
             return std::string();
         }},
        {{"fractions", "", "the exact means as fractions too, in the CSV as in the table"},
         set_flag<&Options::fractions>},
        {{"spread", "",
          "the standard deviation and the percentiles 1, 25, 50, 75 and 99 of every counter"},
         set_flag<&Options::spread>},
        {{"distribution", "FILE",
          "how many arrays gave each value of each counter, into FILE, as CSV"},
         [](const cli::Given& given, Reading& reading) {
             return named(given.value, reading.asked.distribution, "--distribution", "a file name");
         }},
        {{"hardest", "DIR", "each hardest array into DIR/METHOD-SIZE.txt"},
         [](const cli::Given& given, Reading& reading) {
             return named(given.value, reading.asked.hardest, "--hardest", "a folder");
         }},
        {{"full-counts", "",
          "K and W as well: every comparison of two values and every store into the array"},
         set_flag<&Options::full_counts>},
        {{"hardest-by", "COUNTER",
          "the counter the hardest arrays make as large as they can, C (the default) or M"},
         [](const cli::Given& given, Reading& reading) {
             reading.search_given = true;
             if (given.value != "C" && given.value != "M") {
                 return "--hardest-by takes C or M, not '" + cli::shown(given.value) + "'";
             }
             reading.asked.hardest_by_moves = given.value == "M";
             return std::string();
         }},
        {{"budget", "TRIES",
          "arrays each search for a hardest array tries, over its " +
              std::to_string(search_restarts) + " restarts, " + std::to_string(search_restarts) +
              " to " + std::to_string(most_budget) + " (default: by method and size)",
          search_restarts, most_budget},
         [](const cli::Given& given, Reading& reading) {
             reading.search_given = true;
             reading.asked.budget = given.number;
             return std::string();
         }},
    };
}

// The command of the rows.
cli::Command command_of(const std::vector<Row>& table) {
    cli::Command command;
    command.program = "sortlab-compare";
    command.remarks =
        "--random and --seed need a drawn kind among the inputs, or --seed hardest, whose "
        "searches it starts.";
    command.about = {
        "Runs sortlab's sorting methods (by default those of its menu: the Shell-method",
        "sort, the heap sort and the Hoare sort) on arrays of the sizes and kinds of",
        "input asked for, one array of each fixed kind and R of each drawn kind, and",
        "shows the moves M and the comparisons C of each.",
    };
    for (const Row& row : table) {
        command.options.push_back(row.option);
    }
    return command;
}

}  // namespace

cli::Command compare_command() {
    return command_of(rows());
}

int read_options(int argc, const char* const* argv, Options& asked) {
    const std::vector<Row> table = rows();
    const cli::Command command = command_of(table);
    const cli::Parsed parsed = cli::parse(command, argc, argv);
    // The options given before the driver stopped, at a fault or at --help or --version, are taken
    // first: a fault is told where it comes first on the command line.
    asked.jobs = std::clamp<unsigned long long>(std::thread::hardware_concurrency(), 1, most_jobs);
    Reading reading{asked};
    if (argc > 1) {
        asked.arguments.assign(argv + 1, argv + argc);
    }
    for (const cli::Given& given : parsed.given) {
        if (const std::string wrong = table[given.option].take(given, reading); !wrong.empty()) {
            return cli::bad_use(command, wrong);
        }
    }
    if (const int status = cli::status_of(command, parsed); status >= 0) {
        return status;
    }
    if (!parsed.operands.empty()) {
        return cli::bad_use(command,
                            "unexpected argument '" + cli::shown(parsed.operands.front()) + "'");
    }
    // With values files, the kinds are those that --inputs lists, none by default, and the sizes
    // those of --sizes where it is given; the files' lengths join them once they are read.
    if (!asked.own.empty() && !reading.inputs_given) {
        asked.inputs.clear();
    }
    if (!asked.own.empty() && !reading.sizes_given) {
        asked.sizes.clear();
    }
    if (const std::string wrong = refused(reading); !wrong.empty()) {
        return cli::bad_use(command, wrong);
    }
    return -1;
}

int take_values(Options& asked) {
    if (asked.own.empty()) {
        return -1;
    }
    const cli::Command command = compare_command();
    if (const std::string why = read_own(asked); !why.empty()) {
        return cli::bad_use(command, why);
    }
    for (const OwnArray& own : asked.own) {
        asked.inputs.push_back(&own_kind);
        const int length = static_cast<int>(own.values.size());
        if (std::find(asked.sizes.begin(), asked.sizes.end(), length) == asked.sizes.end()) {
            asked.sizes.push_back(length);
        }
    }
    std::sort(asked.sizes.begin(), asked.sizes.end());
    // Every ordering at the files' lengths too.
    if (std::find(asked.inputs.begin(), asked.inputs.end(), &every_ordering_kind) !=
        asked.inputs.end()) {
        const bool distributions = asked.spread || !asked.distribution.empty();
        for (const int size : asked.sizes) {
            if (const std::string unreached =
                    unreached_orderings(size, asked.chosen, distributions);
                !unreached.empty()) {
                return cli::bad_use(command, unreached);
            }
        }
    }
    return -1;
}

}  // namespace sortlab::compare
