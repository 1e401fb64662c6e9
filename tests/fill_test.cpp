// The fill menu and the fills: the generator's draws, the fill screens as whole transcripts, and
// answers that fill nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "app/mainloop.h"
#include "fill/fill.h"
#include "fill/inputs.h"
#include "support.h"

using namespace testing_support;

namespace {

const std::string MENU = CLS + MAIN_MENU;
const std::string FILLS = CLS + FILL_MENU;

std::string fill_screen(const Values& values) {
    return CLS + FILL_HEADER + listing(values) + summary_of(values);
}

// The 200 values of the listing that follows the header in this text.
Values listed(const std::string& text, const std::string& header) {
    Values values{};
    std::size_t at = text.find(header);
    EXPECT_NE(at, std::string::npos);
    at += header.size();
    for (int i = 0; i < 200; ++i) {
        values[i] = static_cast<sortlab::SMALLINT>(std::stoi(text.substr(at, 4)));
        at += i % 10 == 9 ? 5 : 4;
    }
    return values;
}

TEST(Fill, DrawsAreTheUpperHalfOfTheOutputTimes200) {
    std::mt19937 reference(5489);
    EXPECT_EQ(reference(), 3499211612u);
    EXPECT_EQ(reference(), 581869302u);
    EXPECT_EQ(reference(), 3890346734u);
    EXPECT_EQ(sortlab::DRAW(), 162);
    EXPECT_EQ(sortlab::DRAW(), 27);
    EXPECT_EQ(sortlab::DRAW(), 181);
}

TEST(Fill, TheGeneratorIsTheStandardMt19937) {
    for (const std::uint32_t seed : {0u, 1u, 5489u, 4294967295u}) {
        std::mt19937 reference(seed);
        sortlab::RNG.seed(seed);
        for (int k = 0; k < 2000; ++k) {  // past the first regeneration of the state, at 624
            ASSERT_EQ(sortlab::RNG(), reference()) << "seed " << seed << ", output " << k;
        }
    }
}

// Draws taken many at a time are the draws taken one at a time from the same generator, from
// every place of the generator's block of 624 outputs and across its regeneration.
TEST(Fill, DrawsTakenTogetherAreTheDrawsOneByOne) {
    for (const std::size_t before : {std::size_t{0}, std::size_t{1}, std::size_t{423},
                                     std::size_t{424}, std::size_t{623}, std::size_t{624}}) {
        for (const int bound : {1, 5, 200, 10000}) {
            std::mt19937 reference(77);
            sortlab::MT19937 generator(77);
            reference.discard(before);
            generator.discard(before);
            std::vector<sortlab::SMALLINT> together(1500);
            sortlab::BELOWEACH(generator, together, bound);
            for (std::size_t k = 0; k < together.size(); ++k) {
                const auto one = static_cast<sortlab::SMALLINT>(
                    (static_cast<std::uint64_t>(reference()) * static_cast<std::uint64_t>(bound)) >>
                    32);
                ASSERT_EQ(together[k], one) << "draw " << k << " after " << before;
            }
            ASSERT_EQ(generator(), reference());  // and the stream goes on from there
        }
    }
}

TEST(Fill, EachFillIsTheInputKindOfItsNameAtTwoHundredValues) {
    // The fill menu's rules and the kinds of input of the companions are one rule each: a fill
    // from a seed stores what the kind of its name makes from a generator of the same seed.
    for (const sortlab::FILLING& how : sortlab::FILLINGS) {
        const sortlab::INPUTKIND* const kind = sortlab::INPUTNAMED(how.NAME);
        ASSERT_NE(kind, nullptr) << how.NAME;
        for (const std::uint32_t seed : {5489u, 7u, 4294967295u}) {
            sortlab::RNG.seed(seed);
            Values filled{};
            for (sortlab::SMALLINT i = 1; i <= sortlab::N; ++i) {
                filled[static_cast<std::size_t>(i - 1)] = how.VALUE(i);
            }
            sortlab::MT19937 generator(seed);
            Values made{};
            kind->MAKE(made, generator);
            EXPECT_EQ(filled, made) << how.NAME << " seed " << seed;
        }
    }
}

TEST(Fill, AscendingAndDescendingScreens) {
    struct Row {
        const char* typed;
        Values values;
        long series;
    };
    const Row rows[] = {
        {"1\n2\n\n4\n", ascending(), 199},
        {"1\n3\n\n4\n", descending(), 0},
        {"  1 9\n\n  3   \nanything\n4\n", descending(), 0},
    };
    for (const Row& row : rows) {
        Console console(row.typed);
        sortlab::MAINLOOP();
        const std::string screen =
            CLS + FILL_HEADER + listing(row.values) + summary(row.series, 20100);
        EXPECT_EQ(console.output(), MENU + FILLS + screen + MENU) << row.typed;
        EXPECT_EQ(array_now(), row.values);
        // The figures of the screen, as the checksum and the series count leave them.
        EXPECT_EQ(sortlab::CHECK, 20100.0);
        EXPECT_EQ(sortlab::SER, row.series);
        EXPECT_EQ(sortlab::PV, 0);
    }
}

TEST(Fill, RandomFillListsTheDrawsOfTheOneStream) {
    // Two random fills in one run take the next 200 draws each.
    sortlab::MT19937 reference(5489);
    Values first{};
    Values second{};
    for (Values* values : {&first, &second}) {
        for (auto& value : *values) {
            value = static_cast<sortlab::SMALLINT>(below(reference, 200));
        }
    }
    Console console("1\n1\n\n1\n1\n\n4\n");
    sortlab::MAINLOOP();
    const std::string text = console.output();
    EXPECT_EQ(text, MENU + FILLS + fill_screen(first) + MENU + FILLS + fill_screen(second) + MENU);
    EXPECT_EQ(array_now(), second);
    EXPECT_NE(first, second);
}

TEST(Fill, RandomValuesStayInRangeAndTheChecksumIsTheirSum) {
    sortlab::RNG.seed(20261231);
    std::set<int> seen;
    for (int round = 0; round < 50; ++round) {
        Console console("\n");
        ASSERT_TRUE(sortlab::FILL(*sortlab::FILLINGOF(sortlab::RANDOMFILL)));
        const std::string text = console.output();
        const Values values = listed(text, FILL_HEADER);
        EXPECT_EQ(text, fill_screen(values));  // the summary line holds the sum of the listing
        EXPECT_EQ(values, array_now());
        for (auto value : values) {
            ASSERT_GE(value, 0);
            ASSERT_LE(value, 199);
            seen.insert(value);
        }
    }
    EXPECT_EQ(seen.size(), 200u);  // 10,000 draws reach every value, and 200 is never one of them
}

TEST(Fill, AnswersThatNameNoFillLeaveTheArray) {
    Values before = ascending();
    before[0] = 77;
    set_array(before);
    for (const char* answer : {"0", "4", "-3", "abc", "65538", "$", "32767"}) {
        Console console("1\n" + std::string(answer) + "\n3\n\n4\n");
        sortlab::MAINLOOP();
        EXPECT_EQ(console.output(), MENU + FILLS + MENU + view_screen(before) + MENU) << answer;
        EXPECT_EQ(array_now(), before) << answer;
    }
}

TEST(Fill, FillingAgainReplacesTheWholeArray) {
    Console console("1\n2\n\n1\n3\n\n3\n\n4\n");
    sortlab::MAINLOOP();
    const std::string asc = CLS + FILL_HEADER + listing(ascending()) + summary(199, 20100);
    const std::string desc = CLS + FILL_HEADER + listing(descending()) + summary(0, 20100);
    EXPECT_EQ(console.output(),
              MENU + FILLS + asc + MENU + FILLS + desc + MENU + view_screen(descending()) + MENU);
}

}  // namespace
