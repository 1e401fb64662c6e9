// The bars of the plot at one size: for each input the methods' means side by side, each with a
// whisker from its least to its most figure.
#include "plot/bars.h"

#include <algorithm>
#include <string>
#include <vector>

#include "plot/marks.h"
#include "plot/scales.h"

namespace sortlab::plot {
namespace {

// One method's bar of the mean on one input, with a whisker from its least to its most figure.
void draw_bar(Page& p, const Point& t, std::size_t k, const Scale& y, double at, double wide) {
    const double bottom_of = y.from;
    if (t.mean <= 0.0) {
        p.put({at, bottom_of - 4, Anchor::middle, "0", 10, "value"});
        return;
    }
    const double mean = t.mean;
    const double height_of = bottom_of - y.at(mean);
    p.out +=
        rect({at - wide / 2, y.at(mean), at + wide / 2, bottom_of},
             "fill=\"" + std::string(colour_of(k)) + "\" stroke=\"#000000\" stroke-width=\"0.6\"");
    if (height_of < 4.0) {  // too low to be seen: the figure written above it
        p.put({at, y.at(mean) - 3, Anchor::middle, t.mean_text, 10, "value"});
    }
    if (t.least != t.most) {
        const double low = t.least > 0 ? y.at(t.least) : bottom_of;
        const double high = y.at(t.most);
        const std::string whisker = "stroke=\"#000000\" stroke-width=\"1.2\"";
        p.out += line(at, low, at, high, "stroke=\"#ffffff\" stroke-width=\"3\"");  // seen on black
        p.out += line(at, low, at, high, whisker);
        p.out += line(at - 4, low, at + 4, low, whisker);
        p.out += line(at - 4, high, at + 4, high, whisker);
    }
}

// One panel of bars at the one size: for each input the three methods' means side by side on a
// logarithmic scale whose foot lies below the least figure, so that every bar above 0 shows.
}  // namespace

void bar_panel(Page& p, const Plot& plot, std::size_t figure, double top_of, double bottom_of) {
    constexpr double left = 70.0;
    constexpr double right = 880.0;
    double least = 0.0;
    double highest = 0.0;
    span_of(plot, figure, least, highest);
    Scale y{0.0, 1.0, bottom_of, top_of};
    const std::vector<Tick> ticks = ticks_for(least / 1.5, highest, y);
    frame(p, {left, top_of, right, bottom_of}, figure == 0 ? "moves M" : "comparisons C");
    y_ticks(p, ticks, y, left, right);
    const double group = (right - left) / static_cast<double>(plot.inputs.size());
    const double wide = std::min(40.0, group * 0.24);
    for (std::size_t input = 0; input < plot.inputs.size(); ++input) {
        const double middle = left + group * (static_cast<double>(input) + 0.5);
        p.put({middle, bottom_of + 15, Anchor::middle, plot.inputs[input].name, 11, "tick x"});
        for (const Series& series : plot.series) {
            if (series.input == input) {
                const auto k = static_cast<double>(series.method);
                draw_bar(p, series.figures[figure].front(), series.method, y,
                         middle + (k - 1.0) * wide * 1.15, wide);
            }
        }
    }
}

}  // namespace sortlab::plot
