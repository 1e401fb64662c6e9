// sortlab-compare's results as the plot draws them.
#pragma once

#include <cstddef>
#include <string>

#include "compare/results.h"
#include "plot/plot.h"

namespace sortlab::compare {

// What the plot draws of the results: every method's figures on every input, styled by the
// kind's place among the input kinds.
plot::Plot plot_of(const Results& all);

// The plot of the results as an SVG document.
std::string svg_plot(const Results& all);

// The results of the one size at SIZE (its place in the sizes) alone, as a run of that size alone
// has them, but for the distributions, which the plot does not draw.
Results one_size(const Results& all, std::size_t size);

}  // namespace sortlab::compare
