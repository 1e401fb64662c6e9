// The legend of the plot.
#pragma once

#include "plot/page.h"
#include "plot/plot.h"

namespace sortlab::plot {

// The legend in rows from FIRST_ROW down: line swatches for the growth, bar swatches otherwise,
// and the kinds of input only for the growth.
void legend(Page& p, const Plot& plot, double first_row, bool growth);

}  // namespace sortlab::plot
