// The figures of one run of sortlab-compare, kept for the table, the CSV, the growth and the
// plot: M and C of every method on every input at every size, over all their arrays.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "compare/choices.h"
#include "compare/counts.h"
#include "fill/inputs.h"
#include "sort/sort.h"

namespace sortlab {

inline constexpr std::size_t METHODCOUNT = std::size(METHODS);

// One counter of one method on one input at one size, over all its arrays.
struct TALLY {
    unsigned long long SUM = 0;
    unsigned long long LEAST = 0;
    unsigned long long MOST = 0;
};

// What was asked and what came of it. The tallies are held size by size, input by input,
// method by method, M before C.
struct RESULTS {
    std::vector<int> SIZES;
    std::vector<const INPUTKIND*> INPUTS;
    unsigned long long R = 0;  // arrays of each drawn kind
    unsigned long long S = 0;  // the seed of every kind's generator
    std::vector<TALLY> TALLIES;
    // The methods run and shown; the others' tallies stay at zero.
    compare::MethodChoice chosen{true, true, true};
    // Beside each tally, when the run keeps them: how many arrays gave each value.
    std::vector<compare::Distribution> distributions;

    // FIGURE 0 is M, 1 is C.
    std::size_t PLACE(std::size_t SIZE, std::size_t INPUT, std::size_t METHOD,
                      std::size_t FIGURE) const {
        return ((SIZE * INPUTS.size() + INPUT) * METHODCOUNT + METHOD) * 2 + FIGURE;
    }
    const TALLY& AT(std::size_t SIZE, std::size_t INPUT, std::size_t METHOD,
                    std::size_t FIGURE) const {
        return TALLIES[PLACE(SIZE, INPUT, METHOD, FIGURE)];
    }
    unsigned long long ARRAYS(std::size_t SIZE, std::size_t INPUT) const {
        return compare::arrays_of(*INPUTS[INPUT], SIZES[SIZE], R);
    }
    // The mean as a floating-point number, for fits and plots.
    double MEANOF(std::size_t SIZE, std::size_t INPUT, std::size_t METHOD,
                  std::size_t FIGURE) const {
        return static_cast<double>(AT(SIZE, INPUT, METHOD, FIGURE).SUM) /
               static_cast<double>(ARRAYS(SIZE, INPUT));
    }
};

// The plot of the figures as a self-contained SVG 1.1 document.
std::string SVGPLOT(const RESULTS& FROM);

}  // namespace sortlab
