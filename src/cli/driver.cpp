// The driver of the companion programs' command lines, over getopt_long.
#include "cli/driver.h"

#include <getopt.h>

#include <algorithm>

#include "cli/messages.h"
#include "cli/output_file.h"
#include "console/console.h"

namespace sortlab::cli {
namespace {

// The rows the driver adds to every command, after the command's own.
const Option help_row{"help", "", "this text"};
// parse recognises these three rows by address, so rows_of has to hand out pointers to these very
// objects; a copy would pass for one of the command's own options.
const Option version_row{"version", "", "the version of sortlab"};
const Option describe_row{"describe", "",
                          "the options, the operands and what the program knows, as JSON"};

// getopt_long's codes: the row's index past every character, so that no code is a short option's.
constexpr int first_code = 256;

// The rows of the command with the driver's own after them.
std::vector<const Option*> rows_of(const Command& command) {
    // The pointers lead into command.options, so the command must outlive the result. Its own rows
    // come first, so an index that parse stores in Given also indexes command.options.
    std::vector<const Option*> rows(command.options.size());
    std::transform(command.options.begin(), command.options.end(), rows.begin(),
                   [](const Option& row) { return &row; });
    rows.push_back(&help_row);
    rows.push_back(&version_row);
    rows.push_back(&describe_row);
    return rows;
}

// Texts here are built by appending piece after piece: g++ 12 for MinGW-w64 takes a sum such as
// "--" + std::string(name) for a copy onto itself and warns (-Wrestrict) where there is none.
std::string shown_option(const Option& row) {
    std::string text = "--";
    text += row.name;
    // An empty value marks an option that takes no argument, the same test by which parse picks
    // no_argument.
    if (!row.value.empty()) {
        text += ' ';
        text += row.value;
    }
    return text;
}

// The usage's item of a row, or of its whole group when the row opens it; empty when the row is
// in a group another row opened.
std::string usage_item(const std::vector<const Option*>& rows, std::size_t at) {
    // Group 0 means no group. With rows 0 and 2 both in group 1, the call for row 0 gives both
    // names joined by " | " and the call for row 2 gives an empty text, which usage skips.
    const int group = rows[at]->group;
    if (group != 0) {
        for (std::size_t before = 0; before < at; ++before) {
            if (rows[before]->group == group) {
                return "";
            }
        }
    }
    std::string item = "[";
    item += shown_option(*rows[at]);
    // Without the test of group here, an ungrouped row would gather all the later ungrouped rows
    // as its alternatives.
    for (std::size_t after = at + 1; group != 0 && after < rows.size(); ++after) {
        if (rows[after]->group == group) {
            item += " | ";
            item += shown_option(*rows[after]);
        }
    }
    item += ']';
    return item;
}

}  // namespace

// Fills lines greedily. FIRST is the column where the caller's own text leaves off, and INDENT the
// blanks put before each further line; the caller writes whatever stands before the first word.
// Runs of blanks shrink to one.
std::string wrapped(std::string_view text, std::size_t indent, std::size_t first) {
    constexpr std::size_t last_column = 79;  // lines end before column 80
    std::string out;
    std::size_t column = first;
    bool line_empty = true;
    for (std::size_t from = 0; from < text.size();) {
        // With no blank left, find gives npos and min turns it into the text's end; from then
        // passes the size and the loop stops.
        const std::size_t space = std::min(text.find(' ', from), text.size());
        const std::string_view word = text.substr(from, space - from);
        from = space + 1;
        if (word.empty()) {
            continue;
        }
        // At column 70 a word of 8 characters still fits, 70 + 1 + 8 = 79, while one of 9 goes to
        // the next line. A word too long for any line is put whole on its own, since an empty line
        // is not broken again.
        if (!line_empty && column + 1 + word.size() > last_column) {
            out += '\n';
            out.append(indent, ' ');
            column = indent;
            line_empty = true;
        }
        if (!line_empty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        line_empty = false;
    }
    return out;
}

std::string usage(const Command& command) {
    std::string opening = "usage: ";
    opening += command.program;
    // The operands lead the items, and their blanks stay plain, so a line may break inside them,
    // unlike inside an option's brackets.
    std::string items = std::string(command.operands);
    const std::vector<const Option*> rows = rows_of(command);
    for (std::size_t at = 0; at < rows.size(); ++at) {
        const std::string item = usage_item(rows, at);
        if (!item.empty()) {
            // An item is never broken: its blanks are kept apart from the words' by a no-break
            // stand-in, put back once the line is wrapped.
            std::string whole = item;
            std::replace(whole.begin(), whole.end(), ' ', '\x1f');
            items += (items.empty() ? "" : " ") + whole;
        }
    }
    std::string text = opening;
    text += ' ';
    // Further lines start under the first item: for a program name of 7 letters the opening is 14
    // characters and the indent 15.
    text += wrapped(items, opening.size() + 1, opening.size() + 1);
    std::replace(text.begin(), text.end(), '\x1f', ' ');
    return text;
}

void write_help(const Command& command) {
    WRITELINE(usage(command));
    for (const std::string_view line : command.about) {
        WRITELINE(line);
    }
    const std::vector<const Option*> rows = rows_of(command);
    // Everything that entry will print as a name is measured first, the operands included, so that
    // all the help texts share one column.
    std::size_t widest = command.operands.size();
    for (const Option* row : rows) {
        widest = std::max(widest, shown_option(*row).size());
    }
    // Two blanks before the name and at least two after it: if "--describe", 10 characters, is the
    // widest, the help starts after column 14.
    const std::size_t column = 2 + widest + 2;
    const auto entry = [column](std::string_view name, std::string_view help) {
        std::string line = "  ";
        line += name;
        // The subtraction is unsigned and would wrap round for a name wider than widest, so a name
        // passed to entry must have been measured above.
        line += std::string(column - line.size(), ' ');
        WRITELINE(line + wrapped(help, column, column));
    };
    if (!command.operands.empty()) {
        entry(command.operands, command.operands_help);
    }
    for (const Option* row : rows) {
        entry(shown_option(*row), row->help);
    }
    if (!command.remarks.empty()) {
        WRITELINE(wrapped(command.remarks, 0, 0));
    }
}

void write_version(const Command& command) {
    // The argument is the program's name and not the command, so this picks another overload and
    // does not call itself.
    write_version(command.program);
}

void write_description(const Command& command) {
    json::Object description;
    description.add_text("program", command.program).add_text("version", version());
    std::vector<std::string> operands;
    // All the operands are described by one entry, so the list holds one object, or none for a
    // command without operands.
    if (!command.operands.empty()) {
        operands.push_back(json::Object()
                               .add_text("name", command.operands)
                               .add_text("help", command.operands_help)
                               .add("choices", json::words(command.operand_choices))
                               .line());
    }
    description.add("operands", json::lines(operands, 4));
    std::vector<std::string> options;
    for (const Option* row : rows_of(command)) {
        json::Object option;
        option.add_text("name", row->name).add_text("value", row->value);
        // A range with most above least marks a numeric option; parse uses the same test, so the
        // bounds described are the ones enforced.
        if (row->most > row->least) {
            option.add_number("least", static_cast<long long>(row->least))
                .add_number("most", static_cast<long long>(row->most));
        }
        if (row->group != 0) {
            option.add_number("group", row->group);
        }
        if (!row->choices.empty()) {
            option.add("choices", json::words(row->choices));
        }
        options.push_back(option.add_text("help", row->help).line());
    }
    description.add("options", json::lines(options, 4));
    // The program's own additions are optional and come after the options, just before the object
    // is written.
    if (command.described != nullptr) {
        command.described(description);
    }
    WRITELINE(description.block(2));
}

int bad_use(const Command& command, std::string_view what) {
    return bad_use(what, usage(command));
}

// Turns what parse found into an exit status, or -1 when the program should go on to its work. For
// the three texts the status comes from closing standard output, which must therefore follow the
// writing.
int status_of(const Command& command, const Parsed& parsed) {
    switch (parsed.outcome) {
        case Parsed::Outcome::help:
            write_help(command);
            return close_standard_output();
        case Parsed::Outcome::version:
            write_version(command);
            return close_standard_output();
        case Parsed::Outcome::describe:
            write_description(command);
            return close_standard_output();
        case Parsed::Outcome::bad:
            return bad_use(command, parsed.fault);
        case Parsed::Outcome::run:
            break;
    }
    return -1;
}

// Reads options in command-line order and returns at the first bad one or the first request for
// help, version or description; whatever follows is not looked at, so a bad option before --help
// still counts as bad use.
Parsed parse(const Command& command, int argc, const char* const* argv) {
    const std::vector<const Option*> rows = rows_of(command);
    std::vector<option> table;
    for (std::size_t at = 0; at < rows.size(); ++at) {
        // getopt_long reads the name as a C string, so a row's name must end in a null byte. The
        // code is 256 plus the index: the third row answers with 258.
        table.push_back({rows[at]->name.data(),
                         rows[at]->value.empty() ? no_argument : required_argument, nullptr,
                         first_code + static_cast<int>(at)});
    }
    // getopt_long finds the end of the table by this all-zero row.
    table.push_back({nullptr, 0, nullptr, 0});
    std::vector<char*> args = start_options(argc, argv);
    Parsed parsed;
    // The colon keeps getopt_long from printing its own messages and makes it return ':' for a
    // missing argument. The plus ends the options at the first operand, leaving later words that
    // look like options among the operands.
    const char* const shorts = command.stops_at_operand ? "+:" : ":";
    for (int code = 0;
         (code = getopt_long(argc, args.data(), shorts, table.data(), nullptr)) != -1;) {
        if (code < first_code) {  // '?' or ':'
            parsed.outcome = Parsed::Outcome::bad;
            parsed.fault = refused_option(table.data(), args.data(), optopt);
            return parsed;
        }
        const auto at = static_cast<std::size_t>(code - first_code);
        if (rows[at] == &help_row || rows[at] == &version_row || rows[at] == &describe_row) {
            parsed.outcome = rows[at] == &help_row      ? Parsed::Outcome::help
                             : rows[at] == &version_row ? Parsed::Outcome::version
                                                        : Parsed::Outcome::describe;
            return parsed;
        }
        // optarg is null for an option without a value, and a string must not be built from null.
        Given given{at, optarg != nullptr ? optarg : "", 0};
        if (rows[at]->most > rows[at]->least) {
            // The check also fills given.number, so it has to come before the row is stored; an
            // empty fault means the number was accepted.
            parsed.fault = number_fault(std::string("--").append(rows[at]->name), given.value,
                                        rows[at]->least, rows[at]->most, given.number);
            if (!parsed.fault.empty()) {
                parsed.outcome = Parsed::Outcome::bad;
                return parsed;
            }
        }
        // A repeated option is stored once for each time it is given, in order.
        parsed.given.push_back(given);
    }
    // getopt_long may have moved the operands behind the options, so they are read from args,
    // which it reordered, starting at optind.
    for (int at = optind; at < argc; ++at) {
        parsed.operands.emplace_back(args[static_cast<std::size_t>(at)]);
    }
    return parsed;
}

}  // namespace sortlab::cli
