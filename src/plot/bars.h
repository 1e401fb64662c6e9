// The bars of the plot, for a run of one size.
#pragma once

#include <cstddef>

#include "plot/page.h"
#include "plot/plot.h"

namespace sortlab::plot {

// The panel of FIGURE (0 for M, 1 for C) from TOP_OF to BOTTOM_OF: for each input the methods'
// means side by side on a logarithmic scale whose foot lies below the least figure, so that every
// bar above 0 shows.
void bar_panel(Page& p, const Plot& plot, std::size_t figure, double top_of, double bottom_of);

}  // namespace sortlab::plot
