// sortlab-trace's practice in-process: every question of every kind, for every method, answered as
// the tests' second implementation works it out from its own steps; one question a pass chosen
// by the seed among those of every step; the answers typed read in the form of their kind; the
// player's verdicts and score on a scripted exercise; the text for people; and the options that
// go with the practice.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "second_methods.h"
#include "support.h"
#include "trace/quiz.h"

using namespace testing_support;

namespace {

// The cells of a CSV row, a quoted cell unquoted.
std::vector<std::string> csv_cells(const std::string& row) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t k = 0; k < row.size(); ++k) {
        const char ch = row[k];
        if (quoted && ch == '"' && k + 1 < row.size() && row[k + 1] == '"') {
            cells.back() += '"';
            ++k;
        } else if (ch == '"') {
            quoted = !quoted;
        } else if (ch == ',' && !quoted) {
            cells.emplace_back();
        } else {
            cells.back() += ch;
        }
    }
    return cells;
}

// One question as the CSV lists it.
struct Listed {
    long long step = 0;
    long long until = 0;
    std::string kind;
    std::string prompt;
    std::string answer;
    std::string says;
    bool operator==(const Listed&) const = default;
    // For sets of question lists; libc++ 14 has no three-way comparison of strings to default to.
    bool operator<(const Listed& other) const {
        return std::tie(step, until, kind, prompt, answer, says) <
               std::tie(other.step, other.until, other.kind, other.prompt, other.answer,
                        other.says);
    }
};

std::vector<Listed> listed(const std::string& csv) {
    const std::vector<std::string> rows = lines_of(csv);
    EXPECT_FALSE(rows.empty());
    if (rows.empty()) {
        return {};
    }
    EXPECT_EQ(rows[0], "question,step,until,kind,prompt,answer,says");
    std::vector<Listed> questions;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string> c = csv_cells(rows[r]);
        EXPECT_EQ(c.size(), 7u) << rows[r];
        if (c.size() != 7) {
            break;
        }
        EXPECT_EQ(c[0], std::to_string(r));
        questions.push_back({std::stoll(c[1]), std::stoll(c[2]), c[3], c[4], c[5], c[6]});
    }
    return questions;
}

// The questions of ARGS with --quiz --csv, on the values INPUT when it is given.
std::vector<Listed> questions_of(std::vector<const char*> args, const std::string& input = "") {
    args.insert(args.end(), {"--quiz", "--csv"});
    const Result r = run_trace(args, input);
    EXPECT_EQ(r.status, 0) << r.err;
    return listed(r.out);
}

// The kinds of question each method has, from what its description says it does: every method
// writes and works in passes (rounds, sifts, partitions); the heap sort sifts and the Hoare sort,
// straight insertion and straight selection scan; the Hoare sort alone partitions a stretch.
// Each method's kinds of question, from its second implementation's entry.
const std::map<std::string, std::vector<std::string>> kinds_by_method = [] {
    std::map<std::string, std::vector<std::string>> kinds;
    for (const second_methods::Method& method : second_methods::methods) {
        std::istringstream words(method.asked);
        for (std::string kind; words >> kind;) {
            kinds[method.name].push_back(kind);
        }
    }
    return kinds;
}();

std::string values_text(const std::vector<int>& values) {
    std::string text;
    for (std::size_t k = 1; k < values.size(); ++k) {
        text += std::to_string(values[k]) + "\n";
    }
    return text;
}

// The arrays of the exercises: the kinds at 2, 8 and 30 values, and values with repeats and signs.
std::vector<std::vector<int>> exercises() {
    std::vector<std::vector<int>> arrays;
    for (const int n : {2, 8, 30}) {
        for (const std::string kind : {"descending", "random", "permutation", "few", "organ"}) {
            sortlab::MT19937 g(7);
            arrays.push_back(model_input(kind, n, g));
        }
    }
    arrays.push_back({0, 3, -5, 3, 32767, -32768, 0, 3, 3, -5, 12});
    return arrays;
}

TEST(Quiz, EveryQuestionOfEveryKindIsAnsweredAsTheSecondImplementationWorksItOut) {
    std::size_t asked = 0;
    for (const std::vector<int>& start : exercises()) {
        const std::string input = values_text(start);
        for (const auto& [method, kinds] : kinds_by_method) {
            const second_methods::Record second =
                second_methods::run(*second_methods::method_named(method), start, false, true);
            const auto answers = second_methods::answers_of(second.log);
            for (const std::string& kind : kinds) {
                const std::string what =
                    method + " " + kind + " of " + std::to_string(start.size() - 1) + " values";
                const std::vector<Listed> questions =
                    questions_of({method.c_str(), "--values", "-", "--questions", kind.c_str(),
                                  "--every", "step"},
                                 input);
                std::vector<std::string> got;
                long long step = 0;
                for (const Listed& q : questions) {
                    EXPECT_EQ(q.kind, kind) << what;
                    EXPECT_GE(q.step, step) << what;  // in the order of the steps
                    EXPECT_GE(q.until, q.step) << what;
                    EXPECT_FALSE(q.prompt.empty()) << what;
                    EXPECT_FALSE(q.says.empty()) << what;
                    step = q.step;
                    got.push_back(q.answer);
                }
                const auto expected = answers.find(kind);
                EXPECT_EQ(got,
                          expected == answers.end() ? std::vector<std::string>{} : expected->second)
                    << what;
                asked += got.size();
            }
        }
    }
    EXPECT_GT(asked, 3000u);
}

// All the kinds at once are the questions of each kind, in the order of their steps, the nearer
// prediction first where several are put before one step; with the full counts, the same moves,
// counts and splits.
TEST(Quiz, TheKindsTogetherAreEachKindsQuestionsInTheOrderOfTheSteps) {
    const std::vector<std::string> order = {"moves", "scans", "counts", "splits"};
    for (const auto& [method, kinds] : kinds_by_method) {
        const std::vector<const char*> array = {method.c_str(), "--input", "random", "--size",
                                                "20",           "--every", "step"};
        std::vector<Listed> each;
        for (const std::string& kind : kinds) {
            std::vector<const char*> args = array;
            args.insert(args.end(), {"--questions", kind.c_str()});
            const std::vector<Listed> of_kind = questions_of(args);
            each.insert(each.end(), of_kind.begin(), of_kind.end());
            std::vector<const char*> full = args;
            full.push_back("--full-counts");
            const auto answers = [](const std::vector<Listed>& questions) {
                std::vector<std::string> texts(questions.size());
                std::transform(questions.begin(), questions.end(), texts.begin(),
                               [](const Listed& q) { return q.answer; });
                return texts;
            };
            const std::vector<std::string> plain_answers = answers(of_kind);
            const std::vector<std::string> full_answers = answers(questions_of(full));
            if (kind != "scans") {  // the full counts' comparisons begin scans of no step too
                EXPECT_EQ(full_answers, plain_answers) << method << " " << kind;
            }
        }
        std::stable_sort(each.begin(), each.end(), [&order](const Listed& a, const Listed& b) {
            const auto rank = [&order](const std::string& kind) {
                return std::find(order.begin(), order.end(), kind) - order.begin();
            };
            return a.step != b.step ? a.step < b.step : rank(a.kind) < rank(b.kind);
        });
        EXPECT_EQ(questions_of(array), each) << method;  // the default: every kind it has
    }
}

TEST(Quiz, OneAPassIsOneQuestionOfEachPassChosenByTheSeed) {
    for (const std::string method : {"heap", "hoare", "insertion", "shell"}) {
        sortlab::MT19937 g(3);
        const std::vector<int> start = model_input("random", 40, g);
        const std::string input = values_text(start);
        const second_methods::Record second =
            second_methods::run(*second_methods::method_named(method), start, false, true);
        const std::vector<const char*> kinds = {method.c_str(), "--values", "-", "--questions",
                                                "moves,counts"};
        std::vector<const char*> every = kinds;
        every.insert(every.end(), {"--every", "step"});
        const std::vector<Listed> all = questions_of(every, input);
        std::set<std::vector<Listed>> chosen;
        for (const char* seed : {"1", "2", "3", "4", "5"}) {
            std::vector<const char*> args = kinds;
            args.insert(args.end(), {"--seed", seed});
            const std::vector<Listed> once = questions_of(args, input);
            // Each pass has its counts, so each has its one question, one of those of every step.
            EXPECT_EQ(once.size(), second.log.ends.size()) << method << " " << seed;
            for (const Listed& q : once) {
                EXPECT_NE(std::find(all.begin(), all.end(), q), all.end()) << method << " " << seed;
            }
            EXPECT_EQ(questions_of(args, input), once) << "the same seed, the same questions";
            chosen.insert(once);
        }
        EXPECT_GT(chosen.size(), 1u) << method << ": the seed chooses";
    }
}

TEST(Quiz, AnAnswerIsReadInTheFormOfItsKind) {
    using sortlab::trace::Ask;
    using sortlab::trace::Verdict;
    sortlab::trace::Question moves;
    moves.kind = Ask::moves;
    moves.expected = {4, 12, 9, 30};
    sortlab::trace::Question one = moves;
    one.expected = {5, -3};  // an element exchanged with itself, or one value placed
    sortlab::trace::Question scans;
    scans.kind = Ask::scans;
    scans.expected = {7};
    sortlab::trace::Question counts;
    counts.kind = Ask::counts;
    counts.expected = {12, 30};
    struct Case {
        const sortlab::trace::Question* question;
        const char* typed;
        Verdict verdict;
    };
    const Case cases[] = {
        {&moves, "4=12 9=30", Verdict::right},
        {&moves, "9=30, 4=12", Verdict::right},       // in any order
        {&moves, "A[4]=12 A[9]=30", Verdict::right},  // as the player writes them
        {&moves, "4 12 9 30", Verdict::right},        // pairs without =
        {&moves, "4=12 9=30 4=12", Verdict::right},   // a pair twice is the same pair
        {&moves, "4=12", Verdict::wrong},
        {&moves, "4=30 9=12", Verdict::wrong},
        {&moves, "4=12 9", Verdict::unread},
        {&moves, "4=12 =9 30", Verdict::unread},
        {&moves, "4==12", Verdict::unread},
        {&moves, "", Verdict::unread},
        {&one, "5=-3", Verdict::right},
        {&one, "5=-3 5=-3", Verdict::right},
        {&one, "5=3", Verdict::wrong},
        {&scans, "7", Verdict::right},
        {&scans, " 7 ", Verdict::right},
        {&scans, "+7", Verdict::right},
        {&scans, "8", Verdict::wrong},
        {&scans, "7 8", Verdict::unread},
        {&scans, "7=1", Verdict::unread},
        {&scans, "seven", Verdict::unread},
        {&scans, "-", Verdict::unread},
        {&scans, "1234567890123", Verdict::unread},
        {&counts, "12 30", Verdict::right},
        {&counts, "12,30", Verdict::right},
        {&counts, "30 12", Verdict::wrong},
        {&counts, "12", Verdict::unread},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sortlab::trace::judged(*c.question, c.typed), c.verdict) << c.typed;
    }
}

// The player on a scripted exercise: the heap sort of 8 values, every write asked of; the
// answers typed from the second implementation's steps, every third one wrong and the fourth
// left with Esc, an unreadable answer first, then the end of the keys with the score.
TEST(Quiz, ThePlayerJudgesEachAnswerAndCountsTheRightOnes) {
    const std::vector<int> start = {0, 5, 3, 8, 1, 9, 2, 7, 4};
    const second_methods::Record second =
        second_methods::run(*second_methods::method_named("heap"), start, false, true);
    const std::vector<std::string> answers = second_methods::answers_of(second.log)["moves"];
    ASSERT_GE(answers.size(), 6u);
    const std::string path = own_temp_path("quiz-values").string();
    {
        std::FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs(values_text(start).c_str(), file);
        std::fclose(file);
    }
    std::string keys = "ex\r";  // on to the first question; x is no answer's, Enter on nothing
    std::vector<std::string> verdicts;
    int right = 0;
    for (std::size_t k = 0; k < answers.size(); ++k) {
        if (k == 3) {
            keys += "\x1b";  // left, its answer shown
            verdicts.push_back("Not answered: it is " + answers[k]);
        } else if (k % 3 == 2) {
            keys += "1=1\r";
            verdicts.push_back("Wrong: it is " + answers[k] + ", not 1=1");
        } else {
            keys += answers[k] + "\r";
            verdicts.push_back("Right: " + answers[k]);
            ++right;
        }
        keys += "e";  // on to the next question, or the end
    }
    const Result played = run_trace({"heap", "--values", path.c_str(), "--quiz", "--questions",
                                     "moves", "--every", "step", "--play"},
                                    keys);
    std::remove(path.c_str());
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_NE(played.out.find("Not an answer; type position=value for each, such as 4=12 9=30: "),
              std::string::npos);
    std::size_t at = 0;
    for (const std::string& verdict : verdicts) {
        const std::size_t found = played.out.find(verdict, at);
        EXPECT_NE(found, std::string::npos) << verdict;
        at = found == std::string::npos ? at : found;
    }
    EXPECT_NE(played.out.find("The end: the array is sorted; Right answers: moves " +
                              std::to_string(right) + " of " + std::to_string(answers.size())),
              std::string::npos);
    EXPECT_TRUE(played.out.ends_with("Right answers: moves " + std::to_string(right) + " of " +
                                     std::to_string(answers.size()) + "\n"))
        << played.out.substr(played.out.size() - std::min<std::size_t>(200, played.out.size()));
}

TEST(Quiz, TheTextListsEachQuestionWithItsAnswerForPeople) {
    const Result text = run_trace({"hoare", "--input", "descending", "--size", "8", "--quiz",
                                   "--questions", "splits", "--text"});
    ASSERT_EQ(text.status, 0) << text.err;
    const std::vector<std::string> lines = lines_of(text.out);
    const std::vector<Listed> questions =
        questions_of({"hoare", "--input", "descending", "--size", "8", "--questions", "splits"});
    ASSERT_EQ(lines.size(), 3 + 2 * questions.size());
    EXPECT_EQ(lines[0],
              "sortlab-trace: hoare sort of the descending array of 8 values; questions of splits, "
              "one a pass, seed 5489");
    EXPECT_EQ(lines[1], "question   step  kind    the question, then its answer");
    for (std::size_t k = 0; k < questions.size(); ++k) {
        EXPECT_NE(lines[2 + 2 * k].find(questions[k].prompt), std::string::npos);
        EXPECT_EQ(lines[3 + 2 * k].substr(25, questions[k].answer.size()), questions[k].answer);
    }
    EXPECT_EQ(lines.back(), std::to_string(questions.size()) + " questions: splits " +
                                std::to_string(questions.size()));
}

TEST(Quiz, OptionsOfThePracticeGoWithItAndItsKindsWithTheMethod) {
    struct Case {
        std::vector<const char*> args;
        const char* says;
    };
    const Case cases[] = {
        {{"heap", "--questions", "moves"}, "--questions and --every are for --quiz"},
        {{"heap", "--every", "step"}, "--questions and --every are for --quiz"},
        {{"heap", "--quiz", "--questions", "swaps"},
         "--questions takes moves, scans, counts and splits, separated by commas, or all, not "
         "'swaps'"},
        {{"heap", "--quiz", "--questions", "moves,moves"}, "--questions lists moves twice"},
        {{"heap", "--quiz", "--questions", "moves,"},
         "--questions takes moves, scans, counts and splits, separated by commas, or all, not ''"},
        {{"heap", "--quiz", "--every", "round"}, "--every takes step or pass, not 'round'"},
        {{"shell", "--quiz", "--questions", "scans"},
         "--questions scans: the Shell method has none; it asks moves and counts"},
        {{"bubble", "--quiz", "--questions", "moves,splits"},
         "--questions splits: the bubble exchange has none; it asks moves and counts"},
        {{"heap", "--input", "ascending", "--seed", "7", "--quiz", "--every", "step"},
         "--seed chooses a random array, or the questions of --every pass, neither of which "
         "--input ascending with --every step uses"},
        {{"heap", "--input", "ascending", "--seed", "7"},
         "--seed chooses a random array, which --input ascending does not use"},
    };
    for (const Case& c : cases) {
        const Result r = run_trace(c.args);
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), std::string("sortlab-trace: ") + c.says);
    }
    // The seed of a fixed array chooses the questions of one a pass; all is every kind there is.
    EXPECT_EQ(run_trace({"heap", "--input", "ascending", "--seed", "7", "--quiz", "--csv"}).status,
              0);
    EXPECT_EQ(questions_of({"hoare", "--input", "organ", "--size", "9", "--questions", "all"}),
              questions_of({"hoare", "--input", "organ", "--size", "9"}));
}

// The description tells tools the practice: its kinds with when they are put and the form of
// their answers, how often, the columns of the CSV, and each method's kinds.
TEST(Quiz, TheDescriptionHoldsThePracticesKindsAndEachMethodsQuestions) {
    const Result described = run_trace({"--describe"});
    ASSERT_EQ(described.status, 0);
    const std::string& json = described.out;
    EXPECT_NE(json.find("\"columns\": [\"question\", \"step\", \"until\", \"kind\", \"prompt\", "
                        "\"answer\", \"says\"]"),
              std::string::npos);
    EXPECT_NE(json.find("\"every\": [\"step\", \"pass\"]"), std::string::npos);
    for (const char* kind : {"moves", "scans", "counts", "splits"}) {
        EXPECT_NE(json.find(std::string("{\"name\": \"") + kind + "\", \"asked\": "),
                  std::string::npos)
            << kind;
    }
    for (const auto& [method, kinds] : kinds_by_method) {
        std::string list = "\"questions\": [";
        for (const std::string& kind : kinds) {
            list += (list.back() == '[' ? "\"" : ", \"") + kind + "\"";
        }
        const std::size_t block = json.find("      \"name\": \"" + method + "\",\n");
        ASSERT_NE(block, std::string::npos) << method;
        EXPECT_NE(json.find(list + "]", block), std::string::npos) << method;
    }
}

}  // namespace
