// The page of the plot: its size, its texts and the room they take, so that no label is written
// over another or over a line, and the SVG elements written with the program's own numbers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sortlab::plot {

inline constexpr double page_width = 900.0;
inline constexpr double page_height = 560.0;  // taller by a row of panels for each of K and W

// A coordinate with one decimal, rounded by the program's own rule.
std::string num(double value);

// Texts and the room they take. A text's width is estimated from its font size, as wide as the
// wider glyphs of a sans-serif font, so that two texts whose boxes do not meet never touch when
// drawn; a label that would meet another is moved to its next place, or left out.
inline constexpr double glyph_width = 0.62;  // of the font size, a glyph on average, a little over

struct Box {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

bool meet(const Box& a, const Box& b);

// The glyphs of a text: a character reference or a UTF-8 sequence is one glyph.
std::size_t glyphs(std::string_view text);

enum class Anchor { start, middle, end };

struct Label {
    double x = 0.0;
    double y = 0.0;  // the baseline
    Anchor at = Anchor::start;
    std::string text;
    int size = 12;
    std::string_view css_class;
};

// The document as it is written, with the room its labels and markers already take.
struct Page {
    std::string out;
    std::vector<Box> taken;
    double height = page_height;

    bool is_free(const Box& b) const;
    // Writes the label where it meets nothing written before, inside WITHIN (the page when none
    // is given); false if it would.
    bool put(const Label& l, const Box& within);
    bool put(const Label& l) { return put(l, {0.0, 0.0, page_width, height}); }
};

std::string line(double x1, double y1, double x2, double y2, std::string_view style);
std::string rect(const Box& b, std::string_view style);

}  // namespace sortlab::plot
