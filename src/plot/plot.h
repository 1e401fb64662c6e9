// The plot of a run as a self-contained SVG 1.1 document, from a description of what to draw:
// the sizes, the methods and kinds of input with their names and styles, each method's points on
// each input, and the words of the title.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace sortlab::plot {

// One figure of one method on one input at one size, over all its arrays.
struct Point {
    double mean = 0.0;  // 0 when every array's figure is 0, which a logarithmic scale cannot hold
    double least = 0.0;
    double most = 0.0;
    std::string mean_text;  // the mean as a bar's figure: whole, or with the decimals it needs
};

// A method: its name, whether it was chosen, which gives it its panels in the growth even where
// every figure of it is 0, and its colour (#rrggbb). Its place among the methods gives its place
// in a group of bars.
struct Method {
    std::string name;
    bool chosen = true;
    std::string colour = "#000000";
};

// A kind of input: its name, its style (a dash pattern and a marker; styles repeat after eight),
// and whether its arrays are drawn at random, which the title then tells; and the words that
// label it, with character references, where they are other than its name, which the
// document's ids hold.
struct Input {
    std::string name;
    std::size_t style = 0;
    bool drawn = false;
    std::string label{};

    const std::string& shown() const { return label.empty() ? name : label; }
};

// The figures a plot may hold: M, C, and where they were counted K (every comparison of two values)
// and W (every store into the array).
inline constexpr std::size_t most_figures = 4;

// One method's figures on one input: the points of M (0), C (1), K (2) and W (3), size by size;
// those past Plot::figures empty.
struct Series {
    std::size_t method = 0;  // in Plot::methods
    std::size_t input = 0;   // in Plot::inputs
    std::array<std::vector<Point>, most_figures> figures;
};

// A reference line at its true values, one for each size and rising with it, such as the fewest
// comparisons that can sort every ordering: drawn in every panel of its figure, in place of the
// lines of growth through the panel's first mean, the lower of two first; with one size, a level
// line across the figure's panel of bars. A value of 0 has no place on the logarithmic scale.
struct Bound {
    std::string name;   // in the path's id: "K-heap-" and the name, "K-" and it in the bars
    std::string label;  // beside the line and in the legend, with character references
    std::vector<double> values;
};

// What to draw. The sizes increase; the methods are all there are, only those with series drawn;
// the series go input by input, method by method.
struct Plot {
    std::vector<int> sizes;
    std::vector<Method> methods;
    std::vector<Input> inputs;
    std::vector<Series> series;
    std::string drawn_words;  // "1000 arrays of each drawn kind, seed 5489", told when one is drawn
    std::size_t figures = 2;  // M and C, or all four: a row of panels each
    std::array<std::vector<Bound>, most_figures> bounds;  // of each figure, at most two
};

// Small multiples of log-log panels of the means against n when there are several sizes, one
// for each chosen method and figure, all on the same axes (the page taller for K and W); a panel
// of bars of the means for each figure when there is one size, a group for each input; every
// number written by the program's own rules.
std::string svg(const Plot& plot);

}  // namespace sortlab::plot
