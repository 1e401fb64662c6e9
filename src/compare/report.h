// sortlab-compare's figures as they are shown: the table, the growth over the sizes, or the CSV.
#pragma once

#include "compare/results.h"

namespace sortlab::compare {

// The table of M and C of each method on each input, size by size.
void write_table(const Results& all);

// The exponents fitted to the means and the ratios of the means where the size doubles.
void write_growth(const Results& all);

// The CSV, with the spread's columns and then the fractions' when they are asked for.
void write_csv(const Results& all, bool spread, bool fractions);

}  // namespace sortlab::compare
