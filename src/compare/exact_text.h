// The texts of sortlab-compare's exact figures: the exact means as fractions, the spread of each
// counter, and the distribution file; each a string that the caller writes where it goes.
#pragma once

#include <cstddef>
#include <string>

#include "compare/results.h"

namespace sortlab::compare {

// SUM / ARRAYS with three decimals, rounded half up on the exact quotient.
std::string three_decimals(unsigned long long thousandths);

// The lines under a size's table that give the exact mean of each row of every ordering as a
// reduced fraction; empty when the run has no such row.
std::string exact_means_lines(const Results& results, std::size_t size);

// ",M_fraction,C_fraction" (",K_fraction,W_fraction" after them with the full counts) and the
// cells of one row: the exact means as reduced fractions.
std::string fraction_csv_head(const Results& results);
std::string fraction_csv_cells(const Results& results, std::size_t size, std::size_t input,
                               std::size_t method);

// ",M_sd,M_p01,...,C_p99" (K's and W's after them with the full counts) and the cells of one
// row, from its distributions.
std::string spread_csv_head(const Results& results);
std::string spread_csv_cells(const Results& results, std::size_t size, std::size_t input,
                             std::size_t method);

// The table of the spread: one line a row and counter.
std::string spread_table(const Results& results);

// The whole distribution file: input,size,method,counter,value,arrays, values ascending.
std::string distribution_csv(const Results& results);

}  // namespace sortlab::compare
