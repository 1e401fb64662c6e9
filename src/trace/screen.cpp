// The player's screen: the title, the listing, the counter line, the event in words, the keys and
// the prompt (the step typed after g, the speed of autoplay, the end; in practice the question,
// the answer typed and what it came to), or in place of them all the keys' help. At 80 x 25 and
// larger each has its row and the listing ten values a line; on a smaller terminal the lines give
// way in the order that lay_out (trace/layout.h) states.
#include "trace/screen.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "console/console.h"
#include "console/platform.h"

namespace sortlab::trace {
namespace {

// The keys, the longest that fits the width; each names every key, q last.
constexpr std::string_view keys_texts[] = {
    "space on, b back, m move, p pass, e end, g go, a play, +/- pace, ? keys, q quit",
    "space on, b back, m move, p pass, e end, g go, a, + -, ? keys, q quit",
    "space on, b back, m, p, e, g N, a, + -, ? keys, q quit",
    "space b m p e g a + - ? keys, q quit",
};
// The keys while a question is put.
constexpr std::string_view answer_keys_texts[] = {
    "type the answer, Enter checks it, Esc leaves it, ? keys, q quit",
    "Enter checks, Esc leaves, ? keys, q quit",
    "Enter checks, Esc leaves, q quit",
};
constexpr std::string_view too_small = "Make the window at least 40 x 12";
static_assert(too_small.size() < least_columns);

// The keys' help, a key a line, those that matter least last, where a short window cuts them off.
struct HelpLine {
    std::string_view keys;
    std::string_view does;
};
constexpr std::string_view help_title = "The player's keys; any key goes back";
constexpr HelpLine help_lines[] = {
    {"space Enter", "one step on (or Right)"},
    {"b", "one step back (or Left)"},
    {"m", "on to the next write"},
    {"p", "on to the next pass"},
    {"e", "to the end"},
    {"g N Enter", "to step N"},
    {"a", "play on, or stop"},
    {"+ -", "play faster, slower"},
    {"?", "these keys"},
    {"q", "quit"},
    {"Esc", "stop; leave a step number"},
    {"Ctrl-L", "draw the screen anew"},
};
constexpr HelpLine practice_help_lines[] = {
    {"0-9 = , -", "type the answer"},    {"Enter", "check the answer"},
    {"Esc", "leave it, see the answer"}, {"space Enter", "one step on (or Right)"},
    {"b", "one step back (or Left)"},    {"m p e g N", "on to a write, pass, end, N"},
    {"a + -", "play, faster, slower"},   {"?", "these keys"},
    {"q", "quit, the score shown"},      {"Ctrl-L", "draw the screen anew"},
};
static_assert(2 + 11 + 1 + 25 < least_columns);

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

const Question* question_put(const Player& player) {
    return player.practice != nullptr && player.practice->open ? &*player.practice->open : nullptr;
}

std::string status_line(const Player& player) {
    if (const Question* question = question_put(player)) {
        return "Question: " + question->prompt;
    }
    std::string line =
        "Step " + std::to_string(player.now.at.number) + " of " + std::to_string(player.total);
    if (player.now.at.number == 0) {
        return line + ": the start, nothing counted yet";
    }
    const Picture& now = player.now;
    return line + ": " +
           sentence_of(Scene{now.at, now.values.data(), player.length(), &now.parts}) +
           counted(*now.at.kind);
}

std::string prompt_line(const Player& player, const Screen& screen) {
    if (player.typing) {
        return "Go to step: " + player.typed;
    }
    if (const Question* question = question_put(player)) {
        // An answer that could not be read says so until the next key.
        const bool unread = !player.practice->said.empty();
        return (unread ? "Not an answer; type " : "Answer, ") +
               std::string(ask_rows[static_cast<std::size_t>(question->kind)].form) + ": " +
               player.practice->typed;
    }
    if (player.autoplay) {
        const std::string line =
            "Playing, a step every " + std::to_string(delays[player.speed]) + " ms";
        const std::string keys_long = " (+ faster, - slower, a stops)";
        return line +
               (line.size() + keys_long.size() <= screen.layout.widest ? keys_long : " (+ - a)");
    }
    if (player.practice != nullptr && !player.practice->said.empty()) {
        return player.practice->said;
    }
    if (player.now.at.number != player.total) {
        return "";
    }
    std::string end = "The end: the array is sorted";
    if (player.practice != nullptr) {
        end += "; ";
        end += score_line(player.practice->score, player.practice->quiz.kinds);
    } else if (screen.layout.prompt_row == screen.layout.keys_row) {
        end += " (b back, ? keys, q quit)";  // the keys give way to it
    }
    return end;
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

void draw_field(const Player& player, const Screen& screen, int at, int row, int look) {
    const int column = 1 + (at - 1) % screen.layout.per_line * screen.width;
    const std::string digits = std::to_string(player.now.values[static_cast<std::size_t>(at)]);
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
void lay_out_anew(Screen& screen, int length) {
    const int rows_now = screen.own_screen ? PLATFORMROWS(1) : 0;
    const int columns_now = screen.own_screen ? PLATFORMCOLUMNS(1) : 0;
    screen.layout = lay_out(rows_now, columns_now, screen.width, length);
    screen.bands = Bands{};
    screen.shown_line.assign(
        static_cast<std::size_t>(std::max(screen.layout.prompt_row, screen.layout.rows)) + 1,
        std::string());
    screen.shown_value.assign(static_cast<std::size_t>(length) + 1, 0);
    screen.shown_look.assign(static_cast<std::size_t>(length) + 1, -1);
}

// The positions A[FIRST]..A[UP_TO] of the lines LINES lines from TOP, within the array.
std::string range_text(const ScreenLayout& layout, int top, int lines, int length) {
    const int first = top * layout.per_line + 1;
    const int up_to = std::min(length, (top + lines) * layout.per_line);
    std::string text = "A[";  // piece by piece: g++ 12 for MinGW warns wrongly of "A[" + a string
    text += std::to_string(first);
    text += "]..A[";
    text += std::to_string(up_to);
    text += ']';
    return text;
}

// The listing's fields that differ from the screen, within the lines shown; after a scroll, its
// rows blanked and every field drawn, with the row between two bands marking the lines between.
void draw_listing(const Player& player, Screen& screen) {
    const ScreenLayout& layout = screen.layout;
    Positions positions;
    if (player.now.at.number > 0) {
        positions = positions_of(player.now.at);
    }
    const Bands bands = bands_shown(layout, screen.bands, positions.i, positions.j);
    const bool scrolled = !(bands == screen.bands);
    screen.bands = bands;
    if (scrolled && !screen.fresh) {
        for (int row = layout.list_row; row < layout.list_row + layout.list_rows; ++row) {
            move_to(row, 1);
            WRITETEXT("\x1b[K");
        }
    }
    if (bands.split() && (scrolled || screen.fresh)) {
        move_to(layout.list_row + bands.rows, 1);
        WRITETEXT(std::string(static_cast<std::size_t>(screen.width) - 3, ' ') + "...");
    }
    const int length = player.length();
    for (const auto& [top, lines] :
         {std::pair{bands.top, bands.rows}, std::pair{bands.second_top, bands.second_rows}}) {
        const int first = top * layout.per_line + 1;
        const int up_to = std::min(length, (top + lines) * layout.per_line);
        for (int at = first; at <= up_to; ++at) {
            const auto k = static_cast<std::size_t>(at);
            const int look = look_of(player, at);
            if (screen.fresh || scrolled || screen.shown_value[k] != player.now.values[k] ||
                screen.shown_look[k] != look) {
                const int row = layout.list_row + bands.row_of((at - 1) / layout.per_line);
                draw_field(player, screen, at, row, look);
                screen.shown_value[k] = player.now.values[k];
                screen.shown_look[k] = look;
            }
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
        const Bands& bands = screen.bands;
        line += "  ";
        line += range_text(layout, bands.top, bands.rows, player.length());
        if (bands.split()) {
            line += ' ';
            line += range_text(layout, bands.second_top, bands.second_rows, player.length());
        }
    }
    return line;
}

// The longest of TEXTS that fits the width, or the shortest.
template <std::size_t count>
std::string_view fitting(const std::string_view (&texts)[count], const Screen& screen) {
    const auto* const fits = std::find_if(
        std::begin(texts), std::end(texts),
        [&screen](std::string_view text) { return text.size() <= screen.layout.widest; });
    return fits != std::end(texts) ? *fits : texts[count - 1];
}

// The keys' help in place of the player: a key a line, as many as the rows hold.
void draw_help(const Player& player, Screen& screen) {
    draw_line(screen, 1, std::string(help_title));
    const bool practice = player.practice != nullptr;
    const HelpLine* lines = practice ? practice_help_lines : help_lines;
    const std::size_t count = practice ? std::size(practice_help_lines) : std::size(help_lines);
    for (int row = 2; row <= screen.layout.rows; ++row) {
        const auto k = static_cast<std::size_t>(row - 2);
        std::string text;
        if (k < count) {
            text = "  ";
            text += lines[k].keys;
            text += std::string(14 - text.size(), ' ') + std::string(lines[k].does);
        }
        draw_line(screen, row, text);
    }
}

// The status, keys and prompt rows: in practice, while a question is put, the question on the
// status row and, where it is longer than the width, its rest on the keys' row.
void draw_words(const Player& player, Screen& screen) {
    const ScreenLayout& layout = screen.layout;
    std::string status = status_line(player);
    std::string keys = std::string(fitting(keys_texts, screen));
    const std::string prompt = prompt_line(player, screen);
    if (question_put(player) != nullptr) {
        keys = std::string(fitting(answer_keys_texts, screen));
        const std::size_t cut = status.rfind(' ', layout.widest);
        if (status.size() > layout.widest && layout.prompt_row != layout.keys_row &&
            cut != std::string::npos) {
            keys = "  " + status.substr(cut + 1);
            status.resize(cut);
        }
    }
    draw_line(screen, layout.status_row, status);
    if (layout.prompt_row != layout.keys_row) {
        draw_line(screen, layout.keys_row, keys);
        draw_line(screen, layout.prompt_row, prompt);
    } else {
        draw_line(screen, layout.keys_row, prompt.empty() ? keys : prompt);
    }
}

}  // namespace

Screen screen_for(const StartArray& start, std::string title, bool own_screen) {
    Screen screen;
    screen.title = std::move(title);
    screen.own_screen = own_screen;
    for (std::size_t at = 1; at < start.size(); ++at) {
        screen.width =
            std::max(screen.width, static_cast<int>(std::to_string(start[at]).size()) + 1);
    }
    return screen;
}

void draw(const Player& player, Screen& screen) {
    if (screen.fresh) {
        lay_out_anew(screen, player.length());
        WRITETEXT("\x1b[?25l");  // no cursor on the listing
        CLRSCR();
    }
    const ScreenLayout& layout = screen.layout;
    if (!layout.fits) {
        draw_line(screen, 1, std::string(too_small));
    } else if (player.help) {
        draw_help(player, screen);
    } else {
        draw_line(screen, layout.title_row, screen.title);
        draw_listing(player, screen);
        draw_line(screen, layout.counter_row, counter_line(player, screen));
        draw_words(player, screen);
    }
    screen.fresh = false;
    FLUSH();
}

}  // namespace sortlab::trace
