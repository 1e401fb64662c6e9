// sortlab-compare's plot: M and C of each method as a self-contained SVG 1.1 document, two
// log-log panels of the means against n when there are several sizes, bars of the means for each
// input when there is one; every number written by the program's own rules, the same everywhere.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "app/figures.h"

namespace sortlab {
namespace {

constexpr int WIDTH = 900;
constexpr int HEIGHT = 560;

// One colour and one marker a method, of clearly different greys too: black, a dark orange, a
// light blue.
constexpr std::string_view COLOURS[] = {"#000000", "#c85a00", "#5aaee6"};
// One dash pattern an input, told apart without colour.
constexpr std::string_view DASHES[] = {"",     "10 4",         "2 3", "10 3 2 3",
                                       "16 4", "10 3 2 3 2 3", "5 5", "1 5"};

// A coordinate with one decimal, rounded by the program's own rule.
std::string NUM(double VALUE) {
    const long long TENTHS = std::llround(VALUE * 10.0);
    const long long WHOLE = TENTHS < 0 ? -TENTHS : TENTHS;
    std::string DIGITS = TENTHS < 0 ? "-" : "";
    DIGITS += std::to_string(WHOLE / 10);
    DIGITS += '.';
    DIGITS += std::to_string(WHOLE % 10);
    return DIGITS;
}

std::string WHOLENUMBER(unsigned long long VALUE) {
    return std::to_string(VALUE);
}

// A power of ten as an axis label: 1, 10, 100, 1000, then 10 with the exponent raised.
std::string POWERLABEL(int K) {
    if (K <= 3) {
        return std::string(1, '1') + std::string(static_cast<std::size_t>(std::max(K, 0)), '0');
    }
    return "10<tspan font-size=\"8\" dy=\"-5\">" + std::to_string(K) + "</tspan>";
}

// A logarithmic scale from 10^LOW to 10^HIGH onto the pixels FROM..TO.
struct SCALE {
    int LOW = 0;
    int HIGH = 1;
    double FROM = 0.0;
    double TO = 1.0;
    double AT(double VALUE) const {
        return FROM + (std::log10(VALUE) - LOW) / (HIGH - LOW) * (TO - FROM);
    }
};

// The powers of ten that hold every positive value from LEAST to HIGHEST.
SCALE SPANNING(double LEAST, double HIGHEST, double FROM, double TO) {
    SCALE S;
    S.LOW = static_cast<int>(std::floor(std::log10(LEAST) + 1e-9));
    S.HIGH = std::max(S.LOW + 1, static_cast<int>(std::ceil(std::log10(HIGHEST) - 1e-9)));
    S.FROM = FROM;
    S.TO = TO;
    return S;
}

std::string LINE(double X1, double Y1, double X2, double Y2, std::string_view STYLE) {
    return "<line x1=\"" + NUM(X1) + "\" y1=\"" + NUM(Y1) + "\" x2=\"" + NUM(X2) + "\" y2=\"" +
           NUM(Y2) + "\" " + std::string(STYLE) + "/>\n";
}

std::string TEXT(double X, double Y, std::string_view ANCHOR, std::string_view WHAT,
                 int SIZE = 12) {
    return "<text x=\"" + NUM(X) + "\" y=\"" + NUM(Y) + "\" text-anchor=\"" + std::string(ANCHOR) +
           "\" font-size=\"" + std::to_string(SIZE) + "\">" + std::string(WHAT) + "</text>\n";
}

// The marker of method K at X, Y: a circle, a square or a triangle.
std::string MARKER(std::size_t K, double X, double Y) {
    const std::string FILL = "fill=\"" + std::string(COLOURS[K]) +
                             "\" stroke=\"#000000\" "
                             "stroke-width=\"0.6\"";
    if (K == 0) {
        return "<circle cx=\"" + NUM(X) + "\" cy=\"" + NUM(Y) + "\" r=\"3.6\" " + FILL + "/>\n";
    }
    if (K == 1) {
        return "<rect x=\"" + NUM(X - 3.4) + "\" y=\"" + NUM(Y - 3.4) +
               "\" width=\"6.8\" height=\"6.8\" " + FILL + "/>\n";
    }
    return "<polygon points=\"" + NUM(X) + "," + NUM(Y - 4.4) + " " + NUM(X + 4.2) + "," +
           NUM(Y + 3.2) + " " + NUM(X - 4.2) + "," + NUM(Y + 3.2) + "\" " + FILL + "/>\n";
}

// The frame of a panel, its grid and tick labels at the powers of ten, and its title.
std::string AXES(const SCALE& X, const SCALE& Y, std::string_view TITLE, bool XLOG) {
    std::string OUT;
    const std::string GRID = "stroke=\"#d8d8d8\" stroke-width=\"0.8\"";
    for (int K = Y.LOW; K <= Y.HIGH; ++K) {
        const double AT =
            Y.FROM + static_cast<double>(K - Y.LOW) / (Y.HIGH - Y.LOW) * (Y.TO - Y.FROM);
        OUT += LINE(X.FROM, AT, X.TO, AT, GRID);
        OUT += TEXT(X.FROM - 6, AT + 4, "end", POWERLABEL(K), 11);
    }
    if (XLOG) {
        for (int K = X.LOW; K <= X.HIGH; ++K) {
            const double AT =
                X.FROM + static_cast<double>(K - X.LOW) / (X.HIGH - X.LOW) * (X.TO - X.FROM);
            OUT += LINE(AT, Y.TO, AT, Y.FROM, GRID);
            OUT += TEXT(AT, Y.FROM + 16, "middle", POWERLABEL(K), 11);
        }
    }
    OUT += "<rect x=\"" + NUM(X.FROM) + "\" y=\"" + NUM(Y.TO) + "\" width=\"" + NUM(X.TO - X.FROM) +
           "\" height=\"" + NUM(Y.FROM - Y.TO) +
           "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\"/>\n";
    OUT += TEXT((X.FROM + X.TO) / 2, Y.TO - 8, "middle", TITLE, 13);
    return OUT;
}

// The least and most positive figures of the whole run, with the values of the lines through
// POINT: what the vertical scale must hold.
void SPAN(const RESULTS& ALL, std::size_t FIGURE, double& LEAST, double& HIGHEST) {
    LEAST = 0.0;
    HIGHEST = 0.0;
    auto TAKE = [&](double VALUE) {
        if (VALUE > 0.0) {
            LEAST = LEAST == 0.0 ? VALUE : std::min(LEAST, VALUE);
            HIGHEST = std::max(HIGHEST, VALUE);
        }
    };
    for (std::size_t SIZE = 0; SIZE < ALL.SIZES.size(); ++SIZE) {
        for (std::size_t INPUT = 0; INPUT < ALL.INPUTS.size(); ++INPUT) {
            for (std::size_t K = 0; K < METHODCOUNT; ++K) {
                if (!ALL.chosen[K]) {  // a method left out by --methods
                    continue;
                }
                const TALLY& T = ALL.AT(SIZE, INPUT, K, FIGURE);
                TAKE(static_cast<double>(T.LEAST));
                TAKE(static_cast<double>(T.MOST));
                TAKE(ALL.MEANOF(SIZE, INPUT, K, FIGURE));
            }
        }
    }
    if (HIGHEST == 0.0) {  // every figure 0: a scale from 1 to 10 with nothing on it
        LEAST = 1.0;
        HIGHEST = 10.0;
    }
}

// The value that the reference lines pass through at the smallest size: the first method's mean
// on the first input, or the first mean after it that is not 0.
double ANCHOR(const RESULTS& ALL, std::size_t FIGURE) {
    for (std::size_t INPUT = 0; INPUT < ALL.INPUTS.size(); ++INPUT) {
        for (std::size_t K = 0; K < METHODCOUNT; ++K) {
            if (!ALL.chosen[K]) {  // a method left out by --methods
                continue;
            }
            const double VALUE = ALL.MEANOF(0, INPUT, K, FIGURE);
            if (VALUE > 0.0) {
                return VALUE;
            }
        }
    }
    return 0.0;
}

double NLOGN(double n) {
    return n * std::log2(n);
}
double SQUARE(double n) {
    return n * n;
}

// A dash pattern as an attribute, none for a solid line.
std::string DASHING(std::size_t INPUT) {
    const std::string_view DASH = DASHES[INPUT % std::size(DASHES)];
    return DASH.empty() ? std::string() : " stroke-dasharray=\"" + std::string(DASH) + "\"";
}

// The line of one method's means on one input across the sizes, with a marker at each size and a
// bar from the least to the most figure; a mean of 0 has no place on a logarithmic scale.
std::string SERIES(const RESULTS& ALL, std::size_t INPUT, std::size_t K, std::size_t FIGURE,
                   const SCALE& X, const SCALE& Y) {
    const double SHIFT = (static_cast<double>(K) - 1.0) * 3.0;  // the methods' bars side by side
    const std::string BAR = "stroke=\"" + std::string(COLOURS[K]) + "\" stroke-width=\"1\"";
    std::string POINTS;
    std::string MARKS;
    for (std::size_t SIZE = 0; SIZE < ALL.SIZES.size(); ++SIZE) {
        const double MEAN = ALL.MEANOF(SIZE, INPUT, K, FIGURE);
        if (MEAN <= 0.0) {
            continue;
        }
        const TALLY& T = ALL.AT(SIZE, INPUT, K, FIGURE);
        const double AT = X.AT(ALL.SIZES[SIZE]) + SHIFT;
        POINTS += POINTS.empty() ? "" : " ";
        POINTS += NUM(AT);
        POINTS += ',';
        POINTS += NUM(Y.AT(MEAN));
        if (T.LEAST != T.MOST) {
            const double LOW = T.LEAST > 0 ? Y.AT(static_cast<double>(T.LEAST)) : Y.FROM;
            const double HIGH = Y.AT(static_cast<double>(T.MOST));
            MARKS += LINE(AT, LOW, AT, HIGH, BAR);
            MARKS += LINE(AT - 2.5, LOW, AT + 2.5, LOW, BAR);
            MARKS += LINE(AT - 2.5, HIGH, AT + 2.5, HIGH, BAR);
        }
        MARKS += MARKER(K, AT, Y.AT(MEAN));
    }
    std::string OUT = "<polyline points=\"";
    OUT += POINTS;
    OUT += "\" fill=\"none\" stroke=\"";
    OUT += COLOURS[K];
    OUT += "\" stroke-width=\"1.6\"";
    OUT += DASHING(INPUT);
    OUT += "/>\n";
    OUT += MARKS;
    return OUT;
}

// The dashed reference lines n log2 n and n squared through VALUE at the smallest size.
struct REFERENCE {
    double (*CURVE)(double);
    std::string_view LABEL;
};
constexpr REFERENCE REFERENCES[] = {{NLOGN, "n log&#8322; n"}, {SQUARE, "n&#178;"}};

// One log-log panel: the reference lines, then for each input and method its series.
std::string GROWTHPANEL(const RESULTS& ALL, std::size_t FIGURE, double LEFT, double RIGHT) {
    constexpr double TOP = 70.0;
    constexpr double BOTTOM = 410.0;
    const double SMALLEST = ALL.SIZES.front();
    const double LARGEST = ALL.SIZES.back();
    const SCALE X = SPANNING(SMALLEST, LARGEST, LEFT, RIGHT);
    double LEAST = 0.0;
    double HIGHEST = 0.0;
    SPAN(ALL, FIGURE, LEAST, HIGHEST);
    const double THROUGH = ANCHOR(ALL, FIGURE);
    for (const REFERENCE& R : REFERENCES) {
        HIGHEST = std::max(HIGHEST, THROUGH * R.CURVE(LARGEST) / R.CURVE(SMALLEST));
    }
    const SCALE Y = SPANNING(LEAST, HIGHEST, BOTTOM, TOP);
    std::string OUT = AXES(X, Y, FIGURE == 0 ? "moves M" : "comparisons C", true);
    OUT += TEXT((LEFT + RIGHT) / 2, BOTTOM + 34, "middle", "array size n", 12);
    for (const REFERENCE& R : REFERENCES) {
        if (THROUGH > 0.0) {
            const double END = THROUGH * R.CURVE(LARGEST) / R.CURVE(SMALLEST);
            OUT += LINE(X.AT(SMALLEST), Y.AT(THROUGH), X.AT(LARGEST), Y.AT(END),
                        "stroke=\"#808080\" stroke-width=\"1\" stroke-dasharray=\"3 3\"");
            OUT += TEXT(X.AT(LARGEST) - 4, Y.AT(END) - 5, "end", R.LABEL, 11);
        }
    }
    for (std::size_t INPUT = 0; INPUT < ALL.INPUTS.size(); ++INPUT) {
        for (std::size_t K = 0; K < METHODCOUNT; ++K) {
            if (!ALL.chosen[K]) {  // a method left out by --methods
                continue;
            }
            OUT += SERIES(ALL, INPUT, K, FIGURE, X, Y);
        }
    }
    return OUT;
}

// The legend: a marker and a line of each method's colour, then a line of each input's dashes.
std::string LEGEND(const RESULTS& ALL, double TOP, bool DASHED) {
    std::string OUT;
    double AT = 70.0;
    for (std::size_t K = 0; K < METHODCOUNT; ++K) {
        if (!ALL.chosen[K]) {  // a method left out by --methods
            continue;
        }
        OUT += LINE(AT, TOP, AT + 30, TOP,
                    "stroke=\"" + std::string(COLOURS[K]) + "\" stroke-width=\"1.6\"");
        OUT += MARKER(K, AT + 15, TOP);
        OUT += TEXT(AT + 38, TOP + 4, "start", METHODS[K].NAME);
        AT += 130.0;
    }
    if (!DASHED) {
        return OUT;
    }
    for (std::size_t INPUT = 0; INPUT < ALL.INPUTS.size(); ++INPUT) {
        const double LEFT = 70.0 + static_cast<double>(INPUT % 4) * 200.0;
        const std::size_t ROW = INPUT / 4;
        const double Y = TOP + 24.0 + static_cast<double>(ROW) * 20.0;
        OUT +=
            LINE(LEFT, Y, LEFT + 44, Y, "stroke=\"#000000\" stroke-width=\"1.6\"" + DASHING(INPUT));
        OUT += TEXT(LEFT + 52, Y + 4, "start", ALL.INPUTS[INPUT]->NAME);
    }
    return OUT;
}

// One panel of bars at the one size: for each input the three methods' means side by side on a
// logarithmic scale, each with a bar from its least to its most figure.
std::string BARPANEL(const RESULTS& ALL, std::size_t FIGURE, double TOP, double BOTTOM) {
    constexpr double LEFT = 70.0;
    constexpr double RIGHT = 880.0;
    double LEAST = 0.0;
    double HIGHEST = 0.0;
    SPAN(ALL, FIGURE, LEAST, HIGHEST);
    const SCALE Y = SPANNING(std::min(LEAST, 1.0), HIGHEST, BOTTOM, TOP);
    const SCALE X{0, 1, LEFT, RIGHT};
    std::string OUT = AXES(X, Y, FIGURE == 0 ? "moves M" : "comparisons C", false);
    const double GROUP = (RIGHT - LEFT) / static_cast<double>(ALL.INPUTS.size());
    const double BARWIDTH = std::min(40.0, GROUP * 0.24);
    for (std::size_t INPUT = 0; INPUT < ALL.INPUTS.size(); ++INPUT) {
        const double MIDDLE = LEFT + GROUP * (static_cast<double>(INPUT) + 0.5);
        OUT += TEXT(MIDDLE, BOTTOM + 15, "middle", ALL.INPUTS[INPUT]->NAME, 11);
        for (std::size_t K = 0; K < METHODCOUNT; ++K) {
            if (!ALL.chosen[K]) {  // a method left out by --methods
                continue;
            }
            const double AT = MIDDLE + (static_cast<double>(K) - 1.0) * BARWIDTH * 1.15;
            const double MEAN = ALL.MEANOF(0, INPUT, K, FIGURE);
            const TALLY& T = ALL.AT(0, INPUT, K, FIGURE);
            if (MEAN < 1.0) {  // 0, or below the scale's foot
                OUT += TEXT(AT, BOTTOM - 4, "middle", T.SUM == 0 ? "0" : "&lt;1", 10);
                continue;
            }
            const double HEIGHTOF = BOTTOM - Y.AT(MEAN);
            if (HEIGHTOF < 4.0) {  // too low to be seen: the figure written instead
                OUT +=
                    TEXT(AT, BOTTOM - 6, "middle", WHOLENUMBER(T.SUM / ALL.ARRAYS(0, INPUT)), 10);
            }
            OUT += "<rect x=\"" + NUM(AT - BARWIDTH / 2) + "\" y=\"" + NUM(Y.AT(MEAN)) +
                   "\" width=\"" + NUM(BARWIDTH) + "\" height=\"" + NUM(HEIGHTOF) + "\" fill=\"" +
                   std::string(COLOURS[K]) + "\" stroke=\"#000000\" stroke-width=\"0.6\"/>\n";
            if (T.LEAST != T.MOST) {
                const double LOW = T.LEAST > 0 ? Y.AT(static_cast<double>(T.LEAST)) : BOTTOM;
                const double HIGH = Y.AT(static_cast<double>(T.MOST));
                const std::string WHISKER = "stroke=\"#000000\" stroke-width=\"1.2\"";
                const std::string HALO = "stroke=\"#ffffff\" stroke-width=\"3\"";
                OUT += LINE(AT, LOW, AT, HIGH, HALO);  // seen on black bars too
                OUT += LINE(AT, LOW, AT, HIGH, WHISKER);
                OUT += LINE(AT - 4, LOW, AT + 4, LOW, WHISKER);
                OUT += LINE(AT - 4, HIGH, AT + 4, HIGH, WHISKER);
            }
        }
    }
    return OUT;
}

}  // namespace

std::string SVGPLOT(const RESULTS& FROM) {
    std::string OUT =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        std::to_string(WIDTH) + "\" height=\"" + std::to_string(HEIGHT) + "\" viewBox=\"0 0 " +
        std::to_string(WIDTH) + " " + std::to_string(HEIGHT) + "\" font-family=\"sans-serif\">\n";
    const std::string ARRAYS = " arrays of each drawn kind, seed ";
    const std::string CAPTION =
        (FROM.SIZES.size() > 1
             ? std::string("M and C of each method against the array size n")
             : "M and C of each method at n = " + std::to_string(FROM.SIZES.front())) +
        "; " + WHOLENUMBER(FROM.R) + (FROM.R == 1 ? " array of each drawn kind, seed " : ARRAYS) +
        WHOLENUMBER(FROM.S);
    OUT += "<title>" + CAPTION + "</title>\n";
    OUT += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(WIDTH) + "\" height=\"" +
           std::to_string(HEIGHT) + "\" fill=\"#ffffff\"/>\n";
    OUT += TEXT(WIDTH / 2.0, 28, "middle", CAPTION, 15);
    if (FROM.SIZES.size() > 1) {
        OUT += GROWTHPANEL(FROM, 0, 80.0, 430.0);
        OUT += GROWTHPANEL(FROM, 1, 530.0, 880.0);
        OUT += LEGEND(FROM, 478.0, true);
    } else {
        OUT += BARPANEL(FROM, 0, 62.0, 255.0);
        OUT += BARPANEL(FROM, 1, 302.0, 495.0);
        OUT += LEGEND(FROM, 535.0, false);
    }
    OUT += "</svg>\n";
    return OUT;
}

}  // namespace sortlab
