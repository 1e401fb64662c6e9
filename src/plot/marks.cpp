// The looks of the plot's methods and kinds of input, and which of their figures can be drawn.
#include "plot/marks.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "plot/page.h"

namespace sortlab::plot {
namespace {

// One dash pattern and one marker a kind of input, in the order of INPUTKINDS, so that a kind
// looks the same in every plot and is told apart without colour.
constexpr std::string_view dashes[] = {"",     "9 4",         "2 3",          "9 3 2 3",
                                       "18 5", "9 3 2 3 2 3", "18 3 3 3 3 3", "4 8"};
// The order of the names carries no meaning of its own: a style picks its shape by the place in
// the table below.
enum class Shape { circle, square, up, diamond, down, plus, cross, star };
// As many shapes as there are dash patterns, eight of each. Each table wraps at its own length, so
// both must grow together, or a repeated style would pair a dash with another marker.
constexpr Shape shapes[] = {Shape::circle, Shape::square, Shape::up,    Shape::diamond,
                            Shape::down,   Shape::plus,   Shape::cross, Shape::star};

// The bounds' dashes: dots for a figure's first, which lies lower, long dashes for its second.
constexpr std::string_view bound_dashes[] = {"1 2", "8 3"};
// Kept in step with the patterns above, place by place: a pattern changed there needs its word
// changed here.
constexpr std::string_view bound_dashes_words[] = {"dotted", "dashed"};

}  // namespace

std::string_view bound_dash(std::size_t place) {
    // The place wraps, so a third bound would be dotted again like the first.
    return bound_dashes[place % std::size(bound_dashes)];
}

std::string_view bound_dash_words(std::size_t place) {
    return bound_dashes_words[place % std::size(bound_dashes_words)];
}

std::string_view colour_of(const Plot& plot, std::size_t place) {
    // The place is not wrapped here, unlike the styles: it must be below the number of methods.
    return plot.methods[place].colour;
}

std::string_view dash_of(std::size_t style) {
    // Style 8 wraps to style 0, the solid line, whose pattern is empty.
    return dashes[style % std::size(dashes)];
}

bool drawn(const Plot& plot, std::size_t figure, std::size_t input, std::size_t k) {
    return std::any_of(plot.series.begin(), plot.series.end(), [&](const Series& series) {
        // An index past the end switches off its own test, so callers pass the size of the list to
        // mean any. With both past the end, a single positive mean in any series is enough.
        return (input >= plot.inputs.size() || series.input == input) &&
               (k >= plot.methods.size() || series.method == k) &&
               std::any_of(series.figures[figure].begin(), series.figures[figure].end(),
                           [](const Point& point) { return point.mean > 0.0; });
    });
}

std::string_view letter_of(std::size_t figure) {
    constexpr std::string_view letters[most_figures] = {"M", "C", "K", "W"};
    return letters[figure % most_figures];
}

std::string_view words_of(std::size_t figure) {
    constexpr std::string_view words[most_figures] = {"moves M", "comparisons C",
                                                      "all comparisons K", "stores W"};
    return words[figure % most_figures];
}

std::size_t figures_drawn(const Plot& plot) {
    // Held to the length of the arrays of figures and bounds, so that loops up to this count can
    // index them directly.
    return std::min(plot.figures, most_figures);
}

// Widens the range it is given and resets nothing, so it belongs after span_of, which starts
// afresh. From 0 and 0, the values 0, 12 and 40 give 12 and 40.
void take_bounds(const Plot& plot, std::size_t figure, double& least, double& highest) {
    for (const Bound& b : plot.bounds[figure]) {
        for (const double value : b.values) {
            if (value > 0.0) {
                least = least == 0.0 ? value : std::min(least, value);
                highest = std::max(highest, value);
            }
        }
    }
}

bool drawn_anywhere(const Plot& plot, std::size_t input, std::size_t k) {
    for (std::size_t figure = 0; figure < figures_drawn(plot); ++figure) {
        if (drawn(plot, figure, input, k)) {
            return true;
        }
    }
    return false;
}

void span_of(const Plot& plot, std::size_t figure, double& least, double& highest) {
    least = 0.0;
    highest = 0.0;
    // Zeros are passed over since they have no logarithm; a point whose least is 0 still gives its
    // mean and most.
    auto take = [&](double value) {
        if (value > 0.0) {
            least = least == 0.0 ? value : std::min(least, value);
            highest = std::max(highest, value);
        }
    };
    for (const Series& series : plot.series) {
        for (const Point& point : series.figures[figure]) {
            take(point.least);
            take(point.most);
            take(point.mean);
        }
    }
    // Without a positive value the scale still needs two positive ends, as ticks_for takes the
    // logarithm of both.
    if (highest == 0.0) {
        least = 1.0;
        highest = 10.0;
    }
}

// The marker of a kind of input at x, y in the colour of its method.
std::string marker(std::size_t style, std::string_view colour, double x, double y) {
    const Shape shape = shapes[style % std::size(shapes)];
    const std::string paint =
        "fill=\"" + std::string(colour) + "\" stroke=\"#000000\" stroke-width=\"0.6\"";
    // The circle is an element of its own; the other shapes share the polygon written at the end.
    if (shape == Shape::circle) {
        return "<circle cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"3.6\" " + paint + "/>\n";
    }
    struct Offset {
        double x;
        double y;
    };
    // Corners are offsets from the marker's centre, listed in order round the outline. SVG's y
    // grows downwards, so the triangle pointing up has its tip at -4.4.
    std::vector<Offset> corners;
    switch (shape) {
        case Shape::square:
            corners = {{-3.3, -3.3}, {3.3, -3.3}, {3.3, 3.3}, {-3.3, 3.3}};
            break;
        case Shape::up:
            corners = {{0, -4.4}, {4.2, 3.2}, {-4.2, 3.2}};
            break;
        case Shape::down:
            corners = {{0, 4.4}, {4.2, -3.2}, {-4.2, -3.2}};
            break;
        case Shape::diamond:
            corners = {{0, -4.6}, {4.2, 0}, {0, 4.6}, {-4.2, 0}};
            break;
        case Shape::plus:
            corners = {{-1.4, -4.4}, {1.4, -4.4}, {1.4, -1.4},  {4.4, -1.4},
                       {4.4, 1.4},   {1.4, 1.4},  {1.4, 4.4},   {-1.4, 4.4},
                       {-1.4, 1.4},  {-4.4, 1.4}, {-4.4, -1.4}, {-1.4, -1.4}};
            break;
        case Shape::cross:
            corners = {{-3.1, -4.5}, {0, -1.5}, {3.1, -4.5}, {4.5, -3.1}, {1.5, 0},  {4.5, 3.1},
                       {3.1, 4.5},   {0, 1.5},  {-3.1, 4.5}, {-4.5, 3.1}, {-1.5, 0}, {-4.5, -3.1}};
            break;
        // Ten corners, a tenth of a turn (36 degrees) apart, alternate between radius 5 and 2.2.
        // The minus before the cosine puts corner 0 at (0, -5), the top; corner 1 falls at about
        // (1.3, -1.8).
        default:  // a five-pointed star
            for (int k = 0; k < 10; ++k) {
                const double angle = k * 0.6283185307179586;
                const double r = k % 2 == 0 ? 5.0 : 2.2;
                corners.push_back({r * std::sin(angle), -r * std::cos(angle)});
            }
    }
    std::string out = "<polygon points=\"";
    for (const Offset& corner : corners) {
        // Comparing addresses finds the first corner, which takes no space before it.
        out += &corner == corners.data() ? "" : " ";
        out += num(x + corner.x);
        out += ',';
        out += num(y + corner.y);
    }
    return out + "\" " + paint + "/>\n";
}

}  // namespace sortlab::plot
