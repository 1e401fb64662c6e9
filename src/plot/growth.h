// The growth of the plot: a log-log panel of the means against n for several sizes.
#pragma once

#include <cstddef>

#include "plot/page.h"
#include "plot/plot.h"

namespace sortlab::plot {

// The panel of FIGURE (0 for M, 1 for C) from LEFT to RIGHT: its frame and ticks, the reference
// lines, then each method on each input.
void growth_panel(Page& p, const Plot& plot, std::size_t figure, double left, double right);

}  // namespace sortlab::plot
