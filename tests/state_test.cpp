// The program-wide state and its fresh start: every variable of the state's header is set back by
// RESET, a variable added later included.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>

#include "array/state.h"

namespace {

std::string text_of(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(State, ResetGivesTheStateOfAFreshRun) {
    std::fill(std::begin(sortlab::A), std::end(sortlab::A), sortlab::SMALLINT{-7});
    sortlab::CHECK = sortlab::M = sortlab::C = 3.5;
    sortlab::SER = sortlab::PV = sortlab::SEL = 9;
    sortlab::RNG.discard(5);
    sortlab::RESET(2026);
    for (const sortlab::SMALLINT value : sortlab::A) {
        ASSERT_EQ(value, 0);
    }
    EXPECT_EQ(sortlab::CHECK, 0.0);
    EXPECT_EQ(sortlab::M, 0.0);
    EXPECT_EQ(sortlab::C, 0.0);
    EXPECT_EQ(sortlab::SER, 0);
    EXPECT_EQ(sortlab::PV, 0);
    EXPECT_EQ(sortlab::SEL, 0);
    std::mt19937 reference(2026);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(sortlab::RNG(), reference());
    }
}

TEST(State, EveryVariableOfTheHeaderIsReset) {
    // The header is read as text: each program-wide variable it declares must be set in RESET.
    const std::string header = text_of(SORTLAB_SOURCE_DIR "/src/array/state.h");
    const std::string reset = text_of(SORTLAB_SOURCE_DIR "/src/array/state.cpp");
    if (header.empty() || reset.empty()) {
        GTEST_SKIP() << "the sources are not readable from here";
    }
    const std::string body = reset.substr(reset.find("void RESET("));
    const std::regex variable(
        R"(\n(?:inline|extern) (?:thread_local )?(?!constexpr)[\w:<>]+ (\w+)\b)");
    int found = 0;
    for (std::sregex_iterator it(header.begin(), header.end(), variable), end; it != end; ++it) {
        const std::string name = (*it)[1];
        ++found;
        EXPECT_TRUE(std::regex_search(body, std::regex("\\b" + name + "\\b")))
            << name << " is not set by RESET";
    }
    EXPECT_GE(found, 8);  // A, CHECK, SER, M, C, PV, SEL, RNG at least
}

}  // namespace
