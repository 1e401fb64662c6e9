// The player's screen: the title, the listing, the counter line, the event in words, the keys and
// the prompt (the step typed after g, the speed of autoplay, the end). At 80 x 25 and larger each
// has its row and the listing ten values a line; on a smaller terminal the lines give way in the
// order that lay_out (trace/layout.h) states.
#include "trace/screen.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "console/console.h"
#include "console/platform.h"

namespace sortlab::trace {
namespace {

// The keys, the longest that fits the width.
constexpr std::string_view keys_texts[] = {
    "Enter/space/Right on, Left/b back, m move, p pass, e end, g N go, a auto, q",
    "space on, b back, m move, p pass, e end, g N go, a auto, q",
    "space on, b back, m, p, e, g N, a, q",
};
constexpr std::string_view too_small = "Make the window at least 40 x 12";
static_assert(too_small.size() < least_columns);

// What the event counts, after its words.
std::string counted(const EVENT& kind) {
    if (kind.COMPARED > 0) {
        return "; K + 1";
    }
    if (kind.MOVES > 0 && kind.COMPARISONS > 0) {
        return "; M + 1, C + 1";
    }
    return kind.MOVES > 0 ? "; M + 1" : kind.COMPARISONS > 0 ? "; C + 1" : "; not counted";
}

std::string status_line(const Player& player) {
    std::string line =
        "Step " + std::to_string(player.now.at.number) + " of " + std::to_string(player.total);
    if (player.now.at.number == 0) {
        return line + ": the start, nothing counted yet";
    }
    const Picture& now = player.now;
    return line + ": " + sentence_of(Scene{now.at, now.values, N, &now.parts}) +
           counted(*now.at.kind);
}

std::string prompt_line(const Player& player, const Screen& screen) {
    if (player.typing) {
        return "Go to step: " + player.typed;
    }
    if (player.autoplay) {
        const std::string line =
            "Playing, a step every " + std::to_string(delays[player.speed]) + " ms";
        const std::string keys_long = " (+ faster, - slower, a stops)";
        return line +
               (line.size() + keys_long.size() <= screen.layout.widest ? keys_long : " (+ - a)");
    }
    return player.now.at.number == player.total ? "The end: the array is sorted" : "";
}

// The look of a field: 1 reverse (a position of the event), 2 bold (written by it), or both.
int look_of(const Player& player, int at) {
    const Event& event = player.now.at;
    if (event.number == 0) {
        return 0;
    }
    const Positions positions = positions_of(event);
    const int writes = event.kind->WRITES;
    const bool written = (writes >= 1 && at == event.p) || (writes == 2 && at == event.q);
    return (at == positions.i || at == positions.j ? 1 : 0) + (written ? 2 : 0);
}

void move_to(int row, int column) {
    WRITETEXT("\x1b[");
    WRITEINT(row, 0);
    WRITETEXT(";");
    WRITEINT(column, 0);
    WRITETEXT("H");
}

void draw_field(const Player& player, const Screen& screen, int at, int look) {
    const int per = screen.layout.per_line;
    const int row = screen.layout.list_row + (at - 1) / per - screen.top;
    const int column = 1 + (at - 1) % per * screen.width;
    const std::string digits = std::to_string(player.now.values[at]);
    move_to(row, column);
    WRITETEXT(std::string(static_cast<std::size_t>(screen.width) - digits.size(), ' '));
    WRITETEXT((look & 1) != 0 ? "\x1b[7m" : "");
    WRITETEXT((look & 2) != 0 ? "\x1b[1m" : "");
    WRITETEXT(digits);
    WRITETEXT(look != 0 ? "\x1b[m" : "");
}

// A line of text on ROW, cut to the width: a line that wrapped would push the screen up.
void draw_line(Screen& screen, int row, std::string text) {
    if (text.size() > screen.layout.widest) {
        text.resize(screen.layout.widest);
    }
    std::string& on_screen = screen.shown_line[static_cast<std::size_t>(row)];
    if (!screen.fresh && on_screen == text) {
        return;
    }
    move_to(row, 1);
    WRITETEXT(text);
    WRITETEXT("\x1b[K");
    on_screen = text;
}

// A counter as the counter line shows it: right-aligned in 6, never cut.
std::string right_aligned(long long value) {
    const std::string digits = std::to_string(value);
    return std::string(6 - std::min<std::size_t>(6, digits.size()), ' ') + digits;
}

// The layout for the terminal's size as it is now, and everything to be drawn anew. A screen that
// is not the platform's own (a test's) is taken as 80 x 25.
void lay_out_anew(Screen& screen) {
    const int rows_now = screen.own_screen ? PLATFORMROWS(1) : 0;
    const int columns_now = screen.own_screen ? PLATFORMCOLUMNS(1) : 0;
    screen.layout = lay_out(rows_now, columns_now, screen.width, N);
    screen.shown_line.assign(static_cast<std::size_t>(screen.layout.prompt_row) + 1, std::string());
}

// The listing's fields that differ from the screen, within the lines shown; after a scroll, its
// rows blanked and every field drawn.
void draw_listing(const Player& player, Screen& screen) {
    const ScreenLayout& layout = screen.layout;
    Positions positions;
    if (player.now.at.number > 0) {
        positions = positions_of(player.now.at);
    }
    const int top = first_line_shown(layout, screen.top, positions.i, positions.j);
    const bool scrolled = top != screen.top;
    screen.top = top;
    if (scrolled) {
        for (int row = layout.list_row; row < layout.list_row + layout.list_rows; ++row) {
            move_to(row, 1);
            WRITETEXT("\x1b[K");
        }
    }
    const int first = top * layout.per_line + 1;
    const int up_to = std::min(int{N}, (top + layout.list_rows) * layout.per_line);
    for (int at = first; at <= up_to; ++at) {
        const int look = look_of(player, at);
        if (screen.fresh || scrolled || screen.shown_value[at] != player.now.values[at] ||
            screen.shown_look[at] != look) {
            draw_field(player, screen, at, look);
            screen.shown_value[at] = player.now.values[at];
            screen.shown_look[at] = look;
        }
    }
}

std::string counter_line(const Player& player, const Screen& screen) {
    std::string line = "M = " + right_aligned(player.now.at.moves) +
                       " C = " + right_aligned(player.now.at.comparisons);
    if (player.full) {
        line += " K = " + right_aligned(player.now.at.compared) +
                " W = " + right_aligned(player.now.at.stores);
    }
    const ScreenLayout& layout = screen.layout;
    if (layout.windowed()) {  // which positions the listing shows
        const int first = screen.top * layout.per_line + 1;
        const int up_to = std::min(int{N}, (screen.top + layout.list_rows) * layout.per_line);
        line += "  A[" + std::to_string(first) + "]..A[" + std::to_string(up_to) + "]";
    }
    return line;
}

std::string_view keys_line(const Screen& screen) {
    const auto* const fits = std::find_if(
        std::begin(keys_texts), std::end(keys_texts),
        [&screen](std::string_view text) { return text.size() <= screen.layout.widest; });
    return fits != std::end(keys_texts) ? *fits : keys_texts[std::size(keys_texts) - 1];
}

}  // namespace

Screen screen_for(const StartArray& start, std::string title, bool own_screen) {
    Screen screen;
    screen.title = std::move(title);
    screen.own_screen = own_screen;
    for (int at = 1; at <= N; ++at) {
        screen.width = std::max(
            screen.width,
            static_cast<int>(std::to_string(start[static_cast<std::size_t>(at)]).size()) + 1);
    }
    return screen;
}

void draw(const Player& player, Screen& screen) {
    if (screen.fresh) {
        lay_out_anew(screen);
        WRITETEXT("\x1b[?25l");  // no cursor on the listing
        CLRSCR();
    }
    const ScreenLayout& layout = screen.layout;
    if (!layout.fits) {
        draw_line(screen, 1, std::string(too_small));
    } else {
        draw_line(screen, layout.title_row, screen.title);
        draw_listing(player, screen);
        draw_line(screen, layout.counter_row, counter_line(player, screen));
        draw_line(screen, layout.status_row, status_line(player));
        const std::string prompt = prompt_line(player, screen);
        if (layout.prompt_row != layout.keys_row) {
            draw_line(screen, layout.keys_row, std::string(keys_line(screen)));
            draw_line(screen, layout.prompt_row, prompt);
        } else {
            draw_line(screen, layout.keys_row,
                      prompt.empty() ? std::string(keys_line(screen)) : prompt);
        }
    }
    screen.fresh = false;
    FLUSH();
}

}  // namespace sortlab::trace
