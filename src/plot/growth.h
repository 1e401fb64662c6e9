// The growth of the plot: small multiples of log-log panels of the means against n for several
// sizes, one for each chosen method and figure.
#pragma once

#include <cstddef>

#include "plot/page.h"
#include "plot/plot.h"

namespace sortlab::plot {

// The panels in a grid from TOP down: a row for each figure (M, C, K, W), a column for each chosen
// method, every panel on the same axes, with its frame and ticks, the reference lines, then the
// method's line on each input.
void growth_panels(Page& p, const Plot& plot, double top);

// How much taller than a page of M and C the growth makes the page: a row for each figure past
// them.
double growth_extra_height(const Plot& plot);

}  // namespace sortlab::plot
