// The report of a run as one HTML document: the run and its command line, a table for each size
// and input, the plots that --svg writes, a paragraph on each method with its measured growth,
// and the hardest arrays found. Every text that comes from the command line, a file or a row is
// escaped; the plots are the program's own SVG.
#include "compare/html_report.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "cli/messages.h"
#include "compare/bounds.h"
#include "compare/choices.h"
#include "compare/exact_text.h"
#include "compare/figures_plot.h"
#include "compare/html_text.h"
#include "compare/report.h"
#include "sort/sort.h"

namespace sortlab::compare {
namespace {

// Indexed by the figure number that the loops below also pass to mean_thousandths, at and
// growth_exponent, so the order here must match theirs. Those loops stop at all.figures(), not at
// figure_count, so counters that a run may leave out have to stand at the end.
constexpr std::string_view letters[figure_count] = {"M", "C", "K", "W"};

// "a, b and c".
std::string listed(const std::vector<std::string>& items) {
    // The separator goes in front of each item: none before the first, " and " before the last, ",
    // " before the others. The first item is tested for first, so a single item, which is also the
    // last, gets no " and ". No items give an empty text.
    std::string text;
    for (std::size_t at = 0; at < items.size(); ++at) {
        text += at == 0 ? "" : at + 1 == items.size() ? " and " : ", ";
        text += items[at];
    }
    return text;
}

// Follows the order of METHODS, as the tables and the paragraphs on the methods do, whatever order
// the methods were asked for in.
std::string chosen_names(const Results& all) {
    std::vector<std::string> names;
    for (std::size_t k = 0; k < method_count; ++k) {
        if (all.chosen[k]) {
            names.emplace_back(METHODS[k].NAME);
        }
    }
    return listed(names);
}

// Compares addresses, not names: an input counts as listed only when all.inputs points at that
// very object, so a copy of a kind would not be found.
bool listed_kind(const Results& all, const INPUTKIND& kind) {
    return std::find(all.inputs.begin(), all.inputs.end(), &kind) != all.inputs.end();
}

// Whether an input of the run is drawn from the seed's generators.
bool drawn_from_seed(const Results& all) {
    // A kind with a null MAKE is passed over even if it is marked as drawn; arrays_text applies
    // the same test to the fixed kinds and gives every ordering and the hardest arrays phrases of
    // their own.
    return std::any_of(all.inputs.begin(), all.inputs.end(),
                       [](const INPUTKIND* kind) { return kind->DRAWN && kind->MAKE != nullptr; });
}

// Shared by arrays_text and caption, so that the list of arrays and the table's caption name the
// same ranking.
std::string counter_by(const Results& all) {
    return all.hardest_by_moves ? "by M, C breaking ties" : "by C, M breaking ties";
}

// ---------------------------------------------------------------------------------------------
// The run.

std::string seed_text(const Results& all) {
    const std::string seed = std::to_string(all.seed);
    const bool hardest = listed_kind(all, hardest_kind);
    // Drawn inputs are tested first because the seed then has one use for certain, and the
    // searches only add a clause to it. The hardest arrays get a sentence of their own only when
    // nothing is drawn, and the seed is called unused only when neither use applies.
    if (drawn_from_seed(all)) {
        return seed + ", of every drawn kind's MT19937 generator, seeded afresh at every size" +
               (hardest ? "; the searches of the hardest arrays start from it too" : "");
    }
    if (hardest) {
        return seed + ", which the searches of the hardest arrays start from";
    }
    return seed + ", unused: no input of this run is drawn";
}

// Each sort of input in the run adds at most one phrase, and listed joins them: 5 arrays a drawn
// kind beside some fixed kind gives "5 arrays of each drawn kind and one array of each fixed
// kind".
std::string arrays_text(const Results& all) {
    std::vector<std::string> parts;
    if (drawn_from_seed(all)) {
        parts.push_back(std::to_string(all.random) + (all.random == 1
                                                          ? " array of each drawn kind"
                                                          : " arrays of each drawn kind"));
    }
    if (std::any_of(all.inputs.begin(), all.inputs.end(),
                    [](const INPUTKIND* kind) { return !kind->DRAWN && kind->MAKE != nullptr; })) {
        parts.emplace_back("one array of each fixed kind");
    }
    if (listed_kind(all, every_ordering_kind)) {
        parts.emplace_back("all n! orderings of 1..n for all");
    }
    if (listed_kind(all, hardest_kind)) {
        // This phrase has commas of its own, so it is kept last, where they can't be taken for the
        // list's. A budget of 0 means that no common number was set, so it is put in words rather
        // than printed as 0 arrays.
        parts.emplace_back(
            "one array of each method for hardest, " + counter_by(all) +
            (all.budget == 0 ? ", each search with its own budget"
                             : ", each search trying " + std::to_string(all.budget) + " arrays"));
    }
    return listed(parts);
}

std::string counters_text(const Results& all) {
    return all.full ? "M, the moves, C, the comparisons, and with the full counts K, every "
                      "comparison of two values, and W, every store into the array"
                    : "M, the moves, and C, the comparisons";
}

// TEXT is plain text and is escaped here; a caller that escaped it beforehand would make the
// entities themselves show on the page.
std::string fact(std::string_view term, const std::string& text) {
    return "<dt>" + std::string(term) + "</dt><dd>" + html_escaped(text) + "</dd>\n";
}

// The command line, each word in a span of its own, so that a line ends between two words
// rather than at a hyphen inside one.
std::string command_words(const std::vector<std::string>& arguments) {
    // The space between two words lies outside their spans, which is where a line may break.
    // Testing out rather than the word is enough even for an empty word, since its span already
    // makes out non-empty.
    std::string out;
    for (const std::string& word : command_line(arguments)) {
        out += out.empty() ? "" : " ";
        out += "<span class=\"word\">" + html_escaped(word) + "</span>";
    }
    return out;
}

std::string run_section(const Options& asked, const Results& all) {
    std::string sizes;
    for (const int size : all.sizes) {
        // Appended piece by piece: g++ 12 warns wrongly of a short literal joined to a string.
        sizes += sizes.empty() ? "" : ", ";
        sizes += std::to_string(size);
    }
    std::string out = "<section>\n<h2>The run</h2>\n<p>The command line:</p>\n<pre><code>";
    // Appended directly and not through fact, which would escape the spans; command_words has
    // already escaped the words inside them.
    out += command_words(asked.arguments);
    out += "</code></pre>\n<dl>\n";
    out += fact("Program", "sortlab-compare (sortlab) " + std::string(cli::version()));
    out += fact("Seed", seed_text(all));
    out += fact("Arrays", arrays_text(all));
    out += fact("Sizes n", sizes);
    out += fact("Methods", chosen_names(all));
    out += fact("Counters", counters_text(all));
    out += "</dl>\n<p>The inputs:</p>\n<dl>\n";
    for (const INPUTKIND* kind : all.inputs) {
        out += fact(kind->NAME, std::string(kind->ABOUT));
    }
    return out + "</dl>\n</section>\n";
}

// ---------------------------------------------------------------------------------------------
// The figures: a table for each size and input.

// Whether the table of INPUT shows the exact means: every table with --fractions, and those of
// every ordering anyway, as the text table does.
bool exact_shown(const Options& asked, const Results& all, std::size_t input) {
    return asked.fractions || all.inputs[input] == &every_ordering_kind;
}

// SIZE and INPUT are positions in all.sizes and all.inputs, not values, here and in the functions
// below. The result is plain text, which figures_table escapes.
std::string caption(const Results& all, std::size_t size, std::size_t input) {
    const INPUTKIND& kind = *all.inputs[input];
    std::string text = std::string(kind.NAME) + ", n = " + std::to_string(all.sizes[size]) + ": ";
    if (&kind == &every_ordering_kind) {
        // The number of arrays is asked of the first chosen method. The bound stops the search at
        // the last method without testing it, so first is a valid index in any case. With only the
        // third method chosen, first goes 0, 1, 2 and stops there.
        std::size_t first = 0;
        while (first + 1 < method_count && !all.chosen[first]) {
            ++first;
        }
        return text + "every ordering, " + all.arrays_text(size, input, first) + " arrays";
    }
    // The two special kinds are dealt with before DRAWN is looked at, because neither "its one
    // array" nor the count all.random describes their arrays.
    if (&kind == &hardest_kind) {
        return text + "each method's hardest array found, " + counter_by(all);
    }
    if (!kind.DRAWN) {
        return text + "its one array";
    }
    return text + std::to_string(all.random) + (all.random == 1 ? " array" : " arrays") +
           " drawn with the seed " + std::to_string(all.seed);
}

std::string cell(const std::string& text) {
    return "<td>" + text + "</td>";
}

// The rows of method K, a row a counter, in a row group of their own headed by the method.
std::string method_rows(const Results& all, std::size_t size, std::size_t input, std::size_t k,
                        bool exact) {
    // The method's heading cell is written in the first row only and spans as many rows as the
    // loop writes. A row left out of the loop would have to be taken off the rowspan too, or the
    // heading would reach past its group.
    std::string out = "<tbody>\n";
    for (std::size_t figure = 0; figure < all.figures(); ++figure) {
        out += "<tr>";
        if (figure == 0) {
            out += "<th scope=\"rowgroup\" rowspan=\"" + std::to_string(all.figures()) + "\">" +
                   std::string(METHODS[k].NAME) + "</th>";
        }
        out += "<th scope=\"row\">" + std::string(letters[figure]) + "</th>";
        out += cell(three_decimals(all.mean_thousandths(size, input, k, figure)));
        // A counting that gives no distribution gives no least or most either.
        const Tally& tally = all.at(size, input, k, figure);
        const bool extremes = all.extremes(size, input, k, figure);
        // Without extremes the cells stay but are empty, so that the exact mean after them keeps
        // its column.
        out += cell(extremes ? std::to_string(tally.least) : "");
        out += cell(extremes ? std::to_string(tally.most) : "");
        if (exact) {
            out += "<td class=\"exact\">" + all.fraction(size, input, k, figure) + "</td>";
        }
        out += "</tr>\n";
    }
    return out + "</tbody>\n";
}

std::string figures_table(const Options& asked, const Results& all, std::size_t size,
                          std::size_t input) {
    // Decided once for the table and handed to every row group, so that the header and the rows
    // agree on whether there is a fifth figure column.
    const bool exact = exact_shown(asked, all, input);
    std::string out = "<table>\n<caption>" + html_escaped(caption(all, size, input)) +
                      "</caption>\n<thead><tr><th scope=\"col\">method</th>"
                      "<th scope=\"col\">counter</th><th scope=\"col\">mean</th>"
                      "<th scope=\"col\">least</th><th scope=\"col\">most</th>";
    // The header's two words on two lines, so that two tables stand side by side on a page.
    out += exact ? "<th scope=\"col\">exact<br>mean</th>" : "";
    out += "</tr></thead>\n";
    for (std::size_t k = 0; k < method_count; ++k) {
        if (all.chosen[k]) {
            out += method_rows(all, size, input, k, exact);
        }
    }
    return out + "</table>\n";
}

std::string figures_section(const Options& asked, const Results& all) {
    std::string out =
        "<section>\n<h2>The figures</h2>\n<p>For each size and input, the mean, least and most "
        "of each counter over the arrays sorted; a mean has three decimals, rounded half up on "
        "the exact quotient";
    // The test of exact_shown taken over the whole run: the exact mean is explained only if at
    // least one table below has that column.
    const bool any_exact = asked.fractions || listed_kind(all, every_ordering_kind);
    out += any_exact ? ", and the exact mean is the quotient of the sum by the number of arrays "
                       "in lowest terms"
                     : "";
    out += ". A fixed kind's one array has its figures as its mean, least and most.";
    if (!all.counted.empty()) {
        out +=
            " A row of every ordering counted rather than visited has no least or most where "
            "its counting gives no distribution.";
    }
    out += "</p>\n";
    for (std::size_t size = 0; size < all.sizes.size(); ++size) {
        const int n = all.sizes[size];
        out += "<section>\n<h3>n = " + std::to_string(n) + "</h3>\n";
        // K is counted only with the full counts, so its bounds are left out otherwise. For n = 4,
        // 4! is 24 and log2 24 is about 4.58, so the first bound is 5; n log2 n is 8.
        if (all.full) {
            out += "<p class=\"bounds\">K beside ceil(log2 n!) = " +
                   std::to_string(ceil_log2_factorial(n)) +
                   ", the fewest comparisons that sort every ordering of n values in the worst "
                   "case, and n log2 n = " +
                   three_decimals(n_log2_n_thousandths(n)) + ".</p>\n";
        }
        out += "<div class=\"tables\">\n";
        for (std::size_t input = 0; input < all.inputs.size(); ++input) {
            out += figures_table(asked, all, size, input);
        }
        out += "</div>\n</section>\n";
    }
    return out + "</section>\n";
}

// ---------------------------------------------------------------------------------------------
// The plots, as --svg writes them.

std::string figure_of(const std::string& document, const std::string& words) {
    // The words are escaped, but the document goes in as markup, so it must be a complete SVG
    // element once inline_svg has trimmed it.
    return "<figure>\n" + inline_svg(document) + "<figcaption>" + html_escaped(words) +
           "</figcaption>\n</figure>\n";
}

std::string plots_section(const Results& all) {
    std::string out = "<section>\n<h2>The plots</h2>\n";
    // Needs at least one size, as 0 - 1 would wrap round to a huge index. It takes the last
    // position, which is the largest size only while all.sizes ascends.
    const std::size_t largest = all.sizes.size() - 1;
    const std::string at = "n = " + std::to_string(all.sizes[largest]);
    // Several sizes give two plots: the lines over all sizes, then the bars of the last size,
    // drawn from results cut down to it by one_size. Sizes 10, 100 and 1000 give lines over the
    // three and bars at 1000. With one size svg_plot already draws the bars, so a second plot
    // would repeat the first.
    if (all.sizes.size() > 1) {
        out += figure_of(svg_plot(all),
                         "The mean of each counter against the array size n on log-log axes, a "
                         "panel for each method and counter, a line for each input; the plot "
                         "that --svg writes for this run.");
        out += figure_of(svg_plot(one_size(all, largest)),
                         "The means at " + at +
                             " as bars on a logarithmic scale, a group for each input; the plot "
                             "that --svg writes for this run at " +
                             at + " alone.");
    } else {
        out += figure_of(svg_plot(all),
                         "The means at " + at +
                             " as bars on a logarithmic scale, a group for each input; the plot "
                             "that --svg writes for this run.");
    }
    return out + "</section>\n";
}

// ---------------------------------------------------------------------------------------------
// The methods, each from its row, with its measured growth.

// The exponents of method K on INPUT, "M 1.27, C 1.30".
std::string exponents_of(const Results& all, std::size_t input, std::size_t k) {
    std::vector<std::string> each;
    for (std::size_t figure = 0; figure < all.figures(); ++figure) {
        // Filled by growth_exponent through a reference and read only when that returns true. The
        // conditional operator guarantees that the call is finished before two_decimals reads the
        // value.
        long long hundredths = 0;
        each.push_back(std::string(letters[figure]) + " " +
                       (growth_exponent(all, input, k, figure, hundredths)
                            ? two_decimals(hundredths)
                            : "none (a mean of 0)"));
    }
    std::string text;
    for (const std::string& one : each) {
        text += (text.empty() ? "" : ", ") + one;
    }
    return text;
}

std::string growth_of(const Results& all, std::size_t k) {
    // One size has no slope, and a line through two points fits them exactly whatever the growth
    // is, so an exponent is given only from three sizes on.
    if (all.sizes.size() < 3) {
        return "<p>Its growth is fitted over three sizes or more; this run has " +
               std::to_string(all.sizes.size()) + ".</p>\n";
    }
    // On logarithms mean = c n^e becomes a straight line with slope e: means of 100 at n = 10 and
    // 10000 at n = 100 rise by 2 decades over 1, so e = 2.
    std::string out =
        "<p>Its measured growth: the exponent e of the fit mean ~ n^e, by least "
        "squares on the logarithms of the sizes " +
        std::to_string(all.sizes.front()) + " to " + std::to_string(all.sizes.back()) +
        " and of the means:</p>\n<ul>\n";
    for (std::size_t input = 0; input < all.inputs.size(); ++input) {
        out += "<li>" + html_escaped(all.inputs[input]->NAME) + ": " + exponents_of(all, input, k) +
               "</li>\n";
    }
    return out + "</ul>\n";
}

std::string methods_section(const Results& all) {
    std::string out = "<section>\n<h2>The methods</h2>\n";
    for (std::size_t k = 0; k < method_count; ++k) {
        if (!all.chosen[k]) {
            continue;
        }
        const METHOD& method = METHODS[k];
        out += "<section>\n<h3>" + html_escaped(method.TEXT->TITLE) + " (" +
               html_escaped(method.NAME) + ")</h3>\n";
        out += "<p>" + html_escaped(method.TEXT->IDEA) + "</p>\n";
        // The texts of the row finish the sentences begun here, and the semicolon and full stops
        // are added here, so they should be phrases without a closing stop.
        out += "<p>M counts " + html_escaped(method.MCOUNTS) + "; C counts " +
               html_escaped(method.CCOUNTS) + ".";
        if (all.full) {
            out += " K counts " + html_escaped(method.TEXT->KCOUNTS) + "; W counts " +
                   html_escaped(method.TEXT->WCOUNTS) + ".";
        }
        out += "</p>\n" + growth_of(all, k) + "</section>\n";
    }
    return out + "</section>\n";
}

// ---------------------------------------------------------------------------------------------
// The hardest arrays, as their files hold them.

std::string hardest_section(const std::vector<HardestFile>& hardest) {
    std::string out = "<section>\n<h2>The hardest arrays found</h2>\n";
    for (const HardestFile& file : hardest) {
        // The file's first line says what the array is; one value a line follows.
        const std::size_t end = std::min(file.text.find('\n'), file.text.size());
        // If the text has no newline, end is its length, all of it is the description and there
        // are no values. The text "x\n3\n1\n2\n" has end = 1, and its values become "3 1 2".
        std::string values = end < file.text.size() ? file.text.substr(end + 1) : "";
        // Closing newlines go before the rest turn into spaces, or the line would end in blanks.
        // The test for an empty text must come first, since back() on an empty string is
        // undefined.
        while (!values.empty() && values.back() == '\n') {
            values.pop_back();
        }
        std::replace(values.begin(), values.end(), '\n', ' ');
        // METHOD-SIZE.txt: the method and the size.
        const std::string stem = file.name.substr(0, file.name.rfind('.'));
        // The last dash is the one that counts, so a method's name may contain dashes itself:
        // "a-b-100.txt" gives "a-b" and n = 100. The size must therefore stay the last part of the
        // name.
        const std::size_t dash = stem.rfind('-');
        out += "<section class=\"array\">\n<h3>" + html_escaped(stem.substr(0, dash)) +
               ", n = " + html_escaped(stem.substr(dash + 1)) + "</h3>\n<p>" +
               html_escaped(file.text.substr(0, end)) + ".</p>\n<p class=\"values\">" +
               html_escaped(values) + "</p>\n</section>\n";
    }
    return out + "</section>\n";
}

}  // namespace

// Turns a standalone SVG document into an element that can stand inside HTML, where an XML
// declaration has no place and the parser puts an svg element into its namespace without being
// told. Both texts are matched character for character, the declaration with its newline; a
// document that writes them differently keeps them.
std::string inline_svg(std::string_view document) {
    constexpr std::string_view declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    constexpr std::string_view space = " xmlns=\"http://www.w3.org/2000/svg\"";
    if (document.starts_with(declaration)) {
        // Moves only the start of the view; the caller's text is untouched, and the copy made next
        // is what gets edited.
        document.remove_prefix(declaration.size());
    }
    std::string element(document);
    // Removes the first occurrence only, which is the root element's when the root declares the
    // namespace. Without one the document is returned as it is.
    if (const std::size_t at = element.find(space); at != std::string::npos) {
        element.erase(at, space.size());
    }
    return element;
}

// Puts the page together in reading order from sections that each return finished markup and close
// their own tags, so a section can be moved or dropped without touching the others.
std::string html_report(const Options& asked, const Results& all,
                        const std::vector<HardestFile>& hardest) {
    // Kept as plain text and escaped at each of its two uses, the title element and the heading.
    const std::string title =
        "sortlab-compare: " + std::string(all.full ? "M, C, K and W" : "M and C") + " of " +
        chosen_names(all);
    // The policy lets the page load nothing and allows inline styles only, so a script, a linked
    // style sheet, a font or an image file added to the report would not work until the policy is
    // changed too. The style text goes in unescaped because entities are not decoded inside a
    // style element; it must not contain that element's closing tag.
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
        "style-src 'unsafe-inline'\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta name=\"color-scheme\" content=\"light dark\">\n"
        "<meta name=\"generator\" content=\"sortlab-compare (sortlab) " +
        std::string(cli::version()) + "\">\n<title>" + html_escaped(title) + "</title>\n<style>\n" +
        std::string(report_style) + "</style>\n</head>\n<body>\n<main>\n<h1>" +
        html_escaped(title) + "</h1>\n";
    out += run_section(asked, all);
    out += figures_section(asked, all);
    out += plots_section(all);
    out += methods_section(all);
    // Whether the section appears depends on the run's inputs, not on the list of files: files
    // passed without that input are ignored, and an empty list with it still gives the heading.
    if (listed_kind(all, hardest_kind)) {
        out += hardest_section(hardest);
    }
    return out + "</main>\n</body>\n</html>\n";
}

}  // namespace sortlab::compare
