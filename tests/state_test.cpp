// The program-wide state and its fresh start: RESET gives the state of a fresh run, so that nothing
// of one run is seen in the next.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "app/mainloop.h"
#include "array/state.h"
#include "support.h"
#include "trace/entry.h"

namespace {

TEST(State, ResetGivesTheStateOfAFreshRun) {
    std::fill(std::begin(sortlab::A), std::end(sortlab::A), sortlab::SMALLINT{-7});
    sortlab::CHECK = sortlab::M = sortlab::C = sortlab::KK = sortlab::WW = 3.5;
    sortlab::SER = sortlab::PV = sortlab::SEL = 9;
    sortlab::RNG.discard(5);
    sortlab::RESET(2026);
    for (const sortlab::SMALLINT value : sortlab::A) {
        ASSERT_EQ(value, 0);
    }
    EXPECT_EQ(sortlab::CHECK, 0.0);
    EXPECT_EQ(sortlab::M, 0.0);
    EXPECT_EQ(sortlab::C, 0.0);
    EXPECT_EQ(sortlab::KK, 0.0);
    EXPECT_EQ(sortlab::WW, 0.0);
    EXPECT_EQ(sortlab::SER, 0);
    EXPECT_EQ(sortlab::PV, 0);
    EXPECT_EQ(sortlab::SEL, 0);
    std::mt19937 reference(2026);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(sortlab::RNG(), reference());
    }
}

// A session that shows all the state can show: the array viewed, filled at random and sorted by
// each method in turn, then viewed again.
std::string session() {
    testing_support::Console console(
        "3\n\n1\n1\n\n2\n1\n\n1\n1\n\n2\n2\n\n1\n1\n\n2\n3\n\n3\n\n4\n");
    sortlab::MAINLOOP();
    return console.output();
}

void no_listener(void* /*to*/, const sortlab::EVENT& /*what*/, sortlab::SMALLINT /*p*/,
                 sortlab::SMALLINT /*q*/, sortlab::SMALLINT /*value*/) {
    ADD_FAILURE() << "a listener of an earlier run was still told the steps";
}

TEST(State, NothingOfOneRunSurvivesIntoTheNext) {
    sortlab::RESET(77);
    const std::string first = session();
    // Runs in between leave behind all they can: sortlab-compare's arrays of another length,
    // sortlab-trace's listener, a session's figures, and a listener and length set by hand.
    EXPECT_EQ(
        testing_support::compare({"--sizes", "7,3000", "--random", "3", "--jobs", "1"}).status, 0);
    {
        const char* const args[] = {"sortlab-trace", "heap", "--csv"};
        testing_support::Console console;
        EXPECT_EQ(sortlab::trace::run(3, args, testing_support::Console::ways()), 0);
    }
    {
        testing_support::Console console("1\n3\n\n2\n2\n\n4\n");
        sortlab::MAINLOOP();
    }
    sortlab::LENGTH = 7;
    sortlab::TRACE = {no_listener, nullptr};
    sortlab::RESET(77);
    EXPECT_EQ(session(), first);
}

}  // namespace
