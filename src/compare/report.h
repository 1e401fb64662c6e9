// sortlab-compare's figures as they are shown: the table, the growth over the sizes, or the CSV.
#pragma once

#include <cstddef>
#include <string>

#include "compare/results.h"

namespace sortlab::compare {

// The table of M and C of each method on each input, size by size.
void write_table(const Results& all);

// The exponents fitted to the means and the ratios of the means where the size doubles.
void write_growth(const Results& all);

// The exponent E of the fit mean ~ n^E of method K's FIGURE on INPUT, by least squares on the
// logarithms of the sizes and the means, in hundredths rounded to the nearest; false when a mean
// is 0 and has no logarithm.
bool growth_exponent(const Results& all, std::size_t input, std::size_t k, std::size_t figure,
                     long long& hundredths);

// HUNDREDTHS as a number with two decimals: 201 is "2.01", -5 is "-0.05".
std::string two_decimals(long long hundredths);

// The CSV, with the spread's columns and then the fractions' when they are asked for.
void write_csv(const Results& all, bool spread, bool fractions);

}  // namespace sortlab::compare
