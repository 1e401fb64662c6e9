// A model of the ANSI terminal of 80 x 25 that the player takes a test's screen to be, read back
// from everything the player wrote: the cursor's moves, the erasures, reverse video and bold, and
// the text; whatever would fall beyond 79 columns or 25 rows is noted.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <string>

namespace testing_support {

struct Screen {
    struct Cell {
        char ch = ' ';
        bool reverse = false;
        bool bold = false;
    };
    Cell cells[25][80];
    bool outside = false;  // something was written beyond 80 x 25
    bool cursor_shown = true;

    explicit Screen(const std::string& out) {
        for (std::size_t k = 0; k < out.size(); ++k) {
            if (out[k] == '\x1b' && k + 1 < out.size() && out[k + 1] == '[') {
                std::size_t end = k + 2;
                while (end < out.size() &&
                       std::isalpha(static_cast<unsigned char>(out[end])) == 0) {
                    ++end;
                }
                escape(out.substr(k + 2, end - k - 2), end < out.size() ? out[end] : ' ');
                k = end;
            } else {
                put(out[k]);
            }
        }
    }

    int row = 0;
    int column = 0;
    bool reverse = false;
    bool bold = false;

    void escape(const std::string& args, char code) {
        if (code == 'H') {
            int r = 1;
            int c = 1;
            std::sscanf(args.c_str(), "%d;%d", &r, &c);
            row = r - 1;
            column = c - 1;
        } else if (code == 'J') {
            for (auto& line_cells : cells) {
                std::fill(std::begin(line_cells), std::end(line_cells), Cell{});
            }
        } else if (code == 'K' && row < 25) {
            std::fill(cells[row] + std::min(column, 80), cells[row] + 80, Cell{});
        } else if (code == 'm') {
            reverse = args == "7" || (!args.empty() && reverse);
            bold = args == "1" || (!args.empty() && bold);
        } else if (code == 'l' || code == 'h') {
            cursor_shown = code == 'h';
        }
    }

    void put(char ch) {
        if (ch == '\n') {
            ++row;
            column = 0;
            return;
        }
        if (row >= 25 || column >= 79) {
            outside = true;
        } else {
            cells[row][column] = Cell{ch, reverse, bold};
        }
        ++column;
    }

    std::string line(int row) const {  // row from 1
        std::string text;
        for (const Cell& c : cells[row - 1]) {
            text += c.ch;
        }
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    // The field of position AT (1..200) of the listing, four columns wide.
    const Cell& digit(int at) const { return cells[1 + (at - 1) / 10][(at - 1) % 10 * 4 + 3]; }
};

}  // namespace testing_support
