// The exact runs' kinds and the choice of methods.
#include "compare/choices.h"

#include <algorithm>
#include <iterator>

#include "cli/messages.h"
#include "compare/counting.h"
#include "compare/orderings.h"

namespace sortlab::compare {

// The pointer returned is to the one shared object, not a copy, since arrays_of tells
// every_ordering_kind by its address. The name "values" of own_kind gives nullptr here.
const INPUTKIND* computed_kind_named(std::string_view name) {
    if (name == every_ordering_kind.NAME) {
        return &every_ordering_kind;
    }
    if (name == hardest_kind.NAME) {
        return &hardest_kind;
    }
    return nullptr;
}

unsigned long long arrays_of(const INPUTKIND& kind, int size, unsigned long long drawn) {
    // Compared by address, not by name: a copy of every_ordering_kind would fall through to the
    // last line and, its DRAWN being true, count as DRAWN arrays instead of n!.
    if (&kind == &every_ordering_kind) {
        return factorial(size);
    }
    return kind.DRAWN ? drawn : 1;
}

std::vector<std::string_view> method_choices() {
    std::vector<std::string_view> names(method_count);
    std::transform(std::begin(METHODS), std::end(METHODS), names.begin(),
                   [](const METHOD& method) { return method.NAME; });
    // Kept last: method_names puts " or " before the last name.
    names.push_back(every_method);
    return names;
}

std::vector<std::string_view> kind_choices() {
    std::vector<std::string_view> names(INPUTKINDS.size());
    std::transform(INPUTKINDS.begin(), INPUTKINDS.end(), names.begin(),
                   [](const INPUTKIND& kind) { return kind.NAME; });
    // own_kind is left out, so "values" is not among the names offered.
    names.push_back(every_ordering_kind.NAME);
    names.push_back(hardest_kind.NAME);
    return names;
}

std::size_t method_width(const MethodChoice& chosen) {
    std::size_t width = 6;
    for (std::size_t k = 0; k < method_count; ++k) {
        if (chosen[k]) {
            width = std::max(width, METHODS[k].NAME.size() + 1);
        }
    }
    return width;
}

std::string method_names() {
    const std::vector<std::string_view> names = method_choices();
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) {
        // With three names a, b and all, k = 0 adds nothing, k = 1 adds ", " and k = 2 adds " or
        // ", giving "a, b or all".
        text += k == 0 ? "" : k + 1 == names.size() ? " or " : ", ";
        text += names[k];
    }
    return text;
}

std::string methods_of(std::string_view list, MethodChoice& chosen) {
    // Cleared before anything is read, and filled as the names are found: after a message CHOSEN
    // may hold the names before the fault, so it counts only when the message is empty.
    chosen.fill(false);
    if (list == every_method) {
        chosen.fill(true);
        return "";
    }
    for (std::size_t from = 0;;) {
        // Without a further comma find gives npos, which min turns into the end of the list. For
        // "heap," the second round starts at 5, the list's size, where substr still gives an empty
        // name, and so the message below.
        const std::size_t comma = std::min(list.find(',', from), list.size());
        const std::string_view name = list.substr(from, comma - from);
        if (name.empty()) {
            return "--methods has an empty item in '" + cli::shown(list) + "'";
        }
        std::size_t k = 0;
        while (k < method_count && METHODS[k].NAME != name) {
            ++k;
        }
        if (k == method_count) {
            return "--methods takes " + method_names() + ", not '" + cli::shown(name) + "'";
        }
        if (chosen[k]) {
            return "--methods lists " + std::string(name) + " twice";
        }
        chosen[k] = true;
        if (comma == list.size()) {
            return "";
        }
        from = comma + 1;
    }
}

std::string unreached_orderings(int size, const MethodChoice& chosen, bool distributions) {
    // Up to this size a method can be run by visiting, so neither its counting nor DISTRIBUTIONS
    // matters.
    if (size <= most_ordering_size) {
        return "";
    }
    const std::string past = " values, not " + std::to_string(size);
    for (std::size_t k = 0; k < method_count; ++k) {
        if (!chosen[k]) {
            continue;
        }
        const std::string name(METHODS[k].NAME);
        const Counting* const counting = counting_of(name);
        std::string said;
        if (counting == nullptr) {
            said = "--inputs all: " + name + " visits every ordering and reaches ";
            said += std::to_string(most_ordering_size);
            said += past;
            said += counting_built() ? "" : " (this build counts none: it has no GMP)";
        } else if (size > counting->most_size) {
            said = "--inputs all: " + name + " counts every ordering and reaches ";
            said += std::to_string(counting->most_size);
            said += past;
        } else if (distributions && size > counting->most_distributed_size) {
            said = "--spread and --distribution need how many orderings give each value, which ";
            said += name;
            said += " counts only up to ";
            // The larger of the two limits, since a size within most_ordering_size passes above
            // whatever the counting reaches.
            said += std::to_string(std::max(counting->most_distributed_size, most_ordering_size));
            said += past;
        }
        if (!said.empty()) {
            return said;
        }
    }
    return "";
}

}  // namespace sortlab::compare
