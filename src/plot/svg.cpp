// The plot as a self-contained SVG 1.1 document: its title, then the growth's small multiples
// when there are several sizes, or the bars of the one size, and the legend.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "plot/bars.h"
#include "plot/growth.h"
#include "plot/legend.h"
#include "plot/marks.h"
#include "plot/page.h"
#include "plot/plot.h"

namespace sortlab::plot {
namespace {

// "shell, heap and hoare": the names of the methods drawn.
std::string whom(const Plot& plot) {
    std::vector<std::string_view> names;
    for (std::size_t k = 0; k < plot.methods.size(); ++k) {
        if (drawn_anywhere(plot, plot.inputs.size(), k)) {
            names.push_back(plot.methods[k].name);
        }
    }
    if (names.size() == plot.methods.size()) {
        return "each method";
    }
    std::string out;
    for (std::size_t k = 0; k < names.size(); ++k) {
        out += k == 0 ? "" : k + 1 == names.size() ? " and " : ", ";
        out += names[k];
    }
    return out.empty() ? "no method" : out;
}

// "M, C, K and W": the names listed.
std::string listed(const std::vector<std::string_view>& names) {
    std::string out;
    for (std::size_t at = 0; at < names.size(); ++at) {
        out += at == 0 ? "" : at + 1 == names.size() ? " and " : ", ";
        out += names[at];
    }
    return out;
}

// The figures drawn, or all of them when none is.
std::string which(const Plot& plot) {
    std::vector<std::string_view> shown;
    for (std::size_t figure = 0; figure < figures_drawn(plot); ++figure) {
        if (drawn(plot, figure, plot.inputs.size(), plot.methods.size())) {
            shown.push_back(letter_of(figure));
        }
    }
    if (shown.empty()) {
        for (std::size_t figure = 0; figure < figures_drawn(plot); ++figure) {
            shown.push_back(letter_of(figure));
        }
    }
    return listed(shown);
}

// The title: what is drawn, and of how many arrays when a drawn kind is among it.
std::string caption(const Plot& plot) {
    const std::size_t any_method = plot.methods.size();
    std::string text = which(plot);
    text += " of " + whom(plot);
    text += plot.sizes.size() > 1 ? " against the array size n"
                                  : " at n = " + std::to_string(plot.sizes.front());
    for (std::size_t input = 0; input < plot.inputs.size(); ++input) {
        if (plot.inputs[input].drawn && drawn_anywhere(plot, input, any_method)) {
            text += "; " + plot.drawn_words;
            break;
        }
    }
    return text;
}

// Whether a figure drawn has bounds of its own.
bool has_bounds(const Plot& plot) {
    for (std::size_t figure = 0; figure < figures_drawn(plot); ++figure) {
        if (!plot.bounds[figure].empty()) {
            return true;
        }
    }
    return false;
}

// The sentence of each figure with bounds of its own, "In each K panel the lines ... at their
// true values.", the lines named as their labels name them; the letters of the others into
// RELATIVE.
std::string bounds_words(const Plot& plot, std::string_view which_panel,
                         std::vector<std::string_view>& relative) {
    std::string text;
    for (std::size_t figure = 0; figure < figures_drawn(plot); ++figure) {
        const std::vector<Bound>& bounds = plot.bounds[figure];
        if (bounds.empty()) {
            relative.push_back(letter_of(figure));
            continue;
        }
        text += " In " + std::string(which_panel) + " " + std::string(letter_of(figure)) +
                " panel the lines ";
        for (std::size_t place = 0; place < bounds.size(); ++place) {
            text += place == 0 ? "" : place + 1 == bounds.size() ? " and " : ", ";
            text += bounds[place].label + " (" + std::string(bound_dash_words(place)) + ")";
        }
        text += " at their true values.";
    }
    return text;
}

// What the panels hold, for a reader who cannot see them: the rows and columns, and the lines
// that every panel is measured against, named as their labels name them.
std::string description(const Plot& plot) {
    std::vector<std::string_view> relative;
    if (plot.sizes.size() == 1) {
        return "A panel for each of " + which(plot) +
               ", one under the other, a group of bars for each input, a bar for each method"
               " chosen." +
               bounds_words(plot, "the", relative);
    }
    std::string text = "A row of panels for each of " + which(plot) +
                       ", a column for each method chosen, every panel on the same axes.";
    text += bounds_words(plot, "each", relative);
    if (!relative.empty()) {
        text += " In the panels of " + listed(relative) +
                " the lines n log&#8322; n and n&#178; run through the panel's first mean, where"
                " their labels find room.";
    }
    return text;
}

}  // namespace

std::string svg(const Plot& plot) {
    Page p;
    const bool growth = plot.sizes.size() > 1;
    const double extra = growth ? growth_extra_height(plot) : bars_extra_height(plot);
    p.height = page_height + extra;
    const std::string wide = std::to_string(static_cast<int>(page_width));
    const std::string high = std::to_string(static_cast<int>(p.height));
    p.out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        wide + "\" height=\"" + high + "\" viewBox=\"0 0 " + wide + " " + high +
        "\" font-family=\"sans-serif\">\n";
    const std::string title = caption(plot);
    p.out += "<title>" + title + "</title>\n";
    if (has_bounds(plot)) {
        p.out += "<desc>" + description(plot) + "</desc>\n";
    }
    p.out +=
        "<rect x=\"0\" y=\"0\" width=\"" + wide + "\" height=\"" + high + "\" fill=\"#ffffff\"/>\n";
    // The title as large as fits the width, 15 at most.
    const double fits = (page_width - 20) / (static_cast<double>(glyphs(title)) * glyph_width);
    p.put({page_width / 2, 28, Anchor::middle, title, std::clamp(static_cast<int>(fits), 6, 15),
           "title"});
    if (growth) {
        growth_panels(p, plot, 64.0);
        legend(p, plot, 490.0 + extra, true);
    } else {
        bar_panels(p, plot, 62.0);
        legend(p, plot, 535.0 + extra, false);
    }
    p.out += "</svg>\n";
    return p.out;
}

}  // namespace sortlab::plot
