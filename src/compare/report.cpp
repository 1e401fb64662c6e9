// sortlab-compare's figures as they are shown: the table of M and C, the growth over the sizes
// (fitted exponents and ratios), and the CSV.
#include "compare/report.h"
#include "compare/bounds.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "compare/exact_text.h"
#include "console/console.h"
#include "sort/sort.h"

namespace sortlab::compare {
namespace {

void write_count(unsigned long long value, int width) {
    WRITEINT(static_cast<long long>(value), width);
}

// TEXT right-aligned in WIDTH.
void write_right(std::string_view text, std::size_t width) {
    WRITETEXT(std::string(width - std::min(width, text.size()), ' '));
    WRITETEXT(text);
}

std::size_t digits_of(unsigned long long value) {
    return std::to_string(value).size();
}

// The widths of the table's columns: the names, the means and the least and most figures, as
// wide as the figures of sortlab's size need and wider only where larger figures do.
struct Widths {
    std::size_t name = 11;
    std::size_t method = 6;
    std::size_t mean = 13;
    std::size_t count = 9;
};

Widths widths_of(const Results& all) {
    Widths widths;
    widths.method = method_width(all.chosen);
    for (std::size_t input = 0; input < all.inputs.size(); ++input) {
        widths.name = std::max(widths.name, all.input_text(input).size() + 1);
    }
    unsigned long long largest = 0;
    for (const Tally& tally : all.tallies) {
        largest = std::max(largest, tally.most);
    }
    // A counted row may give no most: its mean, rounded up, stands for it.
    for (const std::optional<CountedRow>& row : all.counted) {
        for (std::size_t figure = 0; row && figure < all.figures(); ++figure) {
            largest = std::max(largest, row->figures[figure].mean_thousandths / 1000 + 1);
        }
    }
    widths.count = std::max(widths.count, digits_of(largest) + 2);
    widths.mean =
        std::max(widths.mean, digits_of(largest) + 6);  // the point, three decimals, two blanks
    return widths;
}

// The row of method K on INPUT opened with their names; false when --methods leaves K out.
bool opened_row(const Results& all, std::size_t input, std::size_t k, const Widths& widths) {
    if (!all.chosen[k]) {
        return false;
    }
    WRITEPADDED(all.input_text(input), widths.name);
    WRITEPADDED(METHODS[k].NAME, widths.method);
    return true;
}

// THOUSANDTHS with three decimals: 4755 is "4.755".
std::string thousandths_text(unsigned long long thousandths) {
    const std::string decimals = std::to_string(1000 + thousandths % 1000);
    return std::to_string(thousandths / 1000) + "." + decimals.substr(1);
}

// With the full counts, the references to set K beside at the size.
void bounds_line(const Results& all, std::size_t size) {
    if (!all.full) {
        return;
    }
    const int n = all.sizes[size];
    WRITELINE("K beside ceil(log2 n!) = " + std::to_string(ceil_log2_factorial(n)) +
              " and n log2 n = " + thousandths_text(n_log2_n_thousandths(n)));
}

void table_head(const Results& all, const Widths& widths) {
    WRITEPADDED("input", widths.name);
    WRITEPADDED("method", widths.method);
    constexpr std::string_view names[figure_count] = {"M", "C", "K", "W"};
    for (std::size_t at = 0; at < all.figures(); ++at) {
        const std::string_view figure = names[at];
        write_right(std::string(figure) + " mean", widths.mean);
        write_right(std::string(figure) + " least", widths.count);
        write_right(std::string(figure) + " most", widths.count);
    }
    ENDLINE();
}

}  // namespace

// The cells of one row of the table after its names, each counter's mean, least and most.
void table_cells(const Results& all, std::size_t size, std::size_t input, std::size_t k,
                 const Widths& widths) {
    // Empty cells at the end of a line are left out, not written as blanks.
    std::size_t blanks = 0;
    for (std::size_t figure = 0; figure < all.figures(); ++figure) {
        const Tally& tally = all.at(size, input, k, figure);
        WRITETEXT(std::string(blanks, ' '));
        blanks = 0;
        if (all.inputs[input]->DRAWN) {
            WRITEFIXED(all.mean_thousandths(size, input, k, figure), static_cast<int>(widths.mean));
        } else {
            // One array: its figure, where the whole numbers of the means stand.
            write_count(tally.sum, static_cast<int>(widths.mean - 4));
            WRITETEXT("    ");
        }
        // A counting that gives no distribution gives no least or most either.
        if (all.extremes(size, input, k, figure)) {
            write_count(tally.least, static_cast<int>(widths.count));
            write_count(tally.most, static_cast<int>(widths.count));
        } else {
            blanks = 2 * widths.count;
        }
    }
    ENDLINE();
}

// Whether any input of the run is drawn from the seed: only then has the table random rows.
bool has_random_rows(const Results& all) {
    return std::any_of(all.inputs.begin(), all.inputs.end(),
                       [](const INPUTKIND* kind) { return kind->DRAWN && kind->MAKE != nullptr; });
}

void write_table(const Results& all) {
    std::string first = std::string(all.full ? "M, C, K and W" : "M and C") + " of each method";
    if (has_random_rows(all)) {
        first += "; random rows: " + std::to_string(all.random) +
                 (all.random == 1 ? " array, seed " : " arrays, seed ") + std::to_string(all.seed);
    }
    WRITELINE(first);
    if (all.full) {
        // ceil(log2 n!) bounds the worst case, not the mean: a method may average fewer (8/3 at
        // n = 3, where it is 3), though never as few as log2 n!.
        WRITELINE(
            "no comparison sort needs fewer than ceil(log2 n!) comparisons in its worst case");
    }
    const Widths widths = widths_of(all);
    // sortlab's own size alone is shown as sortlab-compare always showed it; any other run
    // heads the rows of each size with the size.
    const bool named = all.sizes.size() > 1 || all.sizes[0] != N;
    for (std::size_t size = 0; size < all.sizes.size(); ++size) {
        WRITELINE("");
        if (named) {
            WRITELINE("size " + std::to_string(all.sizes[size]));
        }
        bounds_line(all, size);
        table_head(all, widths);
        for (std::size_t input = 0; input < all.inputs.size(); ++input) {
            for (std::size_t k = 0; k < method_count && all.shown(size, input); ++k) {
                if (!opened_row(all, input, k, widths)) {
                    continue;
                }
                table_cells(all, size, input, k, widths);
            }
        }
        WRITETEXT(exact_means_lines(all, size));
    }
}

std::string two_decimals(long long hundredths) {
    const unsigned long long magnitude = hundredths < 0
                                             ? 0ULL - static_cast<unsigned long long>(hundredths)
                                             : static_cast<unsigned long long>(hundredths);
    const unsigned long long part = magnitude % 100;
    std::string text = hundredths < 0 ? "-" : "";
    text += std::to_string(magnitude / 100);
    text += part < 10 ? ".0" : ".";
    text += std::to_string(part);
    return text;
}

bool growth_exponent(const Results& all, std::size_t input, std::size_t k, std::size_t figure,
                     long long& hundredths) {
    const std::size_t count = all.sizes.size();
    double x_mean = 0.0;
    double y_mean = 0.0;
    for (std::size_t size = 0; size < count; ++size) {
        if (all.mean_of(size, input, k, figure) == 0.0) {
            return false;
        }
        x_mean += std::log(static_cast<double>(all.sizes[size]));
        y_mean += std::log(all.mean_of(size, input, k, figure));
    }
    x_mean /= static_cast<double>(count);
    y_mean /= static_cast<double>(count);
    double cross = 0.0;
    double squares = 0.0;
    for (std::size_t size = 0; size < count; ++size) {
        const double x = std::log(static_cast<double>(all.sizes[size])) - x_mean;
        cross += x * (std::log(all.mean_of(size, input, k, figure)) - y_mean);
        squares += x * x;
    }
    hundredths = std::llround(cross / squares * 100.0);
    return true;
}

namespace {

// The ratio of the means of sizes SIZE - 1 and SIZE as text with two decimals, computed on the
// means in thousandths; "-" where the size does not double or the smaller mean is 0.
std::string ratio(const Results& all, std::size_t size, std::size_t input, std::size_t k,
                  std::size_t figure) {
    if (all.sizes[size] != 2 * all.sizes[size - 1]) {
        return "-";
    }
    const unsigned long long before = all.mean_thousandths(size - 1, input, k, figure);
    const unsigned long long after = all.mean_thousandths(size, input, k, figure);
    if (before == 0) {
        return "-";
    }
    return two_decimals(static_cast<long long>((200 * after + before) / (2 * before)));
}

}  // namespace

void write_growth(const Results& all) {
    const Widths widths = widths_of(all);
    const std::size_t steps = all.sizes.size() - 1;
    constexpr std::size_t ratio_width = 7;
    const std::size_t group = std::max<std::size_t>(10, steps * ratio_width);
    WRITELINE("");
    WRITELINE("growth: the exponent of n fitted to the mean on log-log (least squares), and the");
    WRITELINE("ratio of the means from one size to the next where the size doubles");
    WRITEPADDED("input", widths.name);
    WRITEPADDED("method", widths.method);
    constexpr const char* names[figure_count] = {"M", "C", "K", "W"};
    for (std::size_t figure = 0; figure < all.figures(); ++figure) {
        write_right(std::string(names[figure]) + " exp", 8);
    }
    for (std::size_t figure = 0; figure < all.figures(); ++figure) {
        write_right(std::string(names[figure]) + " ratios", group + 2);
    }
    ENDLINE();
    for (std::size_t input = 0; input < all.inputs.size(); ++input) {
        // A values file has one size: it has no growth.
        for (std::size_t k = 0; k < method_count && !all.is_file(input); ++k) {
            if (!opened_row(all, input, k, widths)) {
                continue;
            }
            for (std::size_t figure = 0; figure < all.figures(); ++figure) {
                long long hundredths = 0;
                write_right(growth_exponent(all, input, k, figure, hundredths)
                                ? two_decimals(hundredths)
                                : "-",
                            8);
            }
            for (std::size_t figure = 0; figure < all.figures(); ++figure) {
                WRITETEXT(std::string(group + 2 - steps * ratio_width, ' '));
                for (std::size_t size = 1; size <= steps; ++size) {
                    write_right(ratio(all, size, input, k, figure), ratio_width);
                }
            }
            ENDLINE();
        }
    }
}

namespace {

// Each counter's mean, least and most in the CSV, each after a comma.
void csv_cells(const Results& all, std::size_t size, std::size_t input, std::size_t k) {
    for (std::size_t figure = 0; figure < all.figures(); ++figure) {
        const Tally& tally = all.at(size, input, k, figure);
        WRITETEXT(",");
        WRITEFIXED(all.mean_thousandths(size, input, k, figure), 0);
        WRITETEXT(",");
        if (all.extremes(size, input, k, figure)) {
            write_count(tally.least, 0);
            WRITETEXT(",");
            write_count(tally.most, 0);
        } else {
            WRITETEXT(",");  // no least or most: empty cells
        }
    }
}

}  // namespace

// The CSV, with the spread's columns and then the fractions' when they are asked for.
void write_csv(const Results& all, bool spread, bool fractions) {
    WRITELINE(std::string("input,size,method,arrays,M_mean,M_min,M_max,C_mean,C_min,C_max") +
              (all.full ? ",K_mean,K_min,K_max,W_mean,W_min,W_max" : "") +
              (spread ? spread_csv_head(all) : "") + (fractions ? fraction_csv_head(all) : "") +
              (all.has_files() ? ",file" : ""));
    for (std::size_t size = 0; size < all.sizes.size(); ++size) {
        for (std::size_t input = 0; input < all.inputs.size(); ++input) {
            for (std::size_t k = 0; k < method_count; ++k) {
                if (!all.chosen[k] || !all.shown(size, input)) {
                    continue;
                }
                WRITETEXT(all.inputs[input]->NAME);
                WRITETEXT(",");
                write_count(static_cast<unsigned long long>(all.sizes[size]), 0);
                WRITETEXT(",");
                WRITETEXT(METHODS[k].NAME);
                WRITETEXT(",");
                WRITETEXT(all.arrays_text(size, input, k));
                csv_cells(all, size, input, k);
                if (spread) {
                    WRITETEXT(spread_csv_cells(all, size, input, k));
                }
                if (fractions) {
                    WRITETEXT(fraction_csv_cells(all, size, input, k));
                }
                WRITETEXT(all.file_cell(input));
                ENDLINE();
            }
        }
    }
}

}  // namespace sortlab::compare
