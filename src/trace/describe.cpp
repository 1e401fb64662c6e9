// The methods' rows as JSON, each name of the rows' small sets written as the pages read it.
#include "trace/describe.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fill/inputs.h"
#include "sort/sort.h"
#include "trace/quiz.h"
#include "trace/words.h"

namespace sortlab::trace {
namespace {

using cli::json::Object;

// The names of the rows' small sets, in the order of their enums.
constexpr std::string_view place_names[] = {"pq",        "p",        "first-pair",
                                            "first-top", "pair-top", "parent"};
// A value's number is its index into this table, so the names must stand in the enum's order. The
// check compares the count alone: six names need PARENT to be 5. A name dropped or added fails the
// build, but two names swapped would pass and be written wrongly.
static_assert(std::size(place_names) == static_cast<std::size_t>(PLACES::PARENT) + 1);
constexpr std::string_view part_names[] = {"gap",         "heap",      "path", "low",
                                           "high",        "pivot",     "I",    "J",
                                           "sorted-from", "sorted-to", "held", "least"};
static_assert(std::size(part_names) == PARTS);
constexpr std::string_view source_names[] = {"i",     "j", "i+1", "i-1", "j+1", "j-1", "j-i",
                                             "value", "1", "n",   "+1",  "-1",  "none"};
static_assert(std::size(source_names) == static_cast<std::size_t>(SOURCE::NONE) + 1);
constexpr std::string_view picture_names[] = {"chain",  "heap", "stretch",
                                              "sorted", "held", "least"};
static_assert(std::size(picture_names) == static_cast<std::size_t>(PICTURE::LEAST) + 1);
constexpr std::string_view marker_names[] = {"circle", "square", "up",    "diamond",
                                             "down",   "plus",   "cross", "star"};
static_assert(std::size(marker_names) == static_cast<std::size_t>(MARKER::STAR) + 1);

// What F makes of each of the ROWS, in order.
template <typename Rows, typename F>
std::vector<std::string> mapped(const Rows& rows, F f) {
    // The result is sized before the transform, which writes by position: the vector holds one
    // string for each row, and empty ROWS give an empty vector. std::size, std::begin and std::end
    // let plain arrays such as METHODS pass as well as containers.
    std::vector<std::string> made(std::size(rows));
    std::transform(std::begin(rows), std::end(rows), made.begin(), f);
    return made;
}

// The table is taken by reference to an array so that its length is deduced. The value is used as
// an index without a test, so it must be one that the table names.
template <typename Enum, std::size_t count>
std::string name_of(const std::string_view (&names)[count], Enum value) {
    // The result carries its JSON quotes already, so callers pass it to add, as they do the bare
    // null, and not to add_text.
    return cli::json::quoted(names[static_cast<std::size_t>(value)]);
}

// The words of a space-separated TEXT as a list of strings.
std::string word_list(std::string_view text) {
    std::vector<std::string_view> words;
    // For "exchange step" the first round finds the space at 8, keeps "exchange" and goes on from
    // 9. The second finds no space, takes the end, 13, keeps "step" and sets from to 14, which
    // ends the loop. An empty text gives an empty list.
    for (std::size_t from = 0; from < text.size();) {
        // find answers npos when no space is left; the minimum turns that into the end of the
        // text, so the last word is cut like the others and from + 1 cannot wrap round to 0.
        const std::size_t space = std::min(text.find(' ', from), text.size());
        // Two spaces together, or one at the start, would give an empty word here, which is passed
        // over.
        if (space > from) {
            words.push_back(text.substr(from, space - from));
        }
        from = space + 1;
    }
    return cli::json::words(words);
}

std::string event_line(const EVENT& event) {
    const std::vector<std::string> shows = mapped(event.SHOWS, [](const SHOW& show) {
        return Object()
            .add("part", name_of(part_names, show.WHAT))
            .add("from", name_of(source_names, show.FROM))
            .line();
    });
    return Object()
        .add_text("word", event.WORD)
        .add_number("M", event.MOVES)
        .add_number("C", event.COMPARISONS)
        .add_number("K", event.COMPARED)
        .add_number("writes", event.WRITES)
        .add("at", name_of(place_names, event.AT))
        .add_flag("mark", event.MARK)
        .add_flag("fresh", event.FRESH)
        .add_number("line", event.LINE)
        .add_text("note", event.NOTE)
        .add_text("says", event.SAYS)
        .add_text("says_no", event.SAYSNO)
        .add_number("held", event.HELDAT)
        .add("decides", word_list(event.DECIDES))
        .add("shows", cli::json::list(shows))
        .add_text("asks", event.ASKS)
        .add_text("stops", event.STOPSAT)
        .line();
}

// The names of the kinds of question of KINDS, as a list of strings.
std::string question_list(const AskChoice& kinds) {
    // The names come out in the order of ask_rows, whatever the order of the flags in KINDS, which
    // are looked up by each kind's number.
    std::vector<std::string_view> names;
    for (const AskRow& row : ask_rows) {
        if (kinds[static_cast<std::size_t>(row.kind)]) {
            names.push_back(row.name);
        }
    }
    return cli::json::words(names);
}

// The practice: its kinds of question, each with when it is put and the form of its answer, how
// often they are put, and the columns of its CSV.
std::string quiz_block() {
    const std::vector<std::string> kinds = mapped(ask_rows, [](const AskRow& row) {
        return Object()
            .add_text("name", row.name)
            .add_text("asked", row.asked)
            .add_text("answer", row.form)
            .line();
    });
    // The default is looked up by the number of Every::pass, so every_names must keep the order of
    // that enum.
    return Object()
        .add("kinds", cli::json::lines(kinds, 6))
        .add("every", cli::json::words(std::vector<std::string_view>(std::begin(every_names),
                                                                     std::end(every_names))))
        .add_text("default_every", every_names[static_cast<std::size_t>(Every::pass)])
        .add("columns",
             cli::json::words({"question", "step", "until", "kind", "prompt", "answer", "says"}))
        .block(4);
}

// TEXT is followed without a test for nullptr, its default in METHOD, so each row of METHODS must
// set it.
std::string method_block(const METHOD& method) {
    const TEACHING& text = *method.TEXT;
    const std::vector<std::string> events =
        mapped(text.EVENTS, [](const EVENT* event) { return event_line(*event); });
    const std::vector<std::string> pictures =
        mapped(text.PICTURES, [](PICTURE picture) { return name_of(picture_names, picture); });
    const std::vector<std::string> steps =
        mapped(text.STEPS, [](std::string_view step) { return cli::json::quoted(step); });
    Object row;
    row.add_text("name", method.NAME).add_text("title", text.TITLE);
    // ANSWER 0 marks a method outside the menu. Both keys are written all the same, as a bare
    // null, so that each row has the same keys: shell gets 1 and its line, insertion gets null
    // twice.
    if (method.ANSWER != 0) {
        row.add_number("menu", method.ANSWER).add_text("menu_line", method.LINE);
    } else {
        row.add("menu", "null").add("menu_line", "null");
    }
    // A row with no HARDEST procedure is written as "searched", as shell is; hoare, which has
    // HOARHARDEST, as "built".
    return row.add_text("about", method.ABOUT)
        .add("counts", Object()
                           .add_text("M", method.MCOUNTS)
                           .add_text("C", method.CCOUNTS)
                           .add_text("K", text.KCOUNTS)
                           .add_text("W", text.WCOUNTS)
                           .line())
        .add_text("idea", text.IDEA)
        .add_text("invariant", text.INVARIANT)
        .add_text("held", text.HELDNAME)
        .add_flag("fast_form", text.FASTFORM)
        .add_text("hardest", method.HARDEST != nullptr ? "built" : "searched")
        .add_text("colour", method.COLOUR)
        .add("marker", name_of(marker_names, method.SHAPE))
        .add("pictures", cli::json::list(pictures))
        .add("questions", question_list(kinds_of(method)))
        .add("steps", cli::json::lines(steps, 8))
        .add("events", cli::json::lines(events, 8))
        .block(6);
}

}  // namespace

// Adds its five keys to the caller's object, which may go on to add more. The methods keep the
// order of METHODS, those outside the menu included.
void describe(Object& description) {
    description.add("methods", cli::json::lines(mapped(METHODS, method_block), 4));
    const std::vector<std::string> inputs = mapped(INPUTKINDS, [](const INPUTKIND& kind) {
        return Object()
            .add_text("name", kind.NAME)
            .add_flag("drawn", kind.DRAWN)
            .add_text("about", kind.ABOUT)
            .line();
    });
    description.add("inputs", cli::json::lines(inputs, 4));
    Object pictures;
    for (const PICTUREPARTS& each : DRAWNFROM) {
        const std::vector<std::string> parts =
            mapped(each.PARTS, [](PART part) { return name_of(part_names, part); });
        // The picture's name is a key here, so it is taken from the table as it stands; name_of
        // would return it with quotes.
        pictures.add(picture_names[static_cast<std::size_t>(each.WHAT)], cli::json::list(parts));
    }
    description.add("pictures", pictures.line());
    description.add("fields", cli::json::words(template_fields()));
    description.add("quiz", quiz_block());
}

}  // namespace sortlab::trace
