// sortlab-compare's plot: M and C of each method as a self-contained SVG 1.1 document, two
// log-log panels of the means against n when there are several sizes, bars of the means for each
// input when there is one; every number written by the program's own rules, the same everywhere.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/figures.h"

namespace sortlab {
namespace {

constexpr double WIDTH = 900.0;
constexpr double HEIGHT = 560.0;

// One colour a method, from the Okabe-Ito palette: black, vermillion and blue stay apart in every
// common colour-vision deficiency, and in grey too.
constexpr std::string_view COLOURS[] = {"#000000", "#d55e00", "#0072b2"};

// One dash pattern and one marker a kind of input, in the order of INPUTKINDS, so that a kind
// looks the same in every plot and is told apart without colour.
constexpr std::string_view DASHES[] = {"",     "9 4",         "2 3",          "9 3 2 3",
                                       "18 5", "9 3 2 3 2 3", "18 3 3 3 3 3", "4 8"};
enum class SHAPE { CIRCLE, SQUARE, UP, DIAMOND, DOWN, PLUS, CROSS, STAR };
constexpr SHAPE SHAPES[] = {SHAPE::CIRCLE, SHAPE::SQUARE, SHAPE::UP,    SHAPE::DIAMOND,
                            SHAPE::DOWN,   SHAPE::PLUS,   SHAPE::CROSS, SHAPE::STAR};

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

// ---------------------------------------------------------------------------------------------
// Texts and the room they take. A text's width is estimated from its font size, as wide as the
// wider glyphs of a sans-serif font, so that two texts whose boxes do not meet never touch when
// drawn; a label that would meet another is moved to its next place, or left out.

constexpr double GLYPHWIDTH = 0.62;  // of the font size, a glyph on average, a little over
constexpr double ASCENT = 0.78;      // of the font size, above the baseline
constexpr double DESCENT = 0.22;     // below it

struct BOX {
    double LEFT = 0.0;
    double TOP = 0.0;
    double RIGHT = 0.0;
    double BOTTOM = 0.0;
};

bool MEET(const BOX& A, const BOX& B) {
    return A.LEFT < B.RIGHT && B.LEFT < A.RIGHT && A.TOP < B.BOTTOM && B.TOP < A.BOTTOM;
}

// The glyphs of a text: a character reference or a UTF-8 sequence is one glyph.
std::size_t GLYPHS(std::string_view TEXT) {
    std::size_t COUNT = 0;
    for (std::size_t AT = 0; AT < TEXT.size(); ++AT) {
        if (TEXT[AT] == '&') {
            AT = std::min(TEXT.find(';', AT), TEXT.size());
        }
        COUNT += (static_cast<unsigned char>(TEXT[AT]) & 0xc0U) != 0x80U ? 1U : 0U;
    }
    return COUNT;
}

enum class ANCHOR { START, MIDDLE, END };

struct LABEL {
    double X = 0.0;
    double Y = 0.0;  // the baseline
    ANCHOR AT = ANCHOR::START;
    std::string TEXT;
    int SIZE = 12;
    std::string_view CLASS;
};

BOX BOXOF(const LABEL& L) {
    const double WIDE = static_cast<double>(GLYPHS(L.TEXT)) * GLYPHWIDTH * L.SIZE;
    const double LEFT = L.AT == ANCHOR::START    ? L.X
                        : L.AT == ANCHOR::MIDDLE ? L.X - WIDE / 2
                                                 : L.X - WIDE;
    return {LEFT, L.Y - ASCENT * L.SIZE, LEFT + WIDE, L.Y + DESCENT * L.SIZE};
}

// The document as it is written, with the room its labels and markers already take.
struct PAGE {
    std::string OUT;
    std::vector<BOX> TAKEN;

    bool FREE(const BOX& B) const {
        return B.LEFT >= 0.0 && B.TOP >= 0.0 && B.RIGHT <= WIDTH && B.BOTTOM <= HEIGHT &&
               std::none_of(TAKEN.begin(), TAKEN.end(), [&B](const BOX& T) { return MEET(B, T); });
    }
    // Writes the label where it meets nothing written before, inside WITHIN; false if it would.
    bool PUT(const LABEL& L, const BOX& WITHIN = {0.0, 0.0, WIDTH, HEIGHT}) {
        const BOX B = BOXOF(L);
        if (!FREE(B) || B.LEFT < WITHIN.LEFT || B.RIGHT > WITHIN.RIGHT || B.TOP < WITHIN.TOP ||
            B.BOTTOM > WITHIN.BOTTOM) {
            return false;
        }
        TAKEN.push_back(B);
        constexpr std::string_view ANCHORS[] = {"start", "middle", "end"};
        OUT += "<text x=\"" + NUM(L.X) + "\" y=\"" + NUM(L.Y) + "\" text-anchor=\"" +
               std::string(ANCHORS[static_cast<std::size_t>(L.AT)]) + "\" font-size=\"" +
               std::to_string(L.SIZE) + "\"";
        if (!L.CLASS.empty()) {
            OUT += " class=\"" + std::string(L.CLASS) + "\"";
        }
        OUT += ">" + L.TEXT + "</text>\n";
        return true;
    }
};

std::string LINE(double X1, double Y1, double X2, double Y2, std::string_view STYLE) {
    return "<line x1=\"" + NUM(X1) + "\" y1=\"" + NUM(Y1) + "\" x2=\"" + NUM(X2) + "\" y2=\"" +
           NUM(Y2) + "\" " + std::string(STYLE) + "/>\n";
}

std::string RECT(const BOX& B, std::string_view STYLE) {
    return "<rect x=\"" + NUM(B.LEFT) + "\" y=\"" + NUM(B.TOP) + "\" width=\"" +
           NUM(B.RIGHT - B.LEFT) + "\" height=\"" + NUM(B.BOTTOM - B.TOP) + "\" " +
           std::string(STYLE) + "/>\n";
}

// ---------------------------------------------------------------------------------------------
// Scales and their ticks.

// A logarithmic scale from 10^LOW to 10^HIGH onto the pixels FROM..TO.
struct SCALE {
    double LOW = 0.0;
    double HIGH = 1.0;
    double FROM = 0.0;
    double TO = 1.0;
    double AT(double VALUE) const {
        return FROM + (std::log10(VALUE) - LOW) / (HIGH - LOW) * (TO - FROM);
    }
};

// The exponent K as superscript characters, its minus too.
std::string SUPERSCRIPT(int K) {
    constexpr std::string_view DIGITS[] = {"&#8304;", "&#185;",  "&#178;",  "&#179;",  "&#8308;",
                                           "&#8309;", "&#8310;", "&#8311;", "&#8312;", "&#8313;"};
    std::string OUT = K < 0 ? "&#8315;" : "";
    for (const char DIGIT : std::to_string(K < 0 ? -K : K)) {
        OUT += DIGITS[static_cast<std::size_t>(DIGIT - '0')];
    }
    return OUT;
}

// A tick's value MANTISSA times 10^K (MANTISSA 1, 2 or 5) as it is written: 1, 20, 500 and 5000
// in full, 0.5, 0.02 and 0.001 with their decimals, and beyond them 10⁴, 2×10⁵ and 5×10⁻⁴.
std::string TICKLABEL(int MANTISSA, int K) {
    if (K >= 0 && K <= 3) {
        return std::to_string(MANTISSA) + std::string(static_cast<std::size_t>(K), '0');
    }
    if (K < 0 && K >= -3) {
        return "0." + std::string(static_cast<std::size_t>(-K - 1), '0') + std::to_string(MANTISSA);
    }
    return (MANTISSA == 1 ? std::string() : std::to_string(MANTISSA) + "&#215;") + "10" +
           SUPERSCRIPT(K);
}

struct TICK {
    double VALUE = 1.0;
    std::string TEXT;
};

// The ticks of a vertical scale that holds every value from LEAST to HIGHEST, and the scale's
// ends: whole powers of ten over three decades or more, else 1, 2 and 5 times them, the scale
// running from the last tick at or below LEAST to the first at or above HIGHEST.
std::vector<TICK> TICKSFOR(double LEAST, double HIGHEST, SCALE& S) {
    const int LOWEST = static_cast<int>(std::floor(std::log10(LEAST) + 1e-9));
    const int TOPMOST =
        std::max(LOWEST + 1, static_cast<int>(std::ceil(std::log10(HIGHEST) - 1e-9)));
    const bool DECADES = TOPMOST - LOWEST >= 3;
    std::vector<TICK> ALL;
    for (int K = LOWEST - 1; K <= TOPMOST; ++K) {
        for (const int MANTISSA : {1, 2, 5}) {
            if (MANTISSA == 1 || !DECADES) {
                ALL.push_back({MANTISSA * std::pow(10.0, K), TICKLABEL(MANTISSA, K)});
            }
        }
    }
    std::size_t FIRST = 0;
    while (FIRST + 1 < ALL.size() && ALL[FIRST + 1].VALUE <= LEAST * (1 + 1e-9)) {
        ++FIRST;
    }
    std::size_t LAST = FIRST + 1;
    while (LAST + 1 < ALL.size() && ALL[LAST].VALUE < HIGHEST * (1 - 1e-9)) {
        ++LAST;
    }
    S.LOW = std::log10(ALL[FIRST].VALUE);
    S.HIGH = std::log10(ALL[LAST].VALUE);
    return {ALL.begin() + static_cast<std::ptrdiff_t>(FIRST),
            ALL.begin() + static_cast<std::ptrdiff_t>(LAST) + 1};
}

// The grid and tick labels of a vertical scale, left of the frame from X1 to X2.
void YTICKS(PAGE& P, const std::vector<TICK>& TICKS, const SCALE& Y, double X1, double X2) {
    for (const TICK& T : TICKS) {
        const double AT = Y.AT(T.VALUE);
        P.OUT += LINE(X1, AT, X2, AT, "stroke=\"#d8d8d8\" stroke-width=\"0.8\"");
        P.PUT({X1 - 6, AT + 4, ANCHOR::END, T.TEXT, 11, "tick y"});
    }
}

// The frame of a panel and its title above it.
void FRAME(PAGE& P, const BOX& B, std::string_view TITLE) {
    P.OUT += RECT(B, "fill=\"none\" stroke=\"#000000\" stroke-width=\"1\"");
    P.PUT({(B.LEFT + B.RIGHT) / 2, B.TOP - 8, ANCHOR::MIDDLE, std::string(TITLE), 13, "panel"});
}

// ---------------------------------------------------------------------------------------------
// What there is to draw.

// The style of a kind of input: its place in INPUTKINDS, or after them for a kind that is computed
// rather than made (every ordering, the hardest arrays), told apart by whether it is drawn.
std::size_t STYLEOF(const INPUTKIND* KIND) {
    const auto FOUND = std::find_if(INPUTKINDS.begin(), INPUTKINDS.end(),
                                    [KIND](const INPUTKIND& EACH) { return &EACH == KIND; });
    const std::size_t PLACE = FOUND != INPUTKINDS.end()
                                  ? static_cast<std::size_t>(FOUND - INPUTKINDS.begin())
                                  : INPUTKINDS.size() + (KIND->DRAWN ? 0 : 1);
    return PLACE % std::size(DASHES);
}

// Whether the figure has a mean above 0, which a logarithmic scale can hold: of method K on
// INPUT at any size (K or INPUT past the end: of any). A method left out by --methods has none.
bool DRAWN(const RESULTS& ALL, std::size_t FIGURE, std::size_t INPUT, std::size_t K) {
    for (std::size_t SIZE = 0; SIZE < ALL.SIZES.size(); ++SIZE) {
        for (std::size_t EACH = 0; EACH < ALL.INPUTS.size(); ++EACH) {
            for (std::size_t METHOD = 0; METHOD < METHODCOUNT; ++METHOD) {
                if ((INPUT >= ALL.INPUTS.size() || EACH == INPUT) &&
                    (K >= METHODCOUNT || METHOD == K) && ALL.chosen[METHOD] &&
                    ALL.AT(SIZE, EACH, METHOD, FIGURE).SUM > 0) {
                    return true;
                }
            }
        }
    }
    return false;
}
bool DRAWNANYWHERE(const RESULTS& ALL, std::size_t INPUT, std::size_t K) {
    return DRAWN(ALL, 0, INPUT, K) || DRAWN(ALL, 1, INPUT, K);
}

// The least and most positive figures of the figure over the whole run, the least and most of
// every tally too: what the vertical scale must hold. 1 and 10 when every figure is 0.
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
    if (HIGHEST == 0.0) {
        LEAST = 1.0;
        HIGHEST = 10.0;
    }
}

// The marker of a kind of input at X, Y in the colour of its method.
std::string MARKER(std::size_t STYLE, std::string_view COLOUR, double X, double Y) {
    const std::string PAINT =
        "fill=\"" + std::string(COLOUR) + "\" stroke=\"#000000\" stroke-width=\"0.6\"";
    if (SHAPES[STYLE] == SHAPE::CIRCLE) {
        return "<circle cx=\"" + NUM(X) + "\" cy=\"" + NUM(Y) + "\" r=\"3.6\" " + PAINT + "/>\n";
    }
    struct POINT {
        double X;
        double Y;
    };
    std::vector<POINT> CORNERS;
    switch (SHAPES[STYLE]) {
        case SHAPE::SQUARE:
            CORNERS = {{-3.3, -3.3}, {3.3, -3.3}, {3.3, 3.3}, {-3.3, 3.3}};
            break;
        case SHAPE::UP:
            CORNERS = {{0, -4.4}, {4.2, 3.2}, {-4.2, 3.2}};
            break;
        case SHAPE::DOWN:
            CORNERS = {{0, 4.4}, {4.2, -3.2}, {-4.2, -3.2}};
            break;
        case SHAPE::DIAMOND:
            CORNERS = {{0, -4.6}, {4.2, 0}, {0, 4.6}, {-4.2, 0}};
            break;
        case SHAPE::PLUS:
            CORNERS = {{-1.4, -4.4}, {1.4, -4.4}, {1.4, -1.4},  {4.4, -1.4},
                       {4.4, 1.4},   {1.4, 1.4},  {1.4, 4.4},   {-1.4, 4.4},
                       {-1.4, 1.4},  {-4.4, 1.4}, {-4.4, -1.4}, {-1.4, -1.4}};
            break;
        case SHAPE::CROSS:
            CORNERS = {{-3.1, -4.5}, {0, -1.5}, {3.1, -4.5}, {4.5, -3.1}, {1.5, 0},  {4.5, 3.1},
                       {3.1, 4.5},   {0, 1.5},  {-3.1, 4.5}, {-4.5, 3.1}, {-1.5, 0}, {-4.5, -3.1}};
            break;
        default:  // a five-pointed star
            for (int K = 0; K < 10; ++K) {
                const double ANGLE = K * 0.6283185307179586;
                const double R = K % 2 == 0 ? 5.0 : 2.2;
                CORNERS.push_back({R * std::sin(ANGLE), -R * std::cos(ANGLE)});
            }
    }
    std::string OUT = "<polygon points=\"";
    for (const POINT& CORNER : CORNERS) {
        OUT += &CORNER == CORNERS.data() ? "" : " ";
        OUT += NUM(X + CORNER.X);
        OUT += ',';
        OUT += NUM(Y + CORNER.Y);
    }
    return OUT + "\" " + PAINT + "/>\n";
}

// ---------------------------------------------------------------------------------------------
// The growth: two log-log panels of the means against n.

constexpr double TOP = 70.0;
constexpr double BOTTOM = 410.0;

// The horizontal scale: from the smallest size to the largest, with a margin for the markers.
SCALE SIZESCALE(const RESULTS& ALL, double LEFT, double RIGHT) {
    const double LOW = std::log10(static_cast<double>(ALL.SIZES.front()));
    const double HIGH = std::log10(static_cast<double>(ALL.SIZES.back()));
    const double MARGIN = (HIGH - LOW) * 0.04;
    return {LOW - MARGIN, HIGH + MARGIN, LEFT, RIGHT};
}

// The sizes as the ticks of the horizontal scale, each with its grid line; their labels the
// smallest and the largest first, then the others from the left, each where it meets none before.
void XTICKS(PAGE& P, const RESULTS& ALL, const SCALE& X) {
    std::vector<std::size_t> ORDER{0, ALL.SIZES.size() - 1};
    for (std::size_t SIZE = 1; SIZE + 1 < ALL.SIZES.size(); ++SIZE) {
        ORDER.push_back(SIZE);
    }
    for (const std::size_t SIZE : ORDER) {
        const double AT = X.AT(static_cast<double>(ALL.SIZES[SIZE]));
        P.OUT += LINE(AT, TOP, AT, BOTTOM, "stroke=\"#d8d8d8\" stroke-width=\"0.8\"");
        P.PUT({AT, BOTTOM + 16, ANCHOR::MIDDLE, std::to_string(ALL.SIZES[SIZE]), 11, "tick x"});
    }
}

// The room a line from (X1, Y1) to (X2, Y2) takes: small boxes a few pixels apart along it.
void TRACK(PAGE& P, double X1, double Y1, double X2, double Y2) {
    const double LONG = std::hypot(X2 - X1, Y2 - Y1);
    const int STEPS = std::max(1, static_cast<int>(LONG / 4.0));
    for (int K = 0; K <= STEPS; ++K) {
        const double X = X1 + (X2 - X1) * K / STEPS;
        const double Y = Y1 + (Y2 - Y1) * K / STEPS;
        P.TAKEN.push_back({X - 1.5, Y - 1.5, X + 1.5, Y + 1.5});
    }
}

// The line of one method's means on one input across the sizes, broken where a mean is 0 (a
// logarithmic scale has no place for it), a marker at each size and a bar from the least to the
// most figure; the room of the line, its bars and markers is taken, for the labels to keep clear
// of it.
void SERIES(PAGE& P, const RESULTS& ALL, std::size_t INPUT, std::size_t K, std::size_t FIGURE,
            const SCALE& X, const SCALE& Y) {
    const double SHIFT = (static_cast<double>(K) - 1.0) * 3.0;  // the methods' bars side by side
    const std::string STROKE = "stroke=\"" + std::string(COLOURS[K]) + "\" stroke-width=\"1\"";
    const std::size_t STYLE = STYLEOF(ALL.INPUTS[INPUT]);
    std::string PATH;
    std::string MARKS;
    bool BROKEN = true;
    double LASTX = 0.0;
    double LASTY = 0.0;
    for (std::size_t SIZE = 0; SIZE < ALL.SIZES.size(); ++SIZE) {
        const double MEAN = ALL.MEANOF(SIZE, INPUT, K, FIGURE);
        if (MEAN <= 0.0) {
            BROKEN = true;
            continue;
        }
        const TALLY& T = ALL.AT(SIZE, INPUT, K, FIGURE);
        const double AT = X.AT(ALL.SIZES[SIZE]) + SHIFT;
        PATH += PATH.empty() ? "" : " ";
        PATH += BROKEN ? 'M' : 'L';
        PATH += NUM(AT);
        PATH += ',';
        PATH += NUM(Y.AT(MEAN));
        if (!BROKEN) {
            TRACK(P, LASTX, LASTY, AT, Y.AT(MEAN));
        }
        BROKEN = false;
        LASTX = AT;
        LASTY = Y.AT(MEAN);
        if (T.LEAST != T.MOST) {
            const double LOW = T.LEAST > 0 ? Y.AT(static_cast<double>(T.LEAST)) : Y.FROM;
            const double HIGH = Y.AT(static_cast<double>(T.MOST));
            MARKS += LINE(AT, LOW, AT, HIGH, STROKE);
            TRACK(P, AT, LOW, AT, HIGH);
            MARKS += LINE(AT - 2.5, LOW, AT + 2.5, LOW, STROKE);
            MARKS += LINE(AT - 2.5, HIGH, AT + 2.5, HIGH, STROKE);
        }
        MARKS += MARKER(STYLE, COLOURS[K], AT, Y.AT(MEAN));
        P.TAKEN.push_back({AT - 5, Y.AT(MEAN) - 5, AT + 5, Y.AT(MEAN) + 5});
    }
    if (PATH.empty()) {
        return;
    }
    const std::string_view DASH = DASHES[STYLE];
    P.OUT += "<path id=\"" + std::string(FIGURE == 0 ? "M-" : "C-") + std::string(METHODS[K].NAME) +
             "-" + std::string(ALL.INPUTS[INPUT]->NAME) + "\" class=\"series\" d=\"" + PATH +
             "\" fill=\"none\" stroke=\"" + std::string(COLOURS[K]) + "\" stroke-width=\"1.6\"" +
             (DASH.empty() ? std::string() : " stroke-dasharray=\"" + std::string(DASH) + "\"") +
             "/>\n";
    P.OUT += MARKS;
}

// A reference line through the first mean drawn at the smallest size.
struct REFERENCE {
    double (*CURVE)(double);
    std::string_view LABEL;
};
double NLOGN(double n) {
    return n * std::log2(n);
}
double SQUARE(double n) {
    return n * n;
}
constexpr REFERENCE REFERENCES[] = {{NLOGN, "n log&#8322; n"}, {SQUARE, "n&#178;"}};

double THROUGH(const RESULTS& ALL, std::size_t FIGURE) {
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

// The label of a reference line from (X1, Y1) to (X2, Y2): at its end, or else at the first of
// the places along it, just above or below it, that is free inside the panel; false if none is.
bool REFERENCELABEL(PAGE& P, std::string_view TEXT, const BOX& ENDS, const BOX& PANEL) {
    for (int TENTHS = 10; TENTHS >= 2; --TENTHS) {
        const double X = ENDS.LEFT + (ENDS.RIGHT - ENDS.LEFT) * TENTHS / 10.0;
        const double Y = ENDS.TOP + (ENDS.BOTTOM - ENDS.TOP) * TENTHS / 10.0;
        for (const double OFF : {-5.0, 13.0, -12.0, 20.0}) {
            const LABEL L{X - 4, Y + OFF, ANCHOR::END, std::string(TEXT), 11, "reference"};
            if (P.PUT(L, PANEL)) {
                return true;
            }
        }
    }
    return false;
}

// One log-log panel: its frame and ticks, the reference lines, then each method on each input.
void GROWTHPANEL(PAGE& P, const RESULTS& ALL, std::size_t FIGURE, double LEFT, double RIGHT) {
    const double SMALLEST = ALL.SIZES.front();
    const double LARGEST = ALL.SIZES.back();
    const SCALE X = SIZESCALE(ALL, LEFT, RIGHT);
    double LEAST = 0.0;
    double HIGHEST = 0.0;
    SPAN(ALL, FIGURE, LEAST, HIGHEST);
    const double FROM = THROUGH(ALL, FIGURE);
    for (const REFERENCE& R : REFERENCES) {
        HIGHEST = std::max(HIGHEST, FROM * R.CURVE(LARGEST) / R.CURVE(SMALLEST));
    }
    SCALE Y{0.0, 1.0, BOTTOM, TOP};
    const std::vector<TICK> TICKS = TICKSFOR(LEAST, HIGHEST, Y);
    const BOX PANEL{LEFT, TOP, RIGHT, BOTTOM};
    FRAME(P, PANEL, FIGURE == 0 ? "moves M" : "comparisons C");
    YTICKS(P, TICKS, Y, LEFT, RIGHT);
    XTICKS(P, ALL, X);
    P.PUT({(LEFT + RIGHT) / 2, BOTTOM + 34, ANCHOR::MIDDLE, "array size n", 12, "axis"});
    if (FROM <= 0.0) {
        P.PUT({(LEFT + RIGHT) / 2, (TOP + BOTTOM) / 2, ANCHOR::MIDDLE,
               FIGURE == 0 ? "every M is 0" : "every C is 0", 12, "note"});
        return;
    }
    // The reference lines under the series, each drawn only if its label finds room clear of
    // every line and marker.
    const std::size_t UNDER = P.OUT.size();
    for (std::size_t INPUT = 0; INPUT < ALL.INPUTS.size(); ++INPUT) {
        for (std::size_t K = 0; K < METHODCOUNT; ++K) {
            if (!ALL.chosen[K]) {  // a method left out by --methods
                continue;
            }
            SERIES(P, ALL, INPUT, K, FIGURE, X, Y);
        }
    }
    std::string LINES;
    for (const REFERENCE& R : REFERENCES) {
        const double END = FROM * R.CURVE(LARGEST) / R.CURVE(SMALLEST);
        const BOX ENDS{X.AT(SMALLEST), Y.AT(FROM), X.AT(LARGEST), Y.AT(END)};
        if (REFERENCELABEL(P, R.LABEL, ENDS, PANEL)) {
            LINES += LINE(ENDS.LEFT, ENDS.TOP, ENDS.RIGHT, ENDS.BOTTOM,
                          "stroke=\"#808080\" stroke-width=\"1\" stroke-dasharray=\"3 3\"");
        }
    }
    P.OUT.insert(UNDER, LINES);
}

// ---------------------------------------------------------------------------------------------
// The legend: each method drawn, in its colour, then each kind of input drawn, in its dashes and
// marker, side by side in rows from FIRSTROW down.

struct FLOW {
    double X = 70.0;
    double Y = 0.0;
};

// The room for a swatch SWATCH wide and a name, on this row or the next.
double ROOM(FLOW& AT, double SWATCH, std::string_view NAME) {
    const double WIDE = SWATCH + 8 + static_cast<double>(GLYPHS(NAME)) * GLYPHWIDTH * 12;
    if (AT.X + WIDE > WIDTH - 20 && AT.X > 70.0) {
        AT.X = 70.0;
        AT.Y += 20.0;
    }
    const double LEFT = AT.X;
    AT.X += WIDE + 30;
    return LEFT;
}

void LEGEND(PAGE& P, const RESULTS& ALL, double FIRSTROW, bool GROWTH) {
    FLOW AT{70.0, FIRSTROW};
    for (std::size_t K = 0; K < METHODCOUNT; ++K) {
        if (!DRAWNANYWHERE(ALL, ALL.INPUTS.size(), K)) {
            continue;
        }
        const double SWATCH = GROWTH ? 30.0 : 14.0;
        const double LEFT = ROOM(AT, SWATCH, METHODS[K].NAME);
        const std::string COLOUR(COLOURS[K]);
        P.OUT += GROWTH ? LINE(LEFT, AT.Y, LEFT + SWATCH, AT.Y,
                               "stroke=\"" + COLOUR + "\" stroke-width=\"2.4\"")
                        : RECT({LEFT, AT.Y - 6, LEFT + SWATCH, AT.Y + 6},
                               "fill=\"" + COLOUR + "\" stroke=\"#000000\" stroke-width=\"0.6\"");
        P.PUT({LEFT + SWATCH + 8, AT.Y + 4, ANCHOR::START, std::string(METHODS[K].NAME), 12,
               "legend"});
    }
    if (!GROWTH) {
        return;
    }
    for (std::size_t INPUT = 0; INPUT < ALL.INPUTS.size(); ++INPUT) {
        if (!DRAWNANYWHERE(ALL, INPUT, METHODCOUNT)) {
            continue;
        }
        const std::size_t STYLE = STYLEOF(ALL.INPUTS[INPUT]);
        const double LEFT = ROOM(AT, 44.0, ALL.INPUTS[INPUT]->NAME);
        const std::string_view DASH = DASHES[STYLE];
        P.OUT += LINE(
            LEFT, AT.Y, LEFT + 44, AT.Y,
            "stroke=\"#606060\" stroke-width=\"1.6\"" +
                (DASH.empty() ? std::string() : " stroke-dasharray=\"" + std::string(DASH) + "\""));
        P.OUT += MARKER(STYLE, "#ffffff", LEFT + 22, AT.Y);
        P.PUT({LEFT + 52, AT.Y + 4, ANCHOR::START, std::string(ALL.INPUTS[INPUT]->NAME), 12,
               "legend"});
    }
}

// ---------------------------------------------------------------------------------------------
// One size: bars.

// A mean as a bar's figure: whole, or with the decimals it needs, up to three.
std::string MEANTEXT(const RESULTS& ALL, std::size_t INPUT, std::size_t K, std::size_t FIGURE) {
    const TALLY& T = ALL.AT(0, INPUT, K, FIGURE);
    const unsigned long long COUNT = ALL.ARRAYS(0, INPUT);
    const unsigned long long THOUSANDTHS = (T.SUM * 1000 + COUNT / 2) / COUNT;
    std::string TEXT = std::to_string(THOUSANDTHS / 1000);
    std::string PART = std::to_string(1000 + THOUSANDTHS % 1000).substr(1);
    while (!PART.empty() && PART.back() == '0') {
        PART.pop_back();
    }
    return PART.empty() ? TEXT : TEXT + "." + PART;
}

// One method's bar of the mean on one input, with a whisker from its least to its most figure.
void BAR(PAGE& P, const RESULTS& ALL, std::size_t INPUT, std::size_t K, std::size_t FIGURE,
         const SCALE& Y, double AT, double WIDE) {
    const double BOTTOMOF = Y.FROM;
    const TALLY& T = ALL.AT(0, INPUT, K, FIGURE);
    if (T.SUM == 0) {
        P.PUT({AT, BOTTOMOF - 4, ANCHOR::MIDDLE, "0", 10, "value"});
        return;
    }
    const double MEAN = ALL.MEANOF(0, INPUT, K, FIGURE);
    const double HEIGHTOF = BOTTOMOF - Y.AT(MEAN);
    P.OUT +=
        RECT({AT - WIDE / 2, Y.AT(MEAN), AT + WIDE / 2, BOTTOMOF},
             "fill=\"" + std::string(COLOURS[K]) + "\" stroke=\"#000000\" stroke-width=\"0.6\"");
    if (HEIGHTOF < 4.0) {  // too low to be seen: the figure written above it
        P.PUT({AT, Y.AT(MEAN) - 3, ANCHOR::MIDDLE, MEANTEXT(ALL, INPUT, K, FIGURE), 10, "value"});
    }
    if (T.LEAST != T.MOST) {
        const double LOW = T.LEAST > 0 ? Y.AT(static_cast<double>(T.LEAST)) : BOTTOMOF;
        const double HIGH = Y.AT(static_cast<double>(T.MOST));
        const std::string WHISKER = "stroke=\"#000000\" stroke-width=\"1.2\"";
        P.OUT += LINE(AT, LOW, AT, HIGH, "stroke=\"#ffffff\" stroke-width=\"3\"");  // seen on black
        P.OUT += LINE(AT, LOW, AT, HIGH, WHISKER);
        P.OUT += LINE(AT - 4, LOW, AT + 4, LOW, WHISKER);
        P.OUT += LINE(AT - 4, HIGH, AT + 4, HIGH, WHISKER);
    }
}

// One panel of bars at the one size: for each input the three methods' means side by side on a
// logarithmic scale whose foot lies below the least figure, so that every bar above 0 shows.
void BARPANEL(PAGE& P, const RESULTS& ALL, std::size_t FIGURE, double TOPOF, double BOTTOMOF) {
    constexpr double LEFT = 70.0;
    constexpr double RIGHT = 880.0;
    double LEAST = 0.0;
    double HIGHEST = 0.0;
    SPAN(ALL, FIGURE, LEAST, HIGHEST);
    SCALE Y{0.0, 1.0, BOTTOMOF, TOPOF};
    const std::vector<TICK> TICKS = TICKSFOR(LEAST / 1.5, HIGHEST, Y);
    FRAME(P, {LEFT, TOPOF, RIGHT, BOTTOMOF}, FIGURE == 0 ? "moves M" : "comparisons C");
    YTICKS(P, TICKS, Y, LEFT, RIGHT);
    const double GROUP = (RIGHT - LEFT) / static_cast<double>(ALL.INPUTS.size());
    const double WIDE = std::min(40.0, GROUP * 0.24);
    for (std::size_t INPUT = 0; INPUT < ALL.INPUTS.size(); ++INPUT) {
        const double MIDDLE = LEFT + GROUP * (static_cast<double>(INPUT) + 0.5);
        P.PUT({MIDDLE, BOTTOMOF + 15, ANCHOR::MIDDLE, std::string(ALL.INPUTS[INPUT]->NAME), 11,
               "tick x"});
        for (std::size_t K = 0; K < METHODCOUNT; ++K) {
            if (!ALL.chosen[K]) {  // a method left out by --methods
                continue;
            }
            BAR(P, ALL, INPUT, K, FIGURE, Y, MIDDLE + (static_cast<double>(K) - 1.0) * WIDE * 1.15,
                WIDE);
        }
    }
}

// ---------------------------------------------------------------------------------------------

// "shell, heap and hoare": the names of the methods drawn.
std::string WHOM(const RESULTS& ALL) {
    std::vector<std::string_view> NAMES;
    for (std::size_t K = 0; K < METHODCOUNT; ++K) {
        if (DRAWNANYWHERE(ALL, ALL.INPUTS.size(), K)) {
            NAMES.push_back(METHODS[K].NAME);
        }
    }
    if (NAMES.size() == METHODCOUNT) {
        return "each method";
    }
    std::string OUT;
    for (std::size_t K = 0; K < NAMES.size(); ++K) {
        OUT += K == 0 ? "" : K + 1 == NAMES.size() ? " and " : ", ";
        OUT += NAMES[K];
    }
    return OUT.empty() ? "no method" : OUT;
}

// The title: what is drawn, and of how many arrays when a drawn kind is among it.
std::string CAPTION(const RESULTS& ALL) {
    const bool MOVES = DRAWN(ALL, 0, ALL.INPUTS.size(), METHODCOUNT);
    const bool COMPARISONS = DRAWN(ALL, 1, ALL.INPUTS.size(), METHODCOUNT);
    std::string TEXT = MOVES == COMPARISONS ? "M and C" : MOVES ? "M" : "C";
    TEXT += " of " + WHOM(ALL);
    TEXT += ALL.SIZES.size() > 1 ? " against the array size n"
                                 : " at n = " + std::to_string(ALL.SIZES.front());
    for (std::size_t INPUT = 0; INPUT < ALL.INPUTS.size(); ++INPUT) {
        if (ALL.INPUTS[INPUT]->DRAWN && DRAWNANYWHERE(ALL, INPUT, METHODCOUNT)) {
            TEXT += "; " + std::to_string(ALL.R) +
                    (ALL.R == 1 ? " array of each drawn kind, seed "
                                : " arrays of each drawn kind, seed ") +
                    std::to_string(ALL.S);
            break;
        }
    }
    return TEXT;
}

}  // namespace

std::string SVGPLOT(const RESULTS& FROM) {
    const std::string WIDE = std::to_string(static_cast<int>(WIDTH));
    const std::string HIGH = std::to_string(static_cast<int>(HEIGHT));
    PAGE P;
    P.OUT =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        WIDE + "\" height=\"" + HIGH + "\" viewBox=\"0 0 " + WIDE + " " + HIGH +
        "\" font-family=\"sans-serif\">\n";
    const std::string TITLE = CAPTION(FROM);
    P.OUT += "<title>" + TITLE + "</title>\n";
    P.OUT +=
        "<rect x=\"0\" y=\"0\" width=\"" + WIDE + "\" height=\"" + HIGH + "\" fill=\"#ffffff\"/>\n";
    // The title as large as fits the width, 15 at most.
    const double FITS = (WIDTH - 20) / (static_cast<double>(GLYPHS(TITLE)) * GLYPHWIDTH);
    P.PUT(
        {WIDTH / 2, 28, ANCHOR::MIDDLE, TITLE, std::clamp(static_cast<int>(FITS), 6, 15), "title"});
    if (FROM.SIZES.size() > 1) {
        GROWTHPANEL(P, FROM, 0, 80.0, 430.0);
        GROWTHPANEL(P, FROM, 1, 530.0, 880.0);
        LEGEND(P, FROM, 478.0, true);
    } else {
        BARPANEL(P, FROM, 0, 62.0, 255.0);
        BARPANEL(P, FROM, 1, 302.0, 495.0);
        LEGEND(P, FROM, 535.0, false);
    }
    P.OUT += "</svg>\n";
    return P.OUT;
}

}  // namespace sortlab
