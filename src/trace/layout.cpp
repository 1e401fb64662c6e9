// The player's layout: the rows and columns of a terminal shared out among its lines.
#include "trace/layout.h"

#include <algorithm>

namespace sortlab::trace {
namespace {

constexpr int full_rows = 25;  // the layout of 80 x 25, where everything fits at ten a line
constexpr int full_columns = 80;
constexpr int preferred_per_line = 10;

int lines_of(int values, int per_line) {
    return (values + per_line - 1) / per_line;
}

// Every line on a row of its own, or the prompt on the keys' row (SHARED): whether the listing
// fits whole with at most MOST values a line, and the layout then.
bool whole(ScreenLayout& layout, int values, int most, bool shared) {
    const int fixed = shared ? 4 : 5;  // the title, the counter, the status, the keys, the prompt
    const int free_rows = layout.rows - fixed;
    const int per_line = std::max(std::min(preferred_per_line, most), lines_of(values, free_rows));
    if (per_line > most) {
        return false;
    }
    layout.per_line = per_line;
    layout.list_lines = lines_of(values, per_line);
    layout.list_rows = layout.list_lines;
    return true;
}

// TOP moved as little as brings the lines LOW..HIGH into a band of ROWS lines within LINES.
int moved_into(int top, int low, int high, int rows, int lines) {
    top = std::min(top, low);
    top = std::max(top, high - rows + 1);
    return std::clamp(top, 0, std::max(0, lines - rows));
}

// TOP moved as little as brings the line LINE into a band of ROWS lines within LINES.
int moved_to(int top, int line, int rows, int lines) {
    return moved_into(top, line, line, rows, lines);
}

}  // namespace

ScreenLayout lay_out(int rows, int columns, int field_width, int values) {
    ScreenLayout layout;
    layout.rows = rows > 0 ? rows : full_rows;
    layout.columns = columns > 0 ? columns : full_columns;
    layout.widest = static_cast<std::size_t>(std::min(layout.columns, full_columns) - 1);
    if (layout.rows < least_rows || layout.columns < least_columns) {
        layout.fits = false;
        return layout;
    }
    const int most = std::max(1, (layout.columns - 1) / std::max(1, field_width));
    const int ten = std::min(preferred_per_line, most);
    // Ten a line with a row for the prompt, then ten a line with the prompt on the keys' row,
    // then as many a line as it takes; past that only a part of the listing is shown.
    bool shared = !whole(layout, values, ten, false);
    if (shared && !whole(layout, values, ten, true) && !whole(layout, values, most, true)) {
        layout.per_line = most;
        layout.list_lines = lines_of(values, most);
        layout.list_rows = layout.rows - 4;
    }
    layout.list_row = layout.title_row + 1;
    layout.counter_row = layout.list_row + layout.list_rows;
    layout.status_row = layout.counter_row + 1;
    layout.keys_row = layout.status_row + 1;
    layout.prompt_row = shared ? layout.keys_row : layout.keys_row + 1;
    return layout;
}

int Bands::row_of(int line) const {
    if (line >= top && line < top + rows) {
        return line - top;
    }
    if (line >= second_top && line < second_top + second_rows) {
        return rows + 1 + line - second_top;
    }
    return -1;
}

Bands bands_shown(const ScreenLayout& layout, const Bands& before, int first, int second) {
    const int shown = layout.list_rows;
    const int lines = layout.list_lines;
    if (!layout.windowed()) {
        return Bands{0, lines, 0, 0};
    }
    if (first <= 0) {
        return before.rows > 0 ? before : Bands{0, shown, 0, 0};
    }
    const int line = (first - 1) / layout.per_line;
    const int other = second > 0 ? (second - 1) / layout.per_line : line;
    const int low = std::min(line, other);
    const int high = std::max(line, other);
    if (high - low < shown) {
        return Bands{moved_into(before.top, low, high, shown, lines), shown, 0, 0};
    }
    // Two bands and the row between them: the upper one around the lower position's line, the
    // lower one around the higher position's. The lines lie at least SHOWN apart, so the bands
    // never meet, however little each moves.
    const int upper = (shown - 1) / 2;
    const int lower = shown - 1 - upper;
    Bands bands;
    bands.rows = upper;
    bands.second_rows = lower;
    bands.top = moved_to(before.split() ? before.top : low, low, upper, lines);
    bands.second_top = moved_to(before.split() ? before.second_top : high, high, lower, lines);
    return bands;
}

}  // namespace sortlab::trace
