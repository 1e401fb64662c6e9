// The figures of one run of sortlab-compare, kept for the table, the CSV, the growth and the
// plot: M and C of every method on every input at every size, over all their arrays.
#pragma once

#include <cstddef>
#include <vector>

#include "compare/choices.h"
#include "compare/counts.h"
#include "fill/inputs.h"

namespace sortlab::compare {

// One counter of one method on one input at one size, over all its arrays.
struct Tally {
    unsigned long long sum = 0;
    unsigned long long least = 0;
    unsigned long long most = 0;
};

// The figures counted of each method on each array: M, C, and with the full counts K and W.
inline constexpr std::size_t figure_count = 4;

// What was asked and what came of it. The tallies are held size by size, input by input,
// method by method, M, C, K and W; K and W stay at zero unless the full counts are asked for.
struct Results {
    std::vector<int> sizes;
    std::vector<const INPUTKIND*> inputs;
    unsigned long long random = 0;  // arrays of each drawn kind
    unsigned long long seed = 0;    // the seed of every kind's generator
    std::vector<Tally> tallies;
    // The methods run and shown; the others' tallies stay at zero.
    MethodChoice chosen = menu_methods;
    bool full = false;  // K and W counted
    // Beside each tally, when the run keeps them: how many arrays gave each value.
    std::vector<Distribution> distributions;

    // FIGURE 0 is M, 1 is C, 2 is K, 3 is W.
    std::size_t place(std::size_t size, std::size_t input, std::size_t method,
                      std::size_t figure) const {
        return ((size * inputs.size() + input) * method_count + method) * figure_count + figure;
    }
    const Tally& at(std::size_t size, std::size_t input, std::size_t method,
                    std::size_t figure) const {
        return tallies[place(size, input, method, figure)];
    }
    unsigned long long arrays(std::size_t size, std::size_t input) const {
        return arrays_of(*inputs[input], sizes[size], random);
    }
    // The figures shown: M and C, and K and W when counted.
    std::size_t figures() const { return full ? figure_count : 2; }
    // The mean as a floating-point number, for fits and plots.
    double mean_of(std::size_t size, std::size_t input, std::size_t method,
                   std::size_t figure) const {
        return static_cast<double>(at(size, input, method, figure).sum) /
               static_cast<double>(arrays(size, input));
    }
};

}  // namespace sortlab::compare
