// The page of the plot: its texts placed where they meet nothing, and its elements written.
#include "plot/page.h"

#include <algorithm>
#include <cmath>

namespace sortlab::plot {
namespace {

// With the descent this adds up to 1, so a label's box is as high as its font size.
constexpr double ascent = 0.78;   // of the font size, above the baseline
constexpr double descent = 0.22;  // below it

}  // namespace

std::string num(double value) {
    // Rounding to whole tenths first lets the rest work on integers: -1.25 becomes -13 and is
    // written -1.3, while -0.04 becomes 0 and is written 0.0, without a minus.
    const long long tenths = std::llround(value * 10.0);
    const long long whole = tenths < 0 ? -tenths : tenths;
    std::string digits = tenths < 0 ? "-" : "";
    digits += std::to_string(whole / 10);
    digits += '.';
    digits += std::to_string(whole % 10);
    return digits;
}

bool meet(const Box& a, const Box& b) {
    // The comparisons are strict, so boxes that only share an edge do not meet.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::size_t glyphs(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Jumps to the closing semicolon, which is then counted as the reference's one glyph:
        // "&#215;10" gives 3.
        if (text[at] == '&') {
            at = std::min(text.find(';', at), text.size());
        }
        // UTF-8 continuation bytes have 10 as their top bits and are not counted, only the byte
        // that starts a sequence.
        count += (static_cast<unsigned char>(text[at]) & 0xc0U) != 0x80U ? 1U : 0U;
    }
    return count;
}

namespace {

Box box_of(const Label& l) {
    const double wide = static_cast<double>(glyphs(l.text)) * glyph_width * l.size;
    // The anchor says which part of the text x marks. Five glyphs at size 12 are 37.2 wide, so a
    // middle anchor reaches 18.6 to either side.
    const double left = l.at == Anchor::start    ? l.x
                        : l.at == Anchor::middle ? l.x - wide / 2
                                                 : l.x - wide;
    return {left, l.y - ascent * l.size, left + wide, l.y + descent * l.size};
}

}  // namespace

bool Page::is_free(const Box& b) const {
    return b.left >= 0.0 && b.top >= 0.0 && b.right <= page_width && b.bottom <= height &&
           std::none_of(taken.begin(), taken.end(), [&b](const Box& t) { return meet(b, t); });
}

bool Page::put(const Label& l, const Box& within) {
    const Box b = box_of(l);
    // Everything is tested before anything is changed: a refused label leaves both the document
    // and the taken room as they were, and the caller may try another place.
    if (!is_free(b) || b.left < within.left || b.right > within.right || b.top < within.top ||
        b.bottom > within.bottom) {
        return false;
    }
    taken.push_back(b);
    // In the order of Anchor, whose value is the index.
    constexpr std::string_view anchors[] = {"start", "middle", "end"};
    out += "<text x=\"" + num(l.x) + "\" y=\"" + num(l.y) + "\" text-anchor=\"" +
           std::string(anchors[static_cast<std::size_t>(l.at)]) + "\" font-size=\"" +
           std::to_string(l.size) + "\"";
    if (!l.css_class.empty()) {
        out += " class=\"" + std::string(l.css_class) + "\"";
    }
    // The text goes in as it stands, so markup characters must already be character references.
    out += ">" + l.text + "</text>\n";
    return true;
}

std::string line(double x1, double y1, double x2, double y2, std::string_view style) {
    return "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" +
           num(y2) + "\" " + std::string(style) + "/>\n";
}

std::string rect(const Box& b, std::string_view style) {
    return "<rect x=\"" + num(b.left) + "\" y=\"" + num(b.top) + "\" width=\"" +
           num(b.right - b.left) + "\" height=\"" + num(b.bottom - b.top) + "\" " +
           std::string(style) + "/>\n";
}

}  // namespace sortlab::plot
