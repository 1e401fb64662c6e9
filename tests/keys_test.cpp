// The player's key decoder and its layout, without a terminal: the bytes of the keys fed in turn
// with the pause told where it falls, and the layout of every size from the least up.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "trace/keys.h"
#include "trace/layout.h"

namespace {

using sortlab::trace::Key;
using sortlab::trace::KeyKind;

std::string name_of(const Key& key) {
    switch (key.kind) {
        case KeyKind::byte:
            if (key.byte >= 0x20 && key.byte < 0x7f) {
                return std::string(1, static_cast<char>(key.byte));
            } else {
                static const char hex[] = "0123456789abcdef";
                return std::string("<") + hex[key.byte >> 4] + hex[key.byte & 15] + ">";
            }
        case KeyKind::escape:
            return "<Esc>";
        case KeyKind::up:
            return "<Up>";
        case KeyKind::down:
            return "<Down>";
        case KeyKind::right:
            return "<Right>";
        case KeyKind::left:
            return "<Left>";
        case KeyKind::home:
            return "<Home>";
        case KeyKind::end:
            return "<End>";
    }
    return "?";
}

// The keys of PIECES fed in turn, the pause passing between two pieces and after the last.
std::string decoded(std::initializer_list<std::string_view> pieces) {
    sortlab::trace::KeyDecoder decoder;
    std::string keys;
    for (const std::string_view piece : pieces) {
        for (const char byte : piece) {
            for (const Key& key : decoder.feed(static_cast<unsigned char>(byte))) {
                keys += name_of(key);
            }
        }
        for (const Key& key : decoder.timed_out()) {
            keys += name_of(key);
        }
    }
    return keys;
}

TEST(KeyDecoder, BytesArrowsAndOtherNamedKeys) {
    struct Case {
        std::initializer_list<std::string_view> pieces;
        std::string keys;
    };
    const Case cases[] = {
        {{" \rbq"}, " <0d>bq"},
        {{"\x1b[C\x1b[D\x1b[A\x1b[B"}, "<Right><Left><Up><Down>"},
        {{"\x1bOC\x1bOD"}, "<Right><Left>"},  // the arrows in the application mode
        {{"\x1b[1C\x1b[0D"}, "<Right><Left>"},
        {{"\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[7~\x1b[8~\x1bOH\x1bOF"},
         "<Home><End><Home><End><Home><End><Home><End>"},
        {{"\xc3\xa9\x7f"}, "<c3><a9><7f>"},  // the bytes of other keys, each its own
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decoded(c.pieces), c.keys) << c.keys;
    }
}

TEST(KeyDecoder, ALoneEscIsAKeyAfterThePauseAndNeverTakesTheKeyAfterIt) {
    struct Case {
        std::initializer_list<std::string_view> pieces;
        std::string keys;
    };
    const Case cases[] = {
        {{"\x1b"}, "<Esc>"},                 // the pause: Esc alone
        {{"\x1b", "q"}, "<Esc>q"},           // and the next key is its own
        {{"\x1bq"}, "<Esc>q"},               // Esc and a key that begins no sequence, at once
        {{"\x1b\x1b[C"}, "<Esc><Right>"},    // Esc, then an arrow at once
        {{"\x1b", "[C"}, "<Esc>[C"},         // the pause came first: plain bytes after it
        {{"\x1b\x1b", " "}, "<Esc><Esc> "},  // two Escs
        {{"\x1b\r"}, "<Esc><0d>"},           // Esc, then Enter
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decoded(c.pieces), c.keys) << c.keys;
    }
    sortlab::trace::KeyDecoder decoder;
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(decoder.feed(0x1b).count, 0u);
    EXPECT_TRUE(decoder.pending());  // the time to wait for the rest
    EXPECT_EQ(decoder.feed('[').count, 0u);
    EXPECT_TRUE(decoder.pending());
    EXPECT_EQ(decoder.feed('C').count, 1u);
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(decoder.timed_out().count, 0u);  // a pause with nothing begun gives nothing
}

TEST(KeyDecoder, UnknownSequencesAreSkippedWholeAndBrokenOnesGiveTheByteThatBrokeThem) {
    struct Case {
        std::initializer_list<std::string_view> pieces;
        std::string keys;
    };
    const Case cases[] = {
        {{"\x1b[1;5Cq"}, "q"},           // Ctrl-Right: no key of the player's
        {{"\x1b[200~x\x1b[201~"}, "x"},  // a bracketed paste's marks
        {{"\x1b[?25hq"}, "q"},           // a private one
        {{"\x1b[15~\x1bOPq"}, "q"},      // function keys
        {{"\x1b[ @b"}, "b"},             // with an intermediate byte
        {{"\x1b[123Cb"}, "b"},           // a count that names no arrow
        {{"\x1b[", "Cb"}, "Cb"},         // cut short by the pause: the rest is plain keys
        {{"\x1b[1\rb"}, "<0d>b"},        // broken off by Enter, which is a key
        {{"\x1b[1\x1b[C"}, "<Right>"},   // by another sequence
        {{"\x1bO\x1b", "q"}, "<Esc>q"},  // an SS3 broken off by an Esc
        {{"\x1bO"}, ""},                 // unfinished at the pause
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decoded(c.pieces), c.keys) << c.keys;
    }
}

// Every size from the least to beyond 80 x 25: the lines in order within the rows, none of them
// reaching the last column, the listing whole or shown in part, and at 80 x 25 and beyond the
// layout of ten values a line with each line on its own row.
TEST(PlayerLayout, EverySizeFromTheLeastUpHoldsEveryLine) {
    for (const int width : {4, 7}) {
        for (int rows = 1; rows <= 40; ++rows) {
            for (int columns = 1; columns <= 140; ++columns) {
                const sortlab::trace::ScreenLayout l =
                    sortlab::trace::lay_out(rows, columns, width, 200);
                SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows) + ", fields " +
                             std::to_string(width));
                ASSERT_LT(l.widest, static_cast<std::size_t>(columns));
                if (rows < sortlab::trace::least_rows || columns < sortlab::trace::least_columns) {
                    EXPECT_FALSE(l.fits);
                    continue;
                }
                ASSERT_TRUE(l.fits);
                EXPECT_EQ(l.title_row, 1);
                EXPECT_EQ(l.list_row, 2);
                EXPECT_EQ(l.counter_row, l.list_row + l.list_rows);
                EXPECT_EQ(l.status_row, l.counter_row + 1);
                EXPECT_EQ(l.keys_row, l.status_row + 1);
                EXPECT_LE(l.prompt_row, rows);
                EXPECT_GE(l.list_rows, 1);
                EXPECT_LT(l.per_line * width, columns);
                EXPECT_EQ(l.list_lines, (200 + l.per_line - 1) / l.per_line);
                EXPECT_LE(l.list_rows, l.list_lines);
                if (l.windowed()) {
                    // Only when the whole listing cannot fit, even with the prompt on the keys'
                    // row.
                    EXPECT_EQ(l.prompt_row, l.keys_row);
                    EXPECT_GT(l.list_lines + 4, rows);
                    EXPECT_EQ(l.prompt_row, rows);
                }
                if (rows >= 25 && columns >= 80 && width == 4) {
                    EXPECT_EQ(l.per_line, 10);
                    EXPECT_EQ(l.list_rows, 20);
                    EXPECT_EQ(l.prompt_row, 25);
                    EXPECT_EQ(l.widest, 79u);
                }
                if (rows == 24 && columns >= 80 && width == 4) {  // ten a line still
                    EXPECT_EQ(l.per_line, 10);
                    EXPECT_EQ(l.prompt_row, l.keys_row);
                }
            }
        }
    }
    // Unknown sizes are taken as 80 x 25.
    const sortlab::trace::ScreenLayout unknown = sortlab::trace::lay_out(0, 0, 4, 200);
    EXPECT_EQ(unknown.rows, 25);
    EXPECT_EQ(unknown.columns, 80);
    EXPECT_EQ(unknown.per_line, 10);
}

TEST(PlayerLayout, TheCommonSizesKeepEveryLineOnARowOfItsOwn) {
    struct Case {
        int rows;
        int columns;
        int per_line;
        bool windowed;
        bool shared;  // the prompt on the keys' row
    };
    const Case cases[] = {
        {25, 80, 10, false, false},  // 20 lines of 10 and the five others
        {24, 80, 10, false, true},   // 20 lines of 10, the prompt on the keys' row
        {20, 60, 13, false, true},   // 16 rows left: 200 / 16 a line, rounded up
        {12, 40, 9, true, true},     // 39 columns hold 9 fields; 23 lines in 8 rows
    };
    for (const Case& c : cases) {
        const sortlab::trace::ScreenLayout l = sortlab::trace::lay_out(c.rows, c.columns, 4, 200);
        EXPECT_EQ(l.per_line, c.per_line) << c.columns;
        EXPECT_EQ(l.windowed(), c.windowed) << c.columns;
        EXPECT_EQ(l.prompt_row == l.keys_row, c.shared) << c.columns;
        EXPECT_LE(l.prompt_row, c.rows) << c.columns;
    }
    // Ten thousand values at 80 x 25: as many a line as the width holds, the rows but the four
    // others shown.
    const sortlab::trace::ScreenLayout large = sortlab::trace::lay_out(25, 80, 6, 10000);
    EXPECT_EQ(large.per_line, 13);
    EXPECT_EQ(large.list_rows, 21);
    EXPECT_EQ(large.list_lines, 770);
    // Two values: one line.
    const sortlab::trace::ScreenLayout two = sortlab::trace::lay_out(25, 80, 4, 2);
    EXPECT_EQ(two.list_lines, 1);
    EXPECT_EQ(two.counter_row, 3);
}

TEST(PlayerLayout, TheBandsShownFollowTheEventsPositions) {
    using sortlab::trace::Bands;
    const sortlab::trace::ScreenLayout l =
        sortlab::trace::lay_out(12, 40, 4, 200);  // 9 a line, 8 lines shown of 23
    ASSERT_TRUE(l.windowed());
    ASSERT_EQ(l.per_line, 9);
    ASSERT_EQ(l.list_rows, 8);
    ASSERT_EQ(l.list_lines, 23);
    const Bands one{0, 8, 0, 0};
    const Bands split{0, 3, 11, 4};  // 3 lines, the row between, 4 lines
    struct Case {
        Bands before;
        int first;
        int second;
        Bands shown;
    };
    const Case cases[] = {
        {Bands{}, 0, 0, one},                              // the start: the first lines
        {one, 0, 0, one},                                  // no event: where it was
        {one, 5, 60, one},                                 // lines 0 and 6 both in view: no move
        {one, 10, 73, Bands{1, 8, 0, 0}},                  // A[73] on line 8: one line down
        {Bands{10, 8, 0, 0}, 91, 0, Bands{10, 8, 0, 0}},   // line 10, in view
        {Bands{10, 8, 0, 0}, 90, 0, Bands{9, 8, 0, 0}},    // line 9, just above
        {one, 200, 199, Bands{15, 8, 0, 0}},               // the last line, the band at the end
        {Bands{20, 8, 0, 0}, 200, 0, Bands{15, 8, 0, 0}},  // a start past the end comes back
        {one, 1, 101, split},                 // lines 0 and 11, too far apart: two bands
        {one, 101, 1, split},                 // the same, the lower position first
        {split, 5, 120, split},               // lines 0 and 13: both bands hold them
        {split, 1, 180, Bands{0, 3, 16, 4}},  // line 19: the second band moves down
        {split, 20, 0, one},                  // one position again: one band
    };
    for (const Case& c : cases) {
        const Bands shown = sortlab::trace::bands_shown(l, c.before, c.first, c.second);
        EXPECT_TRUE(shown == c.shown)
            << c.first << " " << c.second << ": " << shown.top << "," << shown.rows << ","
            << shown.second_top << "," << shown.second_rows;
    }
    // The screen's rows of the lines of two bands: the row between them is no line's.
    EXPECT_EQ(split.row_of(1), 1);
    EXPECT_EQ(split.row_of(11), 4);
    EXPECT_EQ(split.row_of(14), 7);
    EXPECT_EQ(split.row_of(5), -1);
    EXPECT_EQ(split.row_of(15), -1);
}

}  // namespace
