// The scales of the plot: their ticks, the ticks' labels, and their grid lines.
#include "plot/scales.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace sortlab::plot {
namespace {

// The exponent K as superscript characters, its minus too.
std::string superscript(int k) {
    constexpr std::string_view digits[] = {"&#8304;", "&#185;",  "&#178;",  "&#179;",  "&#8308;",
                                           "&#8309;", "&#8310;", "&#8311;", "&#8312;", "&#8313;"};
    // The minus is written apart and the digits come from the magnitude, so each character indexes
    // the table.
    std::string out = k < 0 ? "&#8315;" : "";
    for (const char digit : std::to_string(k < 0 ? -k : k)) {
        out += digits[static_cast<std::size_t>(digit - '0')];
    }
    return out;
}

// A tick's value MANTISSA times 10^K (MANTISSA 1, 2 or 5) as it is written: 1, 20, 500 and 5000
// in full, 0.5, 0.02 and 0.001 with their decimals, and beyond them 10⁴, 2×10⁵ and 5×10⁻⁴.
std::string tick_label(int mantissa, int k) {
    if (k >= 0 && k <= 3) {
        return std::to_string(mantissa) + std::string(static_cast<std::size_t>(k), '0');
    }
    if (k < 0 && k >= -3) {
        // The mantissa itself fills the last decimal, hence one zero fewer than the exponent: 2
        // and -2 give 0.02.
        return "0." + std::string(static_cast<std::size_t>(-k - 1), '0') + std::to_string(mantissa);
    }
    return (mantissa == 1 ? std::string() : std::to_string(mantissa) + "&#215;") + "10" +
           superscript(k);
}

}  // namespace

// Both ends must be above 0. Sets the scale's ends to the first and last tick returned, so the two
// always agree.
std::vector<Tick> ticks_for(double least, double highest, Scale& s) {
    // The small allowance keeps a logarithm that falls just short of a whole number, as for an
    // exact power of ten, from slipping a decade.
    const int lowest = static_cast<int>(std::floor(std::log10(least) + 1e-9));
    const int topmost =
        std::max(lowest + 1, static_cast<int>(std::ceil(std::log10(highest) - 1e-9)));
    // From three decades on only the powers of ten are kept, so that the ticks do not crowd.
    const bool decades = topmost - lowest >= 3;
    std::vector<Tick> every;
    for (int k = lowest - 1; k <= topmost; ++k) {
        for (const int mantissa : {1, 2, 5}) {
            if (mantissa == 1 || !decades) {
                every.push_back({mantissa * std::pow(10.0, k), tick_label(mantissa, k)});
            }
        }
    }
    std::size_t first = 0;
    // Stops at the last tick not above the least value. For 3 to 70 the ticks run from 2 to 100:
    // 2, 5, 10, 20, 50, 100.
    while (first + 1 < every.size() && every[first + 1].value <= least * (1 + 1e-9)) {
        ++first;
    }
    // Starting one past the first gives the scale two different ends even when least and highest
    // are equal.
    std::size_t last = first + 1;
    while (last + 1 < every.size() && every[last].value < highest * (1 - 1e-9)) {
        ++last;
    }
    s.low = std::log10(every[first].value);
    s.high = std::log10(every[last].value);
    return {every.begin() + static_cast<std::ptrdiff_t>(first),
            every.begin() + static_cast<std::ptrdiff_t>(last) + 1};
}

void y_ticks(Page& p, const std::vector<Tick>& ticks, const Scale& y, double x1, double x2) {
    for (const Tick& t : ticks) {
        const double at = y.at(t.value);
        p.out += line(x1, at, x2, at, "stroke=\"#d8d8d8\" stroke-width=\"0.8\"");
        // The grid line stays even where the label finds no room and is left out.
        p.put({x1 - 6, at + 4, Anchor::end, t.text, 11, "tick y"});
    }
}

void frame(Page& p, const Box& b, std::string_view title) {
    p.out += rect(b, "fill=\"none\" stroke=\"#000000\" stroke-width=\"1\"");
    p.put({(b.left + b.right) / 2, b.top - 8, Anchor::middle, std::string(title), 13, "panel"});
}

}  // namespace sortlab::plot
