// The growth: small multiples of log-log panels of the means against n, a row for each figure and
// a column for each chosen method, all on the same axes so that the panels compare at a glance,
// with reference lines of n log n and n² through each panel's first mean drawn, each labelled
// where its label meets nothing; a figure with bounds of its own (K: ceil(log2 n!) and n log2 n)
// has them at their true values instead.
#include "plot/growth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "plot/marks.h"
#include "plot/scales.h"

namespace sortlab::plot {
namespace {

constexpr double panel_height = 150.0;
constexpr double row_step = 200.0;  // from a row's top to the next's: the sizes and a title between
constexpr double grid_left = 20.0;  // the columns share the page's width from here
constexpr double grid_right = 880.0;
constexpr double tick_room = 52.0;  // left of each panel, for its tick labels
constexpr double column_gap = 12.0;

// What each figure's panel says where every mean of it is 0.
constexpr std::array<std::string_view, most_figures> notes{"every M is 0", "every C is 0",
                                                           "every K is 0", "every W is 0"};

// The horizontal scale: from the smallest size to the largest, with a margin for the markers.
Scale size_scale(const Plot& plot, double left, double right) {
    const double low = std::log10(static_cast<double>(plot.sizes.front()));
    const double high = std::log10(static_cast<double>(plot.sizes.back()));
    const double margin = (high - low) * 0.04;
    return {low - margin, high + margin, left, right};
}

// The sizes as the ticks of the horizontal scale, each with its grid line; their labels the
// smallest and the largest first, then the others from the left, each where it meets none before.
void x_ticks(Page& p, const Plot& plot, const Scale& x, const Box& panel) {
    std::vector<std::size_t> order{0, plot.sizes.size() - 1};
    for (std::size_t size = 1; size + 1 < plot.sizes.size(); ++size) {
        order.push_back(size);
    }
    for (const std::size_t size : order) {
        const double at = x.at(static_cast<double>(plot.sizes[size]));
        p.out += line(at, panel.top, at, panel.bottom, "stroke=\"#d8d8d8\" stroke-width=\"0.8\"");
        p.put({at, panel.bottom + 16, Anchor::middle, std::to_string(plot.sizes[size]), 11,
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
    const std::string stroke =
        "stroke=\"" + std::string(colour_of(plot, k)) + "\" stroke-width=\"1\"";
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
        const double at = x.at(plot.sizes[size]);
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
        marks += marker(style, colour_of(plot, k), at, y.at(mean));
        p.taken.push_back({at - 5, y.at(mean) - 5, at + 5, y.at(mean) + 5});
    }
    if (path.empty()) {
        return;
    }
    const std::string_view dash = dash_of(style);
    p.out +=
        "<path id=\"" + std::string(letter_of(figure)) + "-" + plot.methods[k].name + "-" +
        plot.inputs[input].name + "\" class=\"series\" d=\"" + path + "\" fill=\"none\" stroke=\"" +
        std::string(colour_of(plot, k)) + "\" stroke-width=\"1.6\"" +
        (dash.empty() ? std::string() : " stroke-dasharray=\"" + std::string(dash) + "\"") + "/>\n";
    p.out += marks;
}

// A reference line through the first mean drawn at the smallest size.
struct Reference {
    double (*curve)(double);
    std::string_view label;
    bool below;  // its label looked for under the line first: n log n runs under n²
};
double n_log_n(double n) {
    return n * std::log2(n);
}
double square(double n) {
    return n * n;
}
constexpr Reference references[] = {{n_log_n, "n log&#8322; n", true}, {square, "n&#178;", false}};

// The first mean of method K drawn at the smallest size, 0 if there is none.
double through(const Plot& plot, std::size_t figure, std::size_t k) {
    for (const Series& series : plot.series) {
        const double value = series.method == k ? series.figures[figure].front().mean : 0.0;
        if (value > 0.0) {
            return value;
        }
    }
    return 0.0;
}

// The label of a reference line from (X1, Y1) to (X2, Y2): at its end, or else at the first of
// the places along it, just above or below it, that is free inside the panel; false if none is.
// The side away from the other reference line comes first, so that in a small panel, where the
// two lines run close, each label stands by its own line.
bool reference_label(Page& p, const Reference& r, const Box& ends, const Box& panel) {
    const std::array<double, 4> above_first{-5.0, 13.0, -12.0, 20.0};
    const std::array<double, 4> below_first{13.0, -5.0, 20.0, -12.0};
    for (int tenths = 10; tenths >= 2; --tenths) {
        const double x = ends.left + (ends.right - ends.left) * tenths / 10.0;
        const double y = ends.top + (ends.bottom - ends.top) * tenths / 10.0;
        for (const double off : r.below ? below_first : above_first) {
            const Label l{x - 4, y + off, Anchor::end, std::string(r.label), 11, "reference"};
            if (p.put(l, panel)) {
                return true;
            }
        }
    }
    return false;
}

// The points of a bound in the panel, one for each size where it is above 0; a size where it is
// 0 ends a piece of the line.
std::vector<std::vector<std::array<double, 2>>> bound_pieces(const Plot& plot, const Bound& b,
                                                             const Scale& x, const Scale& y) {
    std::vector<std::vector<std::array<double, 2>>> pieces(1);
    for (std::size_t size = 0; size < plot.sizes.size() && size < b.values.size(); ++size) {
        if (b.values[size] <= 0.0) {
            pieces.emplace_back();
            continue;
        }
        pieces.back().push_back({x.at(plot.sizes[size]), y.at(b.values[size])});
    }
    return pieces;
}

// The height of the line through POINTS (from left to right) at X: between the points about it,
// or level with the nearer end beyond them.
double height_at(const std::vector<std::array<double, 2>>& points, double x) {
    if (x <= points.front()[0]) {
        return points.front()[1];
    }
    for (std::size_t at = 1; at < points.size(); ++at) {
        const auto& [x1, y1] = points[at - 1];
        const auto& [x2, y2] = points[at];
        if (x <= x2) {
            return x2 > x1 ? y1 + (y2 - y1) * (x - x1) / (x2 - x1) : y2;
        }
    }
    return points.back()[1];
}

// The label of a bound, ending a little left of a place on its line: at its end, or else at the
// first of the places along it that is free inside the panel; false if none is. The two bounds
// run close, so each label keeps to the side away from the other line, under the lower one and
// over the upper one, and is left out where it finds no room there, never written on the far side
// where it would seem to name the other. A bound rises to the right, so a label under it clears
// the line at the label's left end and one over it at its right end.
bool bound_label(Page& p, const Bound& b, bool below,
                 const std::vector<std::array<double, 2>>& points, const Box& panel) {
    if (points.empty()) {
        return false;
    }
    const double wide = static_cast<double>(glyphs(b.label)) * glyph_width * 11;
    const double from = points.front()[0];
    const double to = points.back()[0];
    for (int tenths = 10; tenths >= 2; --tenths) {
        const double x = from + (to - from) * tenths / 10.0;
        const double y = below ? height_at(points, x - 4 - wide) + 12 : height_at(points, x) - 5;
        const std::array<double, 3> offsets{0.0, 7.0, 14.0};
        if (std::any_of(offsets.begin(), offsets.end(), [&](double off) {
                return p.put(
                    {x - 4, below ? y + off : y - off, Anchor::end, b.label, 11, "reference"},
                    panel);
            })) {
            return true;
        }
    }
    return false;
}

// The bounds of FIGURE at their true values, as paths in grey with dashes of their own, the room
// they take kept for the labels; drawn whether or not a label finds room, as the legend names
// them by their dashes.
void draw_bounds(Page& p, const Plot& plot, std::size_t figure, std::size_t k, const Scale& x,
                 const Scale& y, const Box& panel, std::string& lines) {
    const std::vector<Bound>& bounds = plot.bounds[figure];
    for (std::size_t place = 0; place < bounds.size(); ++place) {
        const Bound& b = bounds[place];
        std::string path;
        const auto pieces = bound_pieces(plot, b, x, y);
        for (const auto& piece : pieces) {
            for (std::size_t at = 0; at < piece.size(); ++at) {
                path += path.empty() ? "" : " ";
                path += at == 0 ? 'M' : 'L';
                path += num(piece[at][0]) + ',' + num(piece[at][1]);
                if (at > 0) {
                    track(p, piece[at - 1][0], piece[at - 1][1], piece[at][0], piece[at][1]);
                }
            }
        }
        if (path.empty()) {
            continue;
        }
        lines += "<path id=\"" + std::string(letter_of(figure)) + "-" + plot.methods[k].name + "-" +
                 b.name + "\" class=\"bound\" d=\"" + path +
                 "\" fill=\"none\" stroke=\"#808080\" stroke-width=\"1.4\" stroke-dasharray=\"" +
                 std::string(bound_dash(place)) + "\"/>\n";
    }
    // The labels after every line is taken, so that none is written over the other line.
    for (std::size_t place = 0; place < bounds.size(); ++place) {
        bool labelled = false;
        for (const auto& piece : bound_pieces(plot, bounds[place], x, y)) {
            labelled = labelled || bound_label(p, bounds[place], place == 0, piece, panel);
        }
    }
}

// The vertical scale every panel shares: every figure drawn, every reference line's end and
// every bound's values.
std::vector<Tick> shared_ticks(const Plot& plot, Scale& y) {
    const double smallest = plot.sizes.front();
    const double largest = plot.sizes.back();
    double least = 0.0;
    double highest = 0.0;
    for (std::size_t figure = 0; figure < figures_drawn(plot); ++figure) {
        take_bounds(plot, figure, least, highest);
        if (!drawn(plot, figure, plot.inputs.size(), plot.methods.size())) {
            continue;
        }
        double low = 0.0;
        double high = 0.0;
        span_of(plot, figure, low, high);
        least = least == 0.0 ? low : std::min(least, low);
        highest = std::max(highest, high);
        for (std::size_t k = 0; k < plot.methods.size() && plot.bounds[figure].empty(); ++k) {
            const double from = through(plot, figure, k);
            for (const Reference& r : references) {
                highest = std::max(highest, from * r.curve(largest) / r.curve(smallest));
            }
        }
    }
    if (highest == 0.0) {  // every figure 0: a scale still, for the panels' notes
        least = 1.0;
        highest = 10.0;
    }
    return ticks_for(least, highest, y);
}

// The words over a panel.
std::string panel_title(const Plot& plot, std::size_t figure, std::size_t k) {
    return plot.methods[k].name + ": " + std::string(words_of(figure));
}

// One log-log panel of method K's FIGURE: its frame and ticks, the reference lines or the
// figure's bounds, then the method on each input.
void growth_panel(Page& p, const Plot& plot, std::size_t figure, std::size_t k,
                  const std::vector<Tick>& ticks, const Scale& y, const Box& panel) {
    const double smallest = plot.sizes.front();
    const double largest = plot.sizes.back();
    const Scale x = size_scale(plot, panel.left, panel.right);
    frame(p, panel, panel_title(plot, figure, k));
    y_ticks(p, ticks, y, panel.left, panel.right);
    x_ticks(p, plot, x, panel);
    const double from = through(plot, figure, k);
    if (from <= 0.0) {
        p.put({(panel.left + panel.right) / 2, (panel.top + panel.bottom) / 2 + 4, Anchor::middle,
               std::string(notes[figure]), 12, "note"});
        return;
    }
    // The reference lines under the series, each drawn only if its label finds room clear of
    // every line and marker; a figure's bounds drawn in any case.
    const std::size_t under = p.out.size();
    for (const Series& series : plot.series) {
        if (series.method == k) {
            draw_series(p, plot, series, figure, x, y);
        }
    }
    std::string lines;
    if (!plot.bounds[figure].empty()) {
        draw_bounds(p, plot, figure, k, x, y, panel, lines);
        p.out.insert(under, lines);
        return;
    }
    for (const Reference& r : references) {
        const double end = from * r.curve(largest) / r.curve(smallest);
        const Box ends{x.at(smallest), y.at(from), x.at(largest), y.at(end)};
        if (reference_label(p, r, ends, panel)) {
            lines += line(ends.left, ends.top, ends.right, ends.bottom,
                          "stroke=\"#808080\" stroke-width=\"1\" stroke-dasharray=\"3 3\"");
        }
    }
    p.out.insert(under, lines);
}

}  // namespace

void growth_panels(Page& p, const Plot& plot, double top) {
    std::vector<std::size_t> columns;
    for (std::size_t k = 0; k < plot.methods.size(); ++k) {
        if (plot.methods[k].chosen) {
            columns.push_back(k);
        }
    }
    if (columns.empty()) {
        return;
    }
    Scale y{0.0, 1.0, 0.0, 1.0};
    const std::vector<Tick> ticks = shared_ticks(plot, y);
    // Whole pixels, so that every panel's ticks stand at the same places from its corner.
    const double width = std::floor((grid_right - grid_left) / static_cast<double>(columns.size()));
    const std::size_t rows = figures_drawn(plot);
    for (std::size_t figure = 0; figure < rows; ++figure) {
        const double row_top = top + row_step * static_cast<double>(figure);
        const Scale row_y{y.low, y.high, row_top + panel_height, row_top};
        for (std::size_t column = 0; column < columns.size(); ++column) {
            const double left = grid_left + width * static_cast<double>(column);
            const Box panel{left + tick_room, row_top, left + width - column_gap,
                            row_top + panel_height};
            growth_panel(p, plot, figure, columns[column], ticks, row_y, panel);
            if (figure + 1 == rows) {
                p.put({(panel.left + panel.right) / 2, panel.bottom + 34, Anchor::middle,
                       "array size n", 12, "axis"});
            }
        }
    }
}

double growth_extra_height(const Plot& plot) {
    return row_step * static_cast<double>(figures_drawn(plot) - 2);
}

}  // namespace sortlab::plot
