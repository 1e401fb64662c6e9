// The words of an event: its note in the text trace and its sentence in the player, each filled
// from its row's template (sort/rows.h names the fields), and the parts of the method's pictures
// as its events set them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "trace/events.h"

namespace sortlab::trace {

// The parts of a method's pictures as the events so far have set them, each set or not.
struct Parts {
    std::array<int, PARTS> value{};
    std::array<bool, PARTS> set{};
    std::vector<int> path;  // the positions of PART::PATH, in order

    bool has(PART part) const { return set[static_cast<std::size_t>(part)]; }
    int operator[](PART part) const { return value[static_cast<std::size_t>(part)]; }
};

// The parts after EVENT, of an array of LENGTH values.
void apply(Parts& parts, const Event& event, int length);

// What a template is filled from: the event, the array as it stands after it (VALUES[1..LENGTH]),
// and the pictures' parts, where they are kept.
struct Scene {
    const Event& event;
    const SMALLINT* values;
    int length;
    const Parts* parts = nullptr;
};

// TEXT with each field in braces filled from SCENE; a field it does not know is left as it is.
std::string filled(std::string_view text, const Scene& scene);

// Whether every field in braces of TEXT is one that filled() knows, of the event alone when
// EVENT_ONLY (a note, which the text trace writes without the pictures' parts).
bool known_fields(std::string_view text, bool event_only);

// Every field a template may name, the event's first, then the pictures' parts.
std::vector<std::string_view> template_fields();

// The sentence of the event: its row's, the one for the answer no where a comparison's is no.
std::string sentence_of(const Scene& scene);

}  // namespace sortlab::trace
