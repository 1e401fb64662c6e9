// What the plot draws and how each thing looks: a method's colour as the plot is given it, a dash
// pattern and a marker a kind of input, and which figures there are to draw at all.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "plot/plot.h"

namespace sortlab::plot {

// The colour of the method at PLACE among the plot's methods.
std::string_view colour_of(const Plot& plot, std::size_t place);
// The dash pattern of a style, empty for a solid line.
std::string_view dash_of(std::size_t style);
// The dash pattern of the bound at PLACE among its figure's bounds: apart from every kind of
// input's and from the reference lines' 3 3.
std::string_view bound_dash(std::size_t place);
// The dash pattern of the bound at PLACE in words, for the text alternative: "dotted", "dashed".
std::string_view bound_dash_words(std::size_t place);
// The marker of a style at X, Y in COLOUR.
std::string marker(std::size_t style, std::string_view colour, double x, double y);

// The letter of a figure: M, C, K or W.
std::string_view letter_of(std::size_t figure);
// The words of a figure over its panels: "moves M", "comparisons C", "all comparisons K",
// "stores W".
std::string_view words_of(std::size_t figure);

// How many figures the plot draws: each one the plot holds, in the growth and the bars alike.
std::size_t figures_drawn(const Plot& plot);

// The least and the most of the values above 0 of FIGURE's bounds taken into LEAST and HIGHEST,
// a LEAST of 0 being none yet.
void take_bounds(const Plot& plot, std::size_t figure, double& least, double& highest);

// Whether the figure has a mean above 0, which a logarithmic scale can hold: of method K on
// INPUT at any size (K or INPUT past the end: of any), or any figure drawn of them. A method
// without series has none.
bool drawn(const Plot& plot, std::size_t figure, std::size_t input, std::size_t k);
bool drawn_anywhere(const Plot& plot, std::size_t input, std::size_t k);

// The least and most positive figures of the figure over the whole plot, the least and most of
// every point too: what the vertical scale must hold. 1 and 10 when every figure is 0.
void span_of(const Plot& plot, std::size_t figure, double& least, double& highest);

}  // namespace sortlab::plot
