// The exact figures as text, for the table, the CSV and the distribution file.
#include "compare/exact_text.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "compare/choices.h"
#include "compare/counts.h"

namespace sortlab::compare {
namespace {

// The counters in the order of the figures: M, C, and with the full counts K and W.
constexpr std::array<const char*, figure_count> counter_names{"M", "C", "K", "W"};

// The min keeps the unsigned subtraction from wrapping: a text wider than the width is returned
// whole, with no padding and no cut. right("42", 5) puts three blanks before the digits.
std::string right(const std::string& text, std::size_t width) {
    return std::string(width - std::min(width, text.size()), ' ') + text;
}

// Guarded as in right(); a width of 0 leaves the text as it is, which method_means uses for the
// last figure of a line.
std::string left(const std::string& text, std::size_t width) {
    return text + std::string(width - std::min(width, text.size()), ' ');
}

// The cells of one spread: sd, then the percentiles.
std::vector<std::string> spread_cells(const Distribution& counts) {
    const Spread spread = spread_of(counts);
    // The order of these cells is a contract with spread_csv_head and with the heading row of
    // spread_table, which name the columns separately: a change here needs the same change in
    // both.
    std::vector<std::string> cells{three_decimals(spread.sd_thousandths)};
    std::transform(std::begin(spread.percentiles), std::end(spread.percentiles),
                   std::back_inserter(cells),
                   [](unsigned long long value) { return std::to_string(value); });
    return cells;
}

}  // namespace

// The remainder is below 1000, so it has one to three digits and 3 - digits.size() cannot wrap.
// The zeros go in front of it: 12045 gives 12 and 45, hence "12.045", where the bare digits would
// read 12.45.
std::string three_decimals(unsigned long long thousandths) {
    const unsigned long long part = thousandths % 1000;
    const std::string digits = std::to_string(part);
    return std::to_string(thousandths / 1000) + "." + std::string(3 - digits.size(), '0') + digits;
}

namespace {

// The lines of one method's exact means, and how its row was counted where it was.
std::string method_means(const Results& results, std::size_t size, std::size_t input,
                         std::size_t k) {
    const std::size_t width = method_width(results.chosen);
    std::string text = "  " + left(std::string(METHODS[k].NAME), width);
    // Two counters a line, K and W on a line of their own under M and C, so that the lines stay
    // within 80 columns.
    for (std::size_t figure = 0; figure < results.figures(); ++figure) {
        // Reached only when the run has more than two figures. The indent is the two blanks and
        // the method's width that open the first line, so K starts right under M.
        if (figure == 2) {
            text += '\n';
            text += std::string(2 + width, ' ');
        }
        // The even figures, M and K, are padded to 24 so that C and W line up; the odd ones end
        // their line and get no trailing blanks. A fraction longer than 24 characters is not cut
        // but pushes its neighbour to the right.
        text += std::string("  ") + counter_names[figure] + " = " +
                left(results.fraction(size, input, k, figure), figure % 2 == 0 ? 24 : 0);
    }
    text += '\n';
    if (const CountedRow* row = results.counted_row(size, input, k)) {
        text += std::string(10, ' ') + "counted, not visited: " + std::string(row->how) + '\n';
    }
    return text;
}

}  // namespace

std::string exact_means_lines(const Results& results, std::size_t size) {
    std::string text;
    for (std::size_t input = 0; input < results.inputs.size(); ++input) {
        // The kind is recognised by its address, not by its name, so the inputs must point at the
        // one every_ordering_kind object.
        if (results.inputs[input] != &every_ordering_kind) {
            continue;
        }
        // The number of orderings, from a counted row where one is: n! may outgrow 64 bits.
        std::size_t shown = 0;
        // Stops at the first chosen method; any chosen one would do, as each sorts the same n!
        // orderings. The bound keeps the index below method_count even if none is chosen.
        while (shown + 1 < method_count && !results.chosen[shown]) {
            ++shown;
        }
        // Past 20! the number is long: it stands in full in the CSV, here as n!.
        const int n = results.sizes[size];
        // 20! = 2432902008176640000 is the last factorial that fits in 64 bits; 21 values are
        // written as "21!".
        text += "exact means over all " +
                (n <= 20 ? results.arrays_text(size, input, shown) : std::to_string(n) + "!") +
                " orderings of " + std::to_string(n) + " values:\n";
        for (std::size_t k = 0; k < method_count; ++k) {
            if (results.chosen[k]) {
                text += method_means(results, size, input, k);
            }
        }
    }
    return text;
}

std::string fraction_csv_head(const Results& results) {
    std::string head;
    // The same loop bound as in fraction_csv_cells keeps heading and cells in step. Each name
    // brings its own comma in front, so the result is appended to a line that already has cells.
    for (std::size_t figure = 0; figure < results.figures(); ++figure) {
        head += ',';
        head += counter_names[figure];
        head += "_fraction";
    }
    return head;
}

std::string fraction_csv_cells(const Results& results, std::size_t size, std::size_t input,
                               std::size_t method) {
    std::string cells;
    for (std::size_t figure = 0; figure < results.figures(); ++figure) {
        cells += ',';
        cells += results.fraction(size, input, method, figure);
    }
    return cells;
}

std::string spread_csv_head(const Results& results) {
    std::string head;
    for (std::size_t figure = 0; figure < results.figures(); ++figure) {
        const char* const counter = counter_names[figure];
        head += std::string(",") + counter + "_sd";
        for (const unsigned rank : percentile_ranks) {
            // Ranks below 10 get a leading zero: 1 becomes "_p01" and 25 becomes "_p25".
            head += std::string(",") + counter + (rank < 10 ? "_p0" : "_p") + std::to_string(rank);
        }
    }
    return head;
}

std::string spread_csv_cells(const Results& results, std::size_t size, std::size_t input,
                             std::size_t method) {
    std::string cells;
    for (std::size_t figure = 0; figure < results.figures(); ++figure) {
        // Needs the distributions to have been kept for the run: the place is looked up here
        // without a check.
        for (const std::string& cell :
             spread_cells(results.distributions[results.place(size, input, method, figure)])) {
            cells += ',' + cell;
        }
    }
    return cells;
}

std::string spread_table(const Results& results) {
    // The heading is the first row, so it counts towards the widths and also fixes the number of
    // columns. Every later row must have the same ten cells, four names and six from spread_cells,
    // because widths is sized from this row and indexed by the cells of the others.
    std::vector<std::vector<std::string>> rows{
        {"input", "size", "method", "counter", "sd", "p01", "p25", "p50", "p75", "p99"}};
    for (std::size_t size = 0; size < results.sizes.size(); ++size) {
        for (std::size_t input = 0; input < results.inputs.size(); ++input) {
            // The tests of shown and chosen do not depend on the variable of the loop they stand
            // in, so each skips its whole loop or none of it.
            for (std::size_t k = 0; k < method_count && results.shown(size, input); ++k) {
                for (std::size_t figure = 0; figure < results.figures() && results.chosen[k];
                     ++figure) {
                    std::vector<std::string> row{
                        results.input_text(input), std::to_string(results.sizes[size]),
                        std::string(METHODS[k].NAME), counter_names[figure]};
                    const std::vector<std::string> cells =
                        spread_cells(results.distributions[results.place(size, input, k, figure)]);
                    row.insert(row.end(), cells.begin(), cells.end());
                    rows.push_back(std::move(row));
                }
            }
        }
    }
    std::vector<std::size_t> widths(rows[0].size(), 0);
    // A pass of its own, since no line can be laid out before the widest cell of each column is
    // known.
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            widths[column] = std::max(widths[column], row[column].size());
        }
    }
    std::string text =
        "\nspread: the standard deviation over all the arrays (divided by their number), and the\n"
        "percentiles by nearest rank\n";
    for (const std::vector<std::string>& row : rows) {
        std::string line;
        for (std::size_t column = 0; column < row.size(); ++column) {
            // The names to the left, the figures to the right.
            const bool name = column == 0 || column == 2 || column == 3;
            // Both branches fill the column's width plus one separating blank, so the columns line
            // up whichever side the text is on.
            line += name ? left(row[column], widths[column] + 1)
                         : right(row[column], widths[column]) + " ";
        }
        // Drops the blank after the last column. For a line of blanks only, npos + 1 wraps to 0
        // and the whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + '\n';
    }
    return text;
}

std::string distribution_csv(const Results& results) {
    std::string text = std::string("input,size,method,counter,value,arrays") +
                       (results.has_files() ? ",file\n" : "\n");
    // The input is the outermost loop here, unlike in spread_table, which goes by size first, so
    // the two list their rows in different orders.
    for (std::size_t input = 0; input < results.inputs.size(); ++input) {
        // Appended straight after the count of arrays, so the cell has to bring its own comma, and
        // be empty when the heading has no file column.
        const std::string file = results.file_cell(input);
        for (std::size_t size = 0; size < results.sizes.size(); ++size) {
            for (std::size_t k = 0; k < method_count && results.shown(size, input); ++k) {
                for (std::size_t figure = 0; figure < results.figures() && results.chosen[k];
                     ++figure) {
                    // Built once for each distribution, as all its lines begin with the same four
                    // cells.
                    const std::string start = std::string(results.inputs[input]->NAME) + "," +
                                              std::to_string(results.sizes[size]) + "," +
                                              std::string(METHODS[k].NAME) + "," +
                                              counter_names[figure] + ",";
                    // Nothing is sorted here: the ascending values rest on the order in which
                    // Distribution is iterated. An empty distribution writes no line.
                    for (const auto& [value, arrays] :
                         results.distributions[results.place(size, input, k, figure)]) {
                        text += start;
                        text += std::to_string(value);
                        text += ',';
                        text += std::to_string(arrays);
                        text += file;
                        text += '\n';
                    }
                }
            }
        }
    }
    return text;
}

}  // namespace sortlab::compare
