// What sortlab-compare adds to its choices for the exact runs: the two input kinds it computes
// instead of drawing (every ordering, the hardest arrays) and the methods a run is kept to.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "fill/inputs.h"
#include "sort/sort.h"

namespace sortlab::compare {

inline constexpr std::size_t method_count = std::size(METHODS);
using MethodChoice = std::array<bool, method_count>;  // by the methods' order in METHODS
// The methods run when --methods does not choose: those of sortlab's sorting menu.
inline constexpr MethodChoice menu_methods = [] {
    MethodChoice chosen{};
    for (std::size_t k = 0; k < method_count; ++k) {
        chosen[k] = METHODS[k].ANSWER != 0;
    }
    return chosen;
}();
// The word of --methods for every method.
inline constexpr std::string_view every_method = "all";

// "all": every ordering of 1..n. Its arrays are many, so it is a drawn kind to the table; it has
// no rule of its own to make an array.
inline constexpr INPUTKIND every_ordering_kind{"all", true, nullptr, "every ordering of 1..n"};
// "hardest": the hardest array of each method, one array.
inline constexpr INPUTKIND hardest_kind{"hardest", false, nullptr,
                                        "each method's hardest array of 1..n"};

// "values": one's own array from a values file (--values), one row a file, at its own length.
inline constexpr INPUTKIND own_kind{"values", false, nullptr, "one's own array, from a file"};

// The computed kind of that name, or nullptr.
const INPUTKIND* computed_kind_named(std::string_view name);

// Arrays of KIND at SIZE: n! for every ordering, R for a drawn kind, 1 for a fixed one.
unsigned long long arrays_of(const INPUTKIND& kind, int size, unsigned long long drawn);

// The methods of the comma-separated LIST into CHOSEN, "all" for every one; the message of what is
// wrong, or empty.
std::string methods_of(std::string_view list, MethodChoice& chosen);

// The width of the method column: six, as the menu's names need, or one more than the longest
// name chosen where a longer one is in the run.
std::size_t method_width(const MethodChoice& chosen);

// "shell, heap, hoare, ... or all".
std::string method_names();

// The message for SIZE with every ordering when a chosen method cannot reach it, visiting or
// counting, or when its counting gives no distribution there and DISTRIBUTIONS asks for one;
// empty when every chosen method reaches it.
std::string unreached_orderings(int size, const MethodChoice& chosen, bool distributions);
// The names of the methods, then "all": what --methods takes.
std::vector<std::string_view> method_choices();

// The names of the input kinds, then the computed kinds': what --inputs takes.
std::vector<std::string_view> kind_choices();

}  // namespace sortlab::compare
