// The fields of the events' templates, and the parts of the pictures the events set.
#include "trace/words.h"

#include <algorithm>
#include <iterator>

namespace sortlab::trace {
namespace {

// A field of the pictures' parts, as a template names it.
struct PartField {
    std::string_view name;
    PART part;
};
// Names match case and all: {I} and {J} name parts of the pictures, while {i} and {j} are the
// event's own positions. PART::PATH has no name here, so no template can ask for it.
constexpr PartField part_fields[] = {
    {"gap", PART::GAP}, {"heap", PART::HEAP}, {"pivot", PART::PIVOT}, {"held", PART::HELD},
    {"I", PART::I},     {"J", PART::J},       {"least", PART::LEAST},
};

// The fields of the event alone.
constexpr std::string_view event_fields[] = {
    "i", "j", "i-1", "i+1", "j-1", "j+1", "A[i]", "A[j]", "value", "first", "second", "answer", "n",
};

// The number a SHOW gives its part. LENGTH serves END alone, and NOW, the part's value before this
// entry, serves GROWN and SHRUNK alone. SPAN leaves out one end: i = 3 and j = 7 give 4.
int source_value(SOURCE from, const Positions& at, const Event& event, int length, int now) {
    switch (from) {
        case SOURCE::I:
            return at.i;
        case SOURCE::J:
            return at.j;
        case SOURCE::IPLUS:
            return at.i + 1;
        case SOURCE::IMINUS:
            return at.i - 1;
        case SOURCE::JPLUS:
            return at.j + 1;
        case SOURCE::JMINUS:
            return at.j - 1;
        case SOURCE::SPAN:
            return at.j - at.i;
        case SOURCE::VALUE:
            return event.value;
        case SOURCE::ONE:
            return 1;
        case SOURCE::END:
            return length;
        case SOURCE::GROWN:
            return now + 1;
        case SOURCE::SHRUNK:
            return now - 1;
        case SOURCE::NONE:
            break;
    }
    // Reached for NONE, which apply() handles itself before it would call here.
    return 0;
}

// The value at POSITION of the scene's array, or "?" where it has none.
std::string value_at(const Scene& scene, int position) {
    // Positions count from 1, so 0 and anything past the length give "?", and the bounds are
    // tested before the array is read.
    return position >= 1 && position <= scene.length ? std::to_string(scene.values[position])
                                                     : std::string("?");
}

// A position field, "i", "j", "i-1", ... of the event's positions AT into TEXT; false when NAME is
// none of them.
bool position_field(std::string_view name, const Positions& at, std::string& text) {
    // The empty name of "{}" must be turned away before name[0] is read. The two lengths allowed
    // are those of "i" and "i-1".
    if (name.empty() || (name[0] != 'i' && name[0] != 'j') ||
        (name.size() != 1 && name.size() != 3)) {
        return false;
    }
    const int base = name[0] == 'i' ? at.i : at.j;
    if (name.size() == 1) {
        text = std::to_string(base);
        return true;
    }
    if (name.substr(1) != "-1" && name.substr(1) != "+1") {
        return false;
    }
    // No range is checked: with i = 5, "i-1" gives "4", and with i = 0 it gives "-1".
    text = std::to_string(name[1] == '-' ? base - 1 : base + 1);
    return true;
}

// A comparison's field, "first", "second" or "answer", into TEXT; false when NAME is none.
bool comparison_field(std::string_view name, const Scene& scene, std::string& text) {
    if (name != "first" && name != "second" && name != "answer") {
        return false;
    }
    // On an event that compares nothing, the three fields still count as known and are filled from
    // a default Compared; compared_of() is asked only about comparisons.
    const bool comparison = scene.event.kind != nullptr && scene.event.kind->COMPARED > 0;
    const Compared compared = comparison ? compared_of(scene.event, scene.values) : Compared{};
    text = name == "answer"  ? (compared.less ? "yes" : "no")
           : name == "first" ? std::to_string(compared.first)
                             : std::to_string(compared.second);
    return true;
}

// The value of the field NAME of the event alone into TEXT; false when it is none of them.
bool event_field(std::string_view name, const Scene& scene, std::string& text) {
    // The names answered from here on must stay the same as those in event_fields, since
    // known_fields() accepts a template by that table while filled() relies on this function.
    const Positions at = positions_of(scene.event);
    if (position_field(name, at, text) || comparison_field(name, scene, text)) {
        return true;
    }
    if (name == "A[i]" || name == "A[j]") {
        // The letter between the brackets, name[2], picks the position.
        text = value_at(scene, name[2] == 'i' ? at.i : at.j);
    } else if (name == "value") {
        text = std::to_string(scene.event.value);
    } else if (name == "n") {
        text = std::to_string(scene.length);
    } else {
        return false;
    }
    return true;
}

// The table's entry for NAME, or null when no part has that name. The pointer is into the static
// table, so nobody frees it.
const PartField* part_named(std::string_view name) {
    const auto* const found =
        std::find_if(std::begin(part_fields), std::end(part_fields),
                     [name](const PartField& field) { return field.name == name; });
    return found == std::end(part_fields) ? nullptr : found;
}

}  // namespace

// Works on what earlier events left in PARTS, so events must be applied one by one and in order:
// GROWN, SHRUNK and the path all build on the state before. An event without a row changes
// nothing.
void apply(Parts& parts, const Event& event, int length) {
    if (event.kind == nullptr) {
        return;
    }
    // Clearing comes before the row's SHOWS, so that what this same event sets survives it.
    if (event.kind->FRESH) {
        parts = Parts{};
    }
    const Positions at = positions_of(event);
    for (const SHOW& show : event.kind->SHOWS) {
        const auto k = static_cast<std::size_t>(show.WHAT);
        if (show.FROM == SOURCE::NONE) {
            parts.set[k] = false;
            // Back to 0, so that a later GROWN starts the part again at 1.
            parts.value[k] = 0;
            if (show.WHAT == PART::PATH) {
                parts.path.clear();
            }
            continue;
        }
        // The entries run in the row's order, so a second one for the same part would count from
        // the first one's result.
        const int value = source_value(show.FROM, at, event, length, parts.value[k]);
        parts.set[k] = true;
        parts.value[k] = value;
        // A position joins the path only once, at its first arrival: with 1, 3, 7 in the path,
        // another 3 leaves the path alone, though the part's value becomes 3.
        if (show.WHAT == PART::PATH &&
            std::find(parts.path.begin(), parts.path.end(), value) == parts.path.end()) {
            parts.path.push_back(value);
        }
    }
}

// Stricter than filled(): a brace never closed, or an empty "{}", makes the template fail here,
// where filled() would just copy it. A part passes by its name alone, whether or not any event has
// set it.
bool known_fields(std::string_view text, bool event_only) {
    for (std::size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) {
            return false;
        }
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const bool of_event = std::find(std::begin(event_fields), std::end(event_fields), name) !=
                              std::end(event_fields);
        if (!of_event && (event_only || part_named(name) == nullptr)) {
            return false;
        }
    }
    return true;
}

// FROM marks the first character not yet copied. With i = 3 and A[3] = 7, "A[{i}] = {A[i]}" is put
// together from "A[", "3", "] = " and "7".
std::string filled(std::string_view text, const Scene& scene) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', from)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) {
            // FROM stays put, so the copy after the loop takes in the unclosed brace and all that
            // follows it.
            break;
        }
        out += text.substr(from, open - from);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        std::string field;
        if (event_field(name, scene, field)) {
            out += field;
        } else if (const PartField* part = part_named(name);
                   part != nullptr && scene.parts != nullptr && scene.parts->has(part->part)) {
            out += std::to_string((*scene.parts)[part->part]);
        } else {
            // Also the way for a known part that is not set, or when the scene keeps no parts:
            // {gap} then stays in the text, braces included.
            out += text.substr(open, close + 1 - open);
        }
        from = close + 1;
    }
    // A text ending in a field leaves FROM at its size, where substr gives an empty tail.
    out += text.substr(std::min(from, text.size()));
    return out;
}

// The views refer to string literals, so they outlive the vector.
std::vector<std::string_view> template_fields() {
    std::vector<std::string_view> names(std::begin(event_fields), std::end(event_fields));
    std::transform(std::begin(part_fields), std::end(part_fields), std::back_inserter(names),
                   [](const PartField& field) { return field.name; });
    return names;
}

// The event must have its row, as KIND is read without a test for null.
std::string sentence_of(const Scene& scene) {
    const EVENT& kind = *scene.event.kind;
    // A comparison whose row has no SAYSNO uses SAYS for both answers. The order of the tests
    // keeps compared_of() to events that compare.
    const bool no =
        kind.COMPARED > 0 && !kind.SAYSNO.empty() && !compared_of(scene.event, scene.values).less;
    return filled(no ? kind.SAYSNO : kind.SAYS, scene);
}

}  // namespace sortlab::trace
