// The legend of the plot.
#pragma once

#include "plot/page.h"
#include "plot/plot.h"

namespace sortlab::plot {

// The legend in rows from FIRST_ROW down: line swatches for the growth, bar swatches otherwise,
// the kinds of input only for the growth, then the figures' bounds in either.
void legend(Page& p, const Plot& plot, double first_row, bool growth);

}  // namespace sortlab::plot
