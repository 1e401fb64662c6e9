// sortlab-trace's player as a process on a pseudo-terminal at 80 x 24 and other sizes: ten values a
// line, the keys' line and the keys' help; arrays of 2, 8 and 10000 values, the last shown in two
// bands where an exchange's positions lie far apart; and a scripted exercise of the practice,
// its questions read off the screen and answered (some right, some wrong) from the tests' second
// implementation's own steps, with the verdicts and the score it comes to. Every wait is for a
// state: a text on the screen, the program asleep in its read, or its end.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "player_terminal.h"
#include "second_methods.h"
#include "support.h"

namespace {

using namespace testing_support::terminal;

// VALUES in a scratch file of this test process, one a line, for --values.
struct ValuesFile {
    std::string path;
    ValuesFile(const std::vector<int>& values, const std::string& name)
        : path(testing_support::own_temp_path("player-" + name).string()) {
        std::FILE* file = std::fopen(path.c_str(), "w");
        for (std::size_t k = 1; k < values.size(); ++k) {
            std::fprintf(file, "%d\n", values[k]);
        }
        std::fclose(file);
    }
    ~ValuesFile() { std::remove(path.c_str()); }
    ValuesFile(const ValuesFile&) = delete;
    ValuesFile& operator=(const ValuesFile&) = delete;
};

void quit(Player& p) {
    p.type("q");
    int status = 0;
    EXPECT_FALSE(p.wait_change(status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The first row from 2 that starts with PREFIX, or 0.
int row_of(const ScreenModel& s, const std::string& prefix) {
    return s.find_row(prefix);
}

TEST(PlayerAtEverySize, At80By24TenValuesALineAndTheKeysLineNamesEveryKey) {
    const ValuesFile two({0, 9, -4}, "two");
    const ValuesFile eight({0, 5, 3, 8, 1, 9, 2, 7, 4}, "eight");
    std::vector<int> many(201);
    for (int k = 1; k <= 200; ++k) {
        many[static_cast<std::size_t>(k)] = (k * 37) % 200 + 1;
    }
    const ValuesFile lab(many, "lab");
    struct Case {
        const ValuesFile* file;
        std::size_t values;
    };
    for (const Case c : {Case{&two, 2}, Case{&eight, 8}, Case{&lab, 200}}) {
        SCOPED_TRACE(c.values);
        Start at;
        at.rows = 24;
        Player p({"shell", "--values", c.file->path.c_str()}, at);
        ASSERT_TRUE(p.await("Step 0 of "));
        p.await_read();
        const int counter = row_of(p.model, "M = ");
        const int lines = static_cast<int>((c.values + 9) / 10);
        EXPECT_EQ(counter, 2 + lines);
        for (int r = 2; r < counter; ++r) {
            const std::size_t expected =
                r + 1 < counter ? 10 : c.values - 10 * static_cast<std::size_t>(lines - 1);
            EXPECT_EQ(numbers_of(p.model.line(r)).size(), expected) << p.model.line(r);
        }
        // The keys: every one named, + and - among them, the help and q last.
        const std::string keys = p.model.line(counter + 2);
        for (const char* key : {"space on", "b back", "m move", "p pass", "e end", "g go", "a play",
                                "+/- pace", "? keys", "q quit"}) {
            EXPECT_NE(keys.find(key), std::string::npos) << key << " in " << keys;
        }
        EXPECT_FALSE(p.model.last_column_reached);
        quit(p);
    }
}

// ? shows the keys, a line each, and any key goes back to the player as it was, that key doing
// nothing else; at the least size the keys that matter most still show.
TEST(PlayerAtEverySize, QuestionMarkShowsTheKeysAndAnyKeyGoesBack) {
    struct Size {
        unsigned short rows;
        unsigned short columns;
    };
    for (const Size size : {Size{24, 80}, Size{12, 40}}) {
        SCOPED_TRACE(std::to_string(size.columns) + " x " + std::to_string(size.rows));
        Start at;
        at.rows = size.rows;
        at.columns = size.columns;
        Player p({"heap", "--play"}, at);
        ASSERT_TRUE(p.await("Step 0 of "));
        p.type("  ");
        ASSERT_TRUE(p.await("Step 2 of "));
        p.await_read();
        std::size_t mark = p.screen.size();
        p.type("?");
        ASSERT_TRUE(p.await("The player's keys; any key goes back", mark));
        p.await_read();
        EXPECT_EQ(p.model.line(1), "The player's keys; any key goes back");
        std::map<std::string, std::string> does;
        for (int r = 2; r <= p.model.rows; ++r) {
            const std::string line = p.model.line(r);
            if (!line.empty()) {
                does[line.substr(2, 11)] = line.substr(14);
            }
        }
        EXPECT_EQ(does["space Enter"], "one step on (or Right)");
        EXPECT_EQ(does["b          "], "one step back (or Left)");
        EXPECT_EQ(does["+ -        "], "play faster, slower");
        EXPECT_EQ(does["?          "], "these keys");
        EXPECT_EQ(does["q          "], "quit");
        if (size.rows >= 14) {
            EXPECT_EQ(does["Ctrl-L     "], "draw the screen anew");
        }
        EXPECT_FALSE(p.model.last_column_reached);
        // A space goes back, and does not step on.
        mark = p.screen.size();
        p.type(" ");
        ASSERT_TRUE(p.await("Step 2 of ", mark));
        p.await_read();
        EXPECT_EQ(p.model.find_row("The player's keys"), 0);
        EXPECT_EQ(p.screen.find("Step 3 of ", mark), std::string::npos);
        quit(p);
    }
}

// Ten thousand values at 80 x 24: the listing shows the lines of the event's positions, in two
// bands around them when they lie too far apart for one, as at the Hoare sort's first exchange.
TEST(PlayerAtEverySize, TenThousandValuesShowTheLinesOfTheEventsPositions) {
    sortlab::MT19937 g(5489);
    const std::vector<int> start = testing_support::model_input("random", 10000, g);
    const second_methods::Record second =
        second_methods::run(*second_methods::method_named("hoare"), start, false, true);
    ASSERT_FALSE(second.log.writes.empty());
    std::vector<int> now = start;  // the array after the first exchange
    for (const auto& [at, value] : second.log.writes[0]) {
        now[static_cast<std::size_t>(at)] = value;
    }
    Start at;
    at.rows = 24;
    Player p({"hoare", "--input", "random", "--size", "10000"}, at);
    ASSERT_TRUE(p.await("Step 0 of "));
    p.await_read();
    std::size_t mark = p.screen.size();
    p.type("m");
    ASSERT_TRUE(p.await(": exchanged, now A[", mark));
    p.await_read();
    const int counter = row_of(p.model, "M = ");
    ASSERT_GT(counter, 0);
    const std::string line = p.model.line(counter);
    std::size_t ranges[4] = {};
    ASSERT_EQ(std::sscanf(line.c_str() + line.find("A["), "A[%zu]..A[%zu] A[%zu]..A[%zu]",
                          &ranges[0], &ranges[1], &ranges[2], &ranges[3]),
              4)
        << line;
    std::vector<int> shown;
    bool between = false;  // the row that marks the lines left out
    for (int r = 2; r < counter; ++r) {
        const std::vector<int> row = numbers_of(p.model.line(r));
        between = between || p.model.line(r).find("...") != std::string::npos;
        shown.insert(shown.end(), row.begin(), row.end());
    }
    EXPECT_TRUE(between);
    std::vector<int> expected(now.begin() + static_cast<long>(ranges[0]),
                              now.begin() + static_cast<long>(ranges[1]) + 1);
    expected.insert(expected.end(), now.begin() + static_cast<long>(ranges[2]),
                    now.begin() + static_cast<long>(ranges[3]) + 1);
    EXPECT_EQ(shown, expected);
    // Both positions of the exchange are in the bands, in reverse video and bold.
    for (const auto& [position, value] : second.log.writes[0]) {
        const auto k = static_cast<std::size_t>(position);
        EXPECT_TRUE((k >= ranges[0] && k <= ranges[1]) || (k >= ranges[2] && k <= ranges[3]))
            << position;
        EXPECT_NE(p.screen.find("\x1b[7m\x1b[1m" + std::to_string(value) + "\x1b[m", mark),
                  std::string::npos)
            << value;
    }
    EXPECT_FALSE(p.model.last_column_reached);
    EXPECT_EQ(p.model.scrolled, 0);
    quit(p);
}

// The kind of the question on the screen, as its words name it.
std::string kind_asked(const std::string& question) {
    if (question.find("where does it split?") != std::string::npos) {
        return "splits";
    }
    if (question.find("M and C at its end?") != std::string::npos) {
        return "counts";
    }
    if (question.find("writes: which positions change") != std::string::npos) {
        return "moves";
    }
    return question.find(" stop?") != std::string::npos ? "scans" : "";
}

// A scripted exercise on a terminal of 80 x 24: the Hoare sort of eight values with every kind of
// question before every step. Each question's answer is taken from the second implementation's
// steps for its kind, in order; every third is answered wrong on purpose. Each verdict shows on
// the screen, the player goes on, and the score at the end is the count of right answers per
// kind, on the screen and as the last line once the terminal is given back.
TEST(PracticeOnATerminal, AScriptedExerciseGetsTheRightVerdictsAndScore) {
    const std::vector<int> start = {0, 5, 3, 8, 1, 9, 2, 7, 4};
    const ValuesFile file(start, "exercise");
    const second_methods::Record second =
        second_methods::run(*second_methods::method_named("hoare"), start, false, true);
    std::map<std::string, std::vector<std::string>> answers =
        second_methods::answers_of(second.log);
    Start at;
    at.rows = 24;
    Player p({"hoare", "--values", file.path.c_str(), "--quiz", "--every", "step"}, at);
    ASSERT_TRUE(p.await("Step 0 of "));
    p.await_read();
    std::map<std::string, std::size_t> taken;
    std::map<std::string, int> asked;
    std::map<std::string, int> right;
    int count = 0;
    for (;;) {
        p.type("e");  // on to the next question, or the end
        ASSERT_TRUE(p.await_screen([](const ScreenModel& s) {
            return s.find_row("Question: ") != 0 || s.find_row("The end: ") != 0;
        }));
        p.await_read();
        const int row = p.model.find_row("Question: ");
        if (row == 0) {
            break;
        }
        const std::string kind = kind_asked(p.model.line(row));
        ASSERT_FALSE(kind.empty()) << p.model.line(row);
        ASSERT_LT(taken[kind], answers[kind].size()) << kind;
        const std::string answer = answers[kind][taken[kind]++];
        const bool wrong = ++count % 3 == 0;
        asked[kind] += 1;
        right[kind] += wrong ? 0 : 1;
        // A wrong answer in the form of its kind, read but not right.
        const std::string typed = !wrong            ? answer
                                  : kind == "moves" ? "99=99"
                                  : kind == "scans" ? "99"
                                                    : "99 99";
        const std::size_t mark = p.screen.size();
        p.type(typed + "\r");
        const std::string verdict =
            wrong ? "Wrong: it is " + answer + ", not " + typed : "Right: " + answer;
        ASSERT_TRUE(p.await(verdict, mark)) << kind;
    }
    for (const auto& [kind, list] : answers) {
        EXPECT_EQ(taken[kind], list.size()) << kind << ": every one asked";
    }
    const std::string score =
        "Right answers: moves " + std::to_string(right["moves"]) + " of " +
        std::to_string(asked["moves"]) + ", scans " + std::to_string(right["scans"]) + " of " +
        std::to_string(asked["scans"]) + ", counts " + std::to_string(right["counts"]) + " of " +
        std::to_string(asked["counts"]) + ", splits " + std::to_string(right["splits"]) + " of " +
        std::to_string(asked["splits"]);
    EXPECT_EQ(p.model.line(p.model.find_row("The end: ")),
              ("The end: the array is sorted; " + score).substr(0, 79));
    const std::size_t mark = p.screen.size();
    p.type("q");
    ASSERT_TRUE(p.await(score + "\r\n", mark));
    int status = 0;
    EXPECT_FALSE(p.wait_change(status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(same(p.mode(), p.before));
}

}  // namespace
