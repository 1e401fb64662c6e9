// The growth: two log-log panels of the means against n, with reference lines of n log n and n²
// through the first mean drawn, each labelled where its label meets nothing.
#include "plot/growth.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "plot/marks.h"
#include "plot/scales.h"

namespace sortlab::plot {
namespace {

constexpr double growth_top = 70.0;
constexpr double growth_bottom = 410.0;

// The horizontal scale: from the smallest size to the largest, with a margin for the markers.
Scale size_scale(const Plot& plot, double left, double right) {
    const double low = std::log10(static_cast<double>(plot.sizes.front()));
    const double high = std::log10(static_cast<double>(plot.sizes.back()));
    const double margin = (high - low) * 0.04;
    return {low - margin, high + margin, left, right};
}

// The sizes as the ticks of the horizontal scale, each with its grid line; their labels the
// smallest and the largest first, then the others from the left, each where it meets none before.
void x_ticks(Page& p, const Plot& plot, const Scale& x) {
    std::vector<std::size_t> order{0, plot.sizes.size() - 1};
    for (std::size_t size = 1; size + 1 < plot.sizes.size(); ++size) {
        order.push_back(size);
    }
    for (const std::size_t size : order) {
        const double at = x.at(static_cast<double>(plot.sizes[size]));
        p.out += line(at, growth_top, at, growth_bottom, "stroke=\"#d8d8d8\" stroke-width=\"0.8\"");
        p.put({at, growth_bottom + 16, Anchor::middle, std::to_string(plot.sizes[size]), 11,
               "tick x"});
    }
}

// The room a line from (X1, Y1) to (X2, Y2) takes: small boxes a few pixels apart along it.
void track(Page& p, double x1, double y1, double x2, double y2) {
    const double length = std::hypot(x2 - x1, y2 - y1);
    const int steps = std::max(1, static_cast<int>(length / 4.0));
    for (int k = 0; k <= steps; ++k) {
        const double x = x1 + (x2 - x1) * k / steps;
        const double y = y1 + (y2 - y1) * k / steps;
        p.taken.push_back({x - 1.5, y - 1.5, x + 1.5, y + 1.5});
    }
}

// The line of one method's means on one input across the sizes, broken where a mean is 0 (a
// logarithmic scale has no place for it), a marker at each size and a bar from the least to the
// most figure; the room of the line, its bars and markers is taken, for the labels to keep clear
// of it.
void draw_series(Page& p, const Plot& plot, const Series& series, std::size_t figure,
                 const Scale& x, const Scale& y) {
    const std::size_t k = series.method;
    const std::size_t input = series.input;
    const double shift = (static_cast<double>(k) - 1.0) * 3.0;  // the methods' bars side by side
    const std::string stroke = "stroke=\"" + std::string(colour_of(k)) + "\" stroke-width=\"1\"";
    const std::size_t style = plot.inputs[input].style;
    std::string path;
    std::string marks;
    bool broken = true;
    double last_x = 0.0;
    double last_y = 0.0;
    for (std::size_t size = 0; size < plot.sizes.size(); ++size) {
        const Point& t = series.figures[figure][size];
        const double mean = t.mean;
        if (mean <= 0.0) {
            broken = true;
            continue;
        }
        const double at = x.at(plot.sizes[size]) + shift;
        path += path.empty() ? "" : " ";
        path += broken ? 'M' : 'L';
        path += num(at);
        path += ',';
        path += num(y.at(mean));
        if (!broken) {
            track(p, last_x, last_y, at, y.at(mean));
        }
        broken = false;
        last_x = at;
        last_y = y.at(mean);
        if (t.least != t.most) {
            const double low = t.least > 0 ? y.at(t.least) : y.from;
            const double high = y.at(t.most);
            marks += line(at, low, at, high, stroke);
            track(p, at, low, at, high);
            marks += line(at - 2.5, low, at + 2.5, low, stroke);
            marks += line(at - 2.5, high, at + 2.5, high, stroke);
        }
        marks += marker(style, colour_of(k), at, y.at(mean));
        p.taken.push_back({at - 5, y.at(mean) - 5, at + 5, y.at(mean) + 5});
    }
    if (path.empty()) {
        return;
    }
    const std::string_view dash = dash_of(style);
    p.out += "<path id=\"" + std::string(figure == 0 ? "M-" : "C-") + plot.methods[k].name + "-" +
             plot.inputs[input].name + "\" class=\"series\" d=\"" + path +
             "\" fill=\"none\" stroke=\"" + std::string(colour_of(k)) + "\" stroke-width=\"1.6\"" +
             (dash.empty() ? std::string() : " stroke-dasharray=\"" + std::string(dash) + "\"") +
             "/>\n";
    p.out += marks;
}

// A reference line through the first mean drawn at the smallest size.
struct Reference {
    double (*curve)(double);
    std::string_view label;
};
double n_log_n(double n) {
    return n * std::log2(n);
}
double square(double n) {
    return n * n;
}
constexpr Reference references[] = {{n_log_n, "n log&#8322; n"}, {square, "n&#178;"}};

double through(const Plot& plot, std::size_t figure) {
    for (const Series& series : plot.series) {
        const double value = series.figures[figure].front().mean;
        if (value > 0.0) {
            return value;
        }
    }
    return 0.0;
}

// The label of a reference line from (X1, Y1) to (X2, Y2): at its end, or else at the first of
// the places along it, just above or below it, that is free inside the panel; false if none is.
bool reference_label(Page& p, std::string_view text, const Box& ends, const Box& panel) {
    for (int tenths = 10; tenths >= 2; --tenths) {
        const double x = ends.left + (ends.right - ends.left) * tenths / 10.0;
        const double y = ends.top + (ends.bottom - ends.top) * tenths / 10.0;
        for (const double off : {-5.0, 13.0, -12.0, 20.0}) {
            const Label l{x - 4, y + off, Anchor::end, std::string(text), 11, "reference"};
            if (p.put(l, panel)) {
                return true;
            }
        }
    }
    return false;
}

// One log-log panel: its frame and ticks, the reference lines, then each method on each input.
}  // namespace

void growth_panel(Page& p, const Plot& plot, std::size_t figure, double left, double right) {
    const double smallest = plot.sizes.front();
    const double largest = plot.sizes.back();
    const Scale x = size_scale(plot, left, right);
    double least = 0.0;
    double highest = 0.0;
    span_of(plot, figure, least, highest);
    const double from = through(plot, figure);
    for (const Reference& r : references) {
        highest = std::max(highest, from * r.curve(largest) / r.curve(smallest));
    }
    Scale y{0.0, 1.0, growth_bottom, growth_top};
    const std::vector<Tick> ticks = ticks_for(least, highest, y);
    const Box panel{left, growth_top, right, growth_bottom};
    frame(p, panel, figure == 0 ? "moves M" : "comparisons C");
    y_ticks(p, ticks, y, left, right);
    x_ticks(p, plot, x);
    p.put({(left + right) / 2, growth_bottom + 34, Anchor::middle, "array size n", 12, "axis"});
    if (from <= 0.0) {
        p.put({(left + right) / 2, (growth_top + growth_bottom) / 2, Anchor::middle,
               figure == 0 ? "every M is 0" : "every C is 0", 12, "note"});
        return;
    }
    // The reference lines under the series, each drawn only if its label finds room clear of
    // every line and marker.
    const std::size_t under = p.out.size();
    for (const Series& series : plot.series) {
        draw_series(p, plot, series, figure, x, y);
    }
    std::string lines;
    for (const Reference& r : references) {
        const double end = from * r.curve(largest) / r.curve(smallest);
        const Box ends{x.at(smallest), y.at(from), x.at(largest), y.at(end)};
        if (reference_label(p, r.label, ends, panel)) {
            lines += line(ends.left, ends.top, ends.right, ends.bottom,
                          "stroke=\"#808080\" stroke-width=\"1\" stroke-dasharray=\"3 3\"");
        }
    }
    p.out.insert(under, lines);
}

}  // namespace sortlab::plot
