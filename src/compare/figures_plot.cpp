// sortlab-compare's results described for the plot, which knows nothing of the program's types.
#include "compare/figures_plot.h"

#include <algorithm>
#include <vector>

#include "compare/bounds.h"
#include "sort/sort.h"

namespace sortlab::compare {
namespace {

// The style of a kind of input: its place in INPUTKINDS, or after them for a kind that is computed
// rather than made (every ordering, the hardest arrays), told apart by whether it is drawn.
std::size_t style_of(const INPUTKIND* kind) {
    const auto found = std::find_if(INPUTKINDS.begin(), INPUTKINDS.end(),
                                    [kind](const INPUTKIND& each) { return &each == kind; });
    return found != INPUTKINDS.end() ? static_cast<std::size_t>(found - INPUTKINDS.begin())
                                     : INPUTKINDS.size() + (kind->DRAWN ? 0 : 1);
}

// TEXT with the characters that SVG's text cannot hold as they are written as references.
std::string character_references(std::string_view text) {
    std::string written;
    for (const char ch : text) {
        switch (ch) {
            case '&':
                written += "&amp;";
                break;
            case '<':
                written += "&lt;";
                break;
            case '>':
                written += "&gt;";
                break;
            default:
                written += ch;
        }
    }
    return written;
}

// A mean as a bar's figure: whole, or with the decimals it needs, up to three.
std::string mean_text(unsigned long long thousandths) {
    std::string text = std::to_string(thousandths / 1000);
    std::string part = std::to_string(1000 + thousandths % 1000).substr(1);
    while (!part.empty() && part.back() == '0') {
        part.pop_back();
    }
    return part.empty() ? text : text + "." + part;
}

// The points of method K on one input, at every size, for every counter; PLACE is the method's
// place in the plot.
plot::Series series_of(const Results& all, std::size_t input, std::size_t k, std::size_t place) {
    plot::Series series{place, input, {}};
    for (std::size_t figure = 0; figure < all.figures(); ++figure) {
        for (std::size_t size = 0; size < all.sizes.size(); ++size) {
            const Tally& tally = all.at(size, input, k, figure);
            // Without a least and a most, the bar from one to the other is the mean.
            const double mean = all.mean_of(size, input, k, figure);
            const bool extremes = all.extremes(size, input, k, figure);
            series.figures[figure].push_back(
                {mean, extremes ? static_cast<double>(tally.least) : mean,
                 extremes ? static_cast<double>(tally.most) : mean,
                 mean_text(all.mean_thousandths(size, input, k, figure))});
        }
    }
    return series;
}

}  // namespace

plot::Plot plot_of(const Results& all) {
    plot::Plot plot;
    plot.sizes = all.sizes;
    // The methods of sortlab's menu, chosen or not, and the others that are chosen: so that the
    // menu's methods keep their places in a group of bars, whichever of them are run.
    std::vector<std::size_t> place(method_count, 0);
    for (std::size_t k = 0; k < method_count; ++k) {
        if (menu_methods[k] || all.chosen[k]) {
            place[k] = plot.methods.size();
            plot.methods.push_back(
                {std::string(METHODS[k].NAME), all.chosen[k], std::string(METHODS[k].COLOUR)});
        }
    }
    std::size_t files = 0;
    for (std::size_t input = 0; input < all.inputs.size(); ++input) {
        const INPUTKIND* kind = all.inputs[input];
        if (!all.is_file(input)) {
            plot.inputs.push_back({std::string(kind->NAME), style_of(kind), kind->DRAWN});
            continue;
        }
        // Each values file a style of its own after the kinds', "values-1" in the ids and
        // labelled with its file's name.
        ++files;
        plot.inputs.push_back({std::string("values-") + std::to_string(files),
                               INPUTKINDS.size() + 1 + files, false,
                               character_references(all.input_text(input))});
    }
    for (std::size_t input = 0; input < all.inputs.size(); ++input) {
        for (std::size_t k = 0; k < method_count; ++k) {
            if (!all.chosen[k]) {  // a method left out by --methods
                continue;
            }
            plot.series.push_back(series_of(all, input, k, place[k]));
        }
    }
    plot.figures = all.figures();
    if (all.full) {
        // Beside K the bound ceil(log2 n!), under which no method sorts every ordering, and
        // n log2 n, both exact at each size, as the table shows them.
        plot::Bound least{"least", "&#8968;log&#8322; n!&#8969;", {}};
        plot::Bound n_log_n{"n-log2-n", "n log&#8322; n", {}};
        for (const int n : all.sizes) {
            least.values.push_back(static_cast<double>(ceil_log2_factorial(n)));
            n_log_n.values.push_back(static_cast<double>(n_log2_n_thousandths(n)) / 1000.0);
        }
        plot.bounds[2] = {std::move(least), std::move(n_log_n)};
    }
    plot.drawn_words = std::to_string(all.random) +
                       (all.random == 1 ? " array of each drawn kind, seed "
                                        : " arrays of each drawn kind, seed ") +
                       std::to_string(all.seed);
    return plot;
}

std::string svg_plot(const Results& all) {
    return plot::svg(plot_of(all));
}

Results one_size(const Results& all, std::size_t size) {
    Results one;
    one.sizes = {all.sizes[size]};
    one.inputs = all.inputs;
    one.random = all.random;
    one.seed = all.seed;
    one.chosen = all.chosen;
    one.full = all.full;
    one.hardest_by_moves = all.hardest_by_moves;
    one.budget = all.budget;
    const auto tallies = static_cast<std::ptrdiff_t>(all.place(size, 0, 0, 0));
    const auto per_size = static_cast<std::ptrdiff_t>(all.place(1, 0, 0, 0));
    one.tallies.assign(all.tallies.begin() + tallies, all.tallies.begin() + tallies + per_size);
    if (!all.counted.empty()) {
        const std::ptrdiff_t rows = per_size / static_cast<std::ptrdiff_t>(figure_count);
        const std::ptrdiff_t first = tallies / static_cast<std::ptrdiff_t>(figure_count);
        one.counted.assign(all.counted.begin() + first, all.counted.begin() + first + rows);
    }
    return one;
}

}  // namespace sortlab::compare
