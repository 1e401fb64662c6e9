// The scales of the plot and their ticks: logarithmic, with ticks at 1, 2 and 5 times the powers
// of ten, or at the powers alone over three decades or more.
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "plot/page.h"

namespace sortlab::plot {

// A logarithmic scale from 10^LOW to 10^HIGH onto the pixels FROM..TO.
struct Scale {
    double low = 0.0;
    double high = 1.0;
    double from = 0.0;
    double to = 1.0;
    double at(double value) const {
        return from + (std::log10(value) - low) / (high - low) * (to - from);
    }
};

struct Tick {
    double value = 1.0;
    std::string text;
};

// The ticks of a vertical scale that holds every value from LEAST to HIGHEST, and the scale's
// ends: whole powers of ten over three decades or more, else 1, 2 and 5 times them, the scale
// running from the last tick at or below LEAST to the first at or above HIGHEST.
std::vector<Tick> ticks_for(double least, double highest, Scale& s);

// The grid and tick labels of a vertical scale, left of the frame from X1 to X2.
void y_ticks(Page& p, const std::vector<Tick>& ticks, const Scale& y, double x1, double x2);

// The frame of a panel and its title above it.
void frame(Page& p, const Box& b, std::string_view title);

}  // namespace sortlab::plot
