// The bars of the plot, for a run of one size.
#pragma once

#include <cstddef>

#include "plot/page.h"
#include "plot/plot.h"

namespace sortlab::plot {

// The panels of bars from TOP down, one under the other: M, C, and K and W where they were
// counted, each from its own row's top.
void bar_panels(Page& p, const Plot& plot, double top);

// How much taller than a page of M and C the bars make the page: a row for each figure past them.
double bars_extra_height(const Plot& plot);

}  // namespace sortlab::plot
