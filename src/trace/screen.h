// The player's screen: sortlab's report at the event shown, laid out for the terminal's size and
// redrawn only where it changes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "trace/layout.h"
#include "trace/player.h"

namespace sortlab::trace {

// The bottom row of the screen, erased, the cursor shown: on a terminal of fewer rows, the row
// asked for is its last.
inline constexpr const char* leave_screen = "\x1b[m\x1b[25;1H\x1b[K\x1b[?25h\n";

// What the screen shows now: its layout, the first line of the listing shown, each field's value
// and look, and each line of text.
struct Screen {
    std::string title;
    int width = 4;           // of a field of the listing
    bool own_screen = true;  // the platform's standard output, whose size can be asked
    ScreenLayout layout;
    Bands bands;                        // the lines of the listing shown
    bool fresh = true;                  // nothing drawn yet, or a new size: draw it all
    std::vector<SMALLINT> shown_value;  // at each position, what its field shows
    std::vector<int> shown_look;
    std::vector<std::string> shown_line;
};

// A screen for START under TITLE, its fields as wide as the widest value needs.
Screen screen_for(const StartArray& start, std::string title, bool own_screen);

// Draws what differs from the screen as it stands, and hands it over in one write.
void draw(const Player& player, Screen& screen);

}  // namespace sortlab::trace
