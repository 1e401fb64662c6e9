// The figures of one run of sortlab-compare, kept for the table, the CSV, the growth and the
// plot: M and C of every method on every input at every size, over all their arrays.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "compare/choices.h"
#include "compare/counting.h"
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
    // The hardest arrays: by M, C breaking ties, rather than by C; and the arrays each search
    // tries, 0 for its default.
    bool hardest_by_moves = false;
    unsigned long long budget = 0;
    // Beside each tally, when the run keeps them: how many arrays gave each value.
    std::vector<Distribution> distributions;
    // The rows of every ordering counted rather than visited, one a size, input and method; their
    // tallies hold the least and most only where the counting gives the whole distribution.
    std::vector<std::optional<CountedRow>> counted;
    // The values files among the inputs (own_kind), beside each input: the file's name as messages
    // show it and its length, or nothing and 0 for a kind of input; empty when there are none.
    std::vector<std::string> files;
    std::vector<int> file_sizes;

    // Whether any input is a values file: the CSV files then end with a column "file".
    bool has_files() const {
        return std::any_of(file_sizes.begin(), file_sizes.end(), [](int n) { return n > 0; });
    }
    // Whether INPUT is a values file.
    bool is_file(std::size_t input) const {
        return input < file_sizes.size() && file_sizes[input] > 0;
    }
    // Whether INPUT has rows at SIZE: a values file at its own length only, a kind at every size.
    bool shown(std::size_t size, std::size_t input) const {
        return !is_file(input) || file_sizes[input] == sizes[size];
    }
    // The input as the table names it: the kind, and after it a values file's name.
    std::string input_text(std::size_t input) const {
        std::string text(inputs[input]->NAME);
        if (is_file(input)) {
            text += ' ';
            text += files[input];
        }
        return text;
    }
    // The file's name as a last cell of the CSV (after its comma), where the run has values files.
    std::string file_cell(std::size_t input) const;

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
    // The counted row of a method, or nullptr where its arrays were sorted.
    const CountedRow* counted_row(std::size_t size, std::size_t input, std::size_t method) const {
        const std::size_t row = place(size, input, method, 0) / figure_count;
        return row < counted.size() && counted[row] ? &*counted[row] : nullptr;
    }
    // The arrays of a row, in decimal: n! of a counted row may outgrow 64 bits.
    std::string arrays_text(std::size_t size, std::size_t input, std::size_t method) const {
        const CountedRow* row = counted_row(size, input, method);
        return row != nullptr ? row->orderings : std::to_string(arrays(size, input));
    }
    // The mean in thousandths, rounded half up on the exact quotient.
    unsigned long long mean_thousandths(std::size_t size, std::size_t input, std::size_t method,
                                        std::size_t figure) const {
        if (const CountedRow* row = counted_row(size, input, method)) {
            return row->figures[figure].mean_thousandths;
        }
        const unsigned long long count = arrays(size, input);
        return (at(size, input, method, figure).sum * 1000 + count / 2) / count;
    }
    // The exact mean in lowest terms.
    std::string fraction(std::size_t size, std::size_t input, std::size_t method,
                         std::size_t figure) const {
        if (const CountedRow* row = counted_row(size, input, method)) {
            return row->figures[figure].fraction;
        }
        return reduced_fraction(at(size, input, method, figure).sum, arrays(size, input));
    }
    // Whether the least and most figures are known: not for a counting without distributions.
    bool extremes(std::size_t size, std::size_t input, std::size_t method,
                  std::size_t figure) const {
        const CountedRow* row = counted_row(size, input, method);
        return row == nullptr || row->figures[figure].distributed;
    }
    // The mean as a floating-point number, for fits and plots.
    double mean_of(std::size_t size, std::size_t input, std::size_t method,
                   std::size_t figure) const {
        if (const CountedRow* row = counted_row(size, input, method)) {
            return row->figures[figure].mean;
        }
        return static_cast<double>(at(size, input, method, figure).sum) /
               static_cast<double>(arrays(size, input));
    }
};

}  // namespace sortlab::compare
