// Screens in-process: the main menu and its answers, and the view screen, each compared as a whole
// with a screen assembled from the program's fixed texts.
#include <gtest/gtest.h>

#include "app/mainloop.h"
#include "array/listing.h"
#include "support.h"

using namespace testing_support;

namespace {

const std::string MENU = CLS + MAIN_MENU;

TEST(Screens, ViewBeforeAnyFillShowsTwentyLinesOfZeros) {
    Console console("\n");
    EXPECT_TRUE(sortlab::VIEW());
    std::string zeros;
    for (int line = 0; line < 20; ++line) {
        zeros += "   0   0   0   0   0   0   0   0   0   0\n";
    }
    EXPECT_EQ(console.output(), CLS + SORTED_HEADER + zeros + summary(0, 0));
}

TEST(Screens, ViewListsTenToALineAndCountsOnlyStepsOfOne) {
    Values values = ascending();
    values[10] = values[11] = values[12] = 5;  // 5, 5, 5 adds nothing
    values[50] = 7;                            // a step of more than one
    set_array(values);
    Console console("\n\n");
    EXPECT_TRUE(sortlab::VIEW());
    EXPECT_TRUE(sortlab::VIEW());  // shown again, the same screen
    const std::string screen = view_screen(values);
    EXPECT_EQ(console.output(), screen + screen);
    EXPECT_EQ(array_now(), values);
    EXPECT_EQ(sortlab::SER, 199 - 4 - 2);
}

// The series count is taken eight neighbours at a time in 16-bit arithmetic, where 32767 + 1 wraps
// round to -32768: a pair at the ends of the range, at the start, the middle and the end of the
// array (where the last neighbours are counted apart from the rest).
TEST(Screens, SeriesAtTheEndsOfTheSixteenBitRange) {
    const struct {
        sortlab::SMALLINT first;
        sortlab::SMALLINT second;
        long series;
    } rows[] = {
        {32766, 32767, 1}, {32767, -32768, 0}, {-32768, -32767, 1},
        {-1, 0, 1},        {32767, 32767, 0},  {-32768, 32767, 0},
    };
    for (const auto& row : rows) {
        for (const std::size_t at : {std::size_t{0}, std::size_t{100}, std::size_t{198}}) {
            Values values{};
            values[at] = row.first;
            values[at + 1] = row.second;
            set_array(values);
            Console console("\n");
            EXPECT_TRUE(sortlab::VIEW());
            EXPECT_EQ(console.output(), view_screen(values)) << row.first << ", " << row.second;
            EXPECT_EQ(sortlab::SER, row.series) << row.first << ", " << row.second << " at " << at;
        }
    }
}

TEST(Screens, ViewOfTheAscendingAndDescendingArrays) {
    struct Row {
        Values values;
        const char* first_line;
        const char* last_line;
        long series;
    };
    const Row rows[] = {
        {ascending(), "   1   2   3   4   5   6   7   8   9  10\n",
         " 191 192 193 194 195 196 197 198 199 200\n", 199},
        {descending(), " 200 199 198 197 196 195 194 193 192 191\n",
         "  10   9   8   7   6   5   4   3   2   1\n", 0},
    };
    for (const Row& row : rows) {
        set_array(row.values);
        Console console("\n");
        EXPECT_TRUE(sortlab::VIEW());
        const std::string head = CLS + SORTED_HEADER;
        const std::string text = console.output();
        ASSERT_EQ(text, view_screen(row.values));
        const std::size_t line = 41;  // ten fields of four and the line end
        EXPECT_EQ(text.substr(head.size(), line), row.first_line);
        EXPECT_EQ(text.substr(head.size() + 19 * line, line), row.last_line);
        EXPECT_EQ(text.substr(head.size() + 20 * line), summary(row.series, 20100));
    }
}

TEST(Screens, MainMenuAnswers) {
    const std::string zero_view = view_screen(Values{});
    struct Row {
        const char* typed;
        std::string shown;
    };
    const Row rows[] = {
        {"4\n", MENU},
        {"7\n4\n", MENU + MENU},
        {"0\n-1\n5\n32767\n4\n", MENU + MENU + MENU + MENU + MENU},
        {"abc\n$\n65538\n4\n", MENU + MENU + MENU + MENU},
        {"   3\n\n4\n", MENU + zero_view + MENU},
        {"\n\n \n4\n", MENU},  // empty lines neither redraw the menu nor count as a choice
        {"3 4\nanything\n4\n", MENU + zero_view + MENU},
        {"", MENU + "\n"},
        {"3\n", MENU + zero_view + "\n"},
    };
    for (const Row& row : rows) {
        Console console(row.typed);
        sortlab::MAINLOOP();
        EXPECT_EQ(console.output(), row.shown) << '"' << row.typed << '"';
        EXPECT_EQ(console.rest(), "") << '"' << row.typed << '"';
    }
}

TEST(Screens, FourEndsTheLoopAndLeavesTheRestOfTheInputUnread) {
    Console console("4\n3\n");
    sortlab::MAINLOOP();
    EXPECT_EQ(console.output(), MENU);
    EXPECT_EQ(console.rest(), "3\n");
}

}  // namespace
