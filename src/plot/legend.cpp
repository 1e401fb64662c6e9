// The legend of the plot: each method drawn, in its colour, then each kind of input drawn, in its
// dashes and marker, then the bounds of the figures drawn, in their dashes, side by side in rows
// that wrap at the page's width.
#include "plot/legend.h"

#include <string>
#include <string_view>

#include "plot/marks.h"

namespace sortlab::plot {
namespace {

struct Flow {
    double x = 70.0;
    double y = 0.0;
};

// The room for a swatch SWATCH wide and a name, on this row or the next.
double room(Flow& at, double swatch, std::string_view name) {
    const double wide = swatch + 8 + static_cast<double>(glyphs(name)) * glyph_width * 12;
    if (at.x + wide > page_width - 20 && at.x > 70.0) {
        at.x = 70.0;
        at.y += 20.0;
    }
    const double left = at.x;
    at.x += wide + 30;
    return left;
}

}  // namespace

void legend(Page& p, const Plot& plot, double first_row, bool growth) {
    Flow at{70.0, first_row};
    for (std::size_t k = 0; k < plot.methods.size(); ++k) {
        if (!drawn_anywhere(plot, plot.inputs.size(), k)) {
            continue;
        }
        const double swatch = growth ? 30.0 : 14.0;
        const double left = room(at, swatch, plot.methods[k].name);
        const std::string colour(colour_of(plot, k));
        p.out += growth ? line(left, at.y, left + swatch, at.y,
                               "stroke=\"" + colour + "\" stroke-width=\"2.4\"")
                        : rect({left, at.y - 6, left + swatch, at.y + 6},
                               "fill=\"" + colour + "\" stroke=\"#000000\" stroke-width=\"0.6\"");
        p.put({left + swatch + 8, at.y + 4, Anchor::start, plot.methods[k].name, 12, "legend"});
    }
    for (std::size_t input = 0; input < plot.inputs.size() && growth; ++input) {
        if (!drawn_anywhere(plot, input, plot.methods.size())) {
            continue;
        }
        const std::size_t style = plot.inputs[input].style;
        const double left = room(at, 44.0, plot.inputs[input].shown());
        const std::string_view dash = dash_of(style);
        p.out += line(
            left, at.y, left + 44, at.y,
            "stroke=\"#606060\" stroke-width=\"1.6\"" +
                (dash.empty() ? std::string() : " stroke-dasharray=\"" + std::string(dash) + "\""));
        p.out += marker(style, "#ffffff", left + 22, at.y);
        p.put({left + 52, at.y + 4, Anchor::start, plot.inputs[input].shown(), 12, "legend"});
    }
    // A bound's line is drawn even where its label finds no room in a panel: here it is named.
    for (std::size_t figure = 0; figure < figures_drawn(plot); ++figure) {
        for (std::size_t place = 0; place < plot.bounds[figure].size(); ++place) {
            const Bound& b = plot.bounds[figure][place];
            const std::string name = b.label + " in " + std::string(letter_of(figure));
            const double left = room(at, 44.0, name);
            p.out += line(left, at.y, left + 44, at.y,
                          "stroke=\"#808080\" stroke-width=\"1.4\" stroke-dasharray=\"" +
                              std::string(bound_dash(place)) + "\"");
            p.put({left + 52, at.y + 4, Anchor::start, name, 12, "legend"});
        }
    }
}

}  // namespace sortlab::plot
