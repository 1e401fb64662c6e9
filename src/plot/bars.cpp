// The bars of the plot at one size: for each input the methods' means side by side, each with a
// whisker from its least to its most figure; a figure with bounds of its own (K: ceil(log2 n!) and
// n log2 n) has them as level lines across its panel at their values at the size.
#include "plot/bars.h"

#include <algorithm>
#include <string>
#include <vector>

#include "plot/marks.h"
#include "plot/scales.h"

namespace sortlab::plot {
namespace {

// From a panel's top to the next's: the panel, then the inputs' names and the next one's title.
constexpr double row_step = 240.0;
constexpr double panel_height = 193.0;
constexpr double left = 70.0;
constexpr double right = 880.0;

// One method's bar of the mean on one input, with a whisker from its least to its most figure.
// Where TAKE, the room of the bar and its whisker is taken, for the bounds' labels to keep clear.
void draw_bar(Page& p, const Plot& plot, const Point& t, std::size_t k, const Scale& y, double at,
              double wide, bool take) {
    const double bottom_of = y.from;
    if (t.mean <= 0.0) {
        p.put({at, bottom_of - 4, Anchor::middle, "0", 10, "value"});
        return;
    }
    const double mean = t.mean;
    const double height_of = bottom_of - y.at(mean);
    p.out += rect(
        {at - wide / 2, y.at(mean), at + wide / 2, bottom_of},
        "fill=\"" + std::string(colour_of(plot, k)) + "\" stroke=\"#000000\" stroke-width=\"0.6\"");
    if (height_of < 4.0) {  // too low to be seen: the figure written above it
        p.put({at, y.at(mean) - 3, Anchor::middle, t.mean_text, 10, "value"});
    }
    if (take) {
        p.taken.push_back({at - wide / 2, y.at(mean), at + wide / 2, bottom_of});
    }
    if (t.least != t.most) {
        const double low = t.least > 0 ? y.at(t.least) : bottom_of;
        const double high = y.at(t.most);
        if (take) {
            p.taken.push_back({at - 4, high - 1, at + 4, low});
        }
        const std::string whisker = "stroke=\"#000000\" stroke-width=\"1.2\"";
        p.out += line(at, low, at, high, "stroke=\"#ffffff\" stroke-width=\"3\"");  // seen on black
        p.out += line(at, low, at, high, whisker);
        p.out += line(at - 4, low, at + 4, low, whisker);
        p.out += line(at - 4, high, at + 4, high, whisker);
    }
}

// The label of a bound whose line lies at HEIGHT: a little left of the panel's right end, or else
// of another place further left, that is free inside the panel and clear of the bars; false if
// none is. The two bounds run close, so each label keeps to the side away from the other line,
// under the lower one and over the upper one, and is left out where it finds no room there.
bool bound_label(Page& p, const Bound& b, bool below, double height, const Box& panel) {
    for (int step = 40; step >= 8; --step) {
        const double x = panel.left + (panel.right - panel.left) * step / 40.0 - 4;
        for (const double off : {0.0, 7.0, 14.0, 21.0}) {
            const double y = below ? height + 12 + off : height - 5 - off;
            if (p.put({x, y, Anchor::end, b.label, 11, "reference"}, panel)) {
                return true;
            }
        }
    }
    return false;
}

// The bounds of FIGURE at their values at the one size, as level lines across the panel in grey
// with dashes of their own, into LINES, which go under the bars as the grid does; the room they
// take kept for the labels, and the lines drawn whether or not a label finds room, as the legend
// names them by their dashes.
void draw_bounds(Page& p, const Plot& plot, std::size_t figure, const Scale& y, const Box& panel,
                 std::string& lines) {
    const std::vector<Bound>& bounds = plot.bounds[figure];
    std::vector<double> heights(bounds.size(), 0.0);
    for (std::size_t place = 0; place < bounds.size(); ++place) {
        const Bound& b = bounds[place];
        if (b.values.empty() || b.values.front() <= 0.0) {
            continue;
        }
        heights[place] = y.at(b.values.front());
        lines += "<path id=\"" + std::string(letter_of(figure)) + "-" + b.name +
                 "\" class=\"bound\" d=\"M" + num(panel.left) + "," + num(heights[place]) + " L" +
                 num(panel.right) + "," + num(heights[place]) +
                 "\" fill=\"none\" stroke=\"#808080\" stroke-width=\"1.4\" stroke-dasharray=\"" +
                 std::string(bound_dash(place)) + "\"/>\n";
        p.taken.push_back({panel.left, heights[place] - 1.5, panel.right, heights[place] + 1.5});
    }
    // The labels after every line is taken, so that none is written over the other line.
    for (std::size_t place = 0; place < bounds.size(); ++place) {
        if (heights[place] > 0.0) {
            bound_label(p, bounds[place], place == 0, heights[place], panel);
        }
    }
}

// One panel of bars at the one size: for each input the three methods' means side by side on a
// logarithmic scale whose foot lies below the least figure, so that every bar above 0 shows, and
// that holds the figure's bounds too.
void bar_panel(Page& p, const Plot& plot, std::size_t figure, double top_of, double bottom_of) {
    double least = 0.0;
    double highest = 0.0;
    span_of(plot, figure, least, highest);
    const bool bounded = !plot.bounds[figure].empty();
    if (bounded) {
        if (!drawn(plot, figure, plot.inputs.size(), plot.methods.size())) {
            least = 0.0;  // every figure 0: the scale of the bounds alone
            highest = 0.0;
        }
        take_bounds(plot, figure, least, highest);
        if (highest == 0.0) {
            least = 1.0;
            highest = 10.0;
        }
    }
    Scale y{0.0, 1.0, bottom_of, top_of};
    const std::vector<Tick> ticks = ticks_for(least / 1.5, highest, y);
    const Box panel{left, top_of, right, bottom_of};
    frame(p, panel, words_of(figure));
    y_ticks(p, ticks, y, left, right);
    const double group = (right - left) / static_cast<double>(plot.inputs.size());
    // Room for three bars a group, or for as many as there are methods; the group's middle bar
    // on its middle, or the middle of the two in the middle.
    const double methods = static_cast<double>(std::max<std::size_t>(3, plot.methods.size()));
    const double wide = std::min(40.0, group * 0.72 / methods);
    const double middle_one = (static_cast<double>(plot.methods.size()) - 1.0) / 2.0;
    const std::size_t under = p.out.size();
    for (std::size_t input = 0; input < plot.inputs.size(); ++input) {
        const double middle = left + group * (static_cast<double>(input) + 0.5);
        p.put({middle, bottom_of + 15, Anchor::middle, plot.inputs[input].shown(), 11, "tick x"});
        for (const Series& series : plot.series) {
            if (series.input == input) {
                const auto k = static_cast<double>(series.method);
                draw_bar(p, plot, series.figures[figure].front(), series.method, y,
                         middle + (k - middle_one) * wide * 1.15, wide, bounded);
            }
        }
    }
    if (bounded) {
        std::string lines;
        draw_bounds(p, plot, figure, y, panel, lines);
        p.out.insert(under, lines);
    }
}

}  // namespace

void bar_panels(Page& p, const Plot& plot, double top) {
    for (std::size_t figure = 0; figure < figures_drawn(plot); ++figure) {
        const double top_of = top + row_step * static_cast<double>(figure);
        bar_panel(p, plot, figure, top_of, top_of + panel_height);
    }
}

double bars_extra_height(const Plot& plot) {
    return row_step * static_cast<double>(figures_drawn(plot) - 2);
}

}  // namespace sortlab::plot
