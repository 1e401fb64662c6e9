// Where each line of sortlab-trace's player goes on a terminal of a given size, and which lines of
// the listing are shown when not all of them fit.
#pragma once

#include <cstddef>

namespace sortlab::trace {

inline constexpr int least_rows = 12;     // the smallest terminal that the player lays out
inline constexpr int least_columns = 40;  // (a smaller one shows only a line asking for more)

// The rows are numbered from 1, as the terminal's cursor moves number them.
struct ScreenLayout {
    bool fits = true;  // false: the terminal is smaller than the least, and nothing is laid out
    int rows = 25;     // the terminal's size as laid out for
    int columns = 80;
    std::size_t widest = 79;  // the longest line of text, which never reaches the last column
    int title_row = 1;
    int list_row = 2;     // the listing's first row
    int list_rows = 20;   // the rows that the listing takes
    int per_line = 10;    // values on a line of the listing
    int list_lines = 20;  // lines of the whole listing; more than list_rows when only a part shows
    int counter_row = 22;
    int status_row = 23;
    int keys_row = 24;
    int prompt_row = 25;  // the same as keys_row when the two share one row

    bool windowed() const { return list_rows < list_lines; }
};

// The layout for a terminal of ROWS and COLUMNS (0 where unknown: 25 and 80) and a listing of
// VALUES fields, each FIELD_WIDTH columns wide. Lines give way in this order as the terminal
// shrinks: the prompt shares the row of the keys (the keys give way while there is a prompt);
// then the listing takes more values a line, as many as its width holds; then it shows only some
// of its lines, those of the event's positions. A terminal of 25 rows and 80 columns or more
// shows everything as at 80 x 25, and one of 24 rows still ten values a line.
ScreenLayout lay_out(int rows, int columns, int field_width, int values);

// The lines of the listing on the screen: one band of consecutive lines, or, where the event's
// two positions lie too far apart for one, two bands, the second below the first after a row of
// its own that marks the lines left out.
struct Bands {
    int top = 0;   // the first line of the first band, from 0
    int rows = 0;  // its lines
    int second_top = 0;
    int second_rows = 0;  // 0: one band

    bool split() const { return second_rows > 0; }
    // The screen's row, from 0 within the listing, of line LINE; -1 where it is not shown.
    int row_of(int line) const;
    friend bool operator==(const Bands&, const Bands&) = default;
};

// The bands to show after an event at the positions FIRST and SECOND (from 1, 0 for none) when
// BEFORE was shown: the whole listing when it fits; else one band, the same as before while it
// holds both positions' lines and otherwise moved as little as brings both into view; and where
// both cannot be seen in one, two bands of half the rows each, around the lower position's line
// and the higher one's, each moved as little as it can.
Bands bands_shown(const ScreenLayout& layout, const Bands& before, int first, int second);

}  // namespace sortlab::trace
