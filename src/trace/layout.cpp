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
    bool shared = false;
    if (!whole(layout, values, most, false)) {
        shared = true;
        if (!whole(layout, values, most, true)) {
            layout.per_line = most;
            layout.list_lines = lines_of(values, most);
            layout.list_rows = layout.rows - 4;
        }
    }
    layout.list_row = layout.title_row + 1;
    layout.counter_row = layout.list_row + layout.list_rows;
    layout.status_row = layout.counter_row + 1;
    layout.keys_row = layout.status_row + 1;
    layout.prompt_row = shared ? layout.keys_row : layout.keys_row + 1;
    return layout;
}

int first_line_shown(const ScreenLayout& layout, int before, int first, int second) {
    if (!layout.windowed()) {
        return 0;
    }
    const int shown = layout.list_rows;
    int top = before;
    if (first > 0) {
        const int line = (first - 1) / layout.per_line;
        const int other = second > 0 ? (second - 1) / layout.per_line : line;
        int low = std::min(line, other);
        int high = std::max(line, other);
        if (high - low >= shown) {
            low = high = line;  // both cannot be seen: the first position's line is
        }
        top = std::min(top, low);
        top = std::max(top, high - shown + 1);
    }
    return std::clamp(top, 0, layout.list_lines - shown);
}

}  // namespace sortlab::trace
