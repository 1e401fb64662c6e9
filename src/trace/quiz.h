// The practice of the player: questions put before chosen steps of a sort, each of a kind that the
// method's rows give (an event that writes, the steps of a scan, a pass that begins), with its
// expected answer read off the very events the sort tells; and the answers typed, read and judged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "trace/events.h"

namespace sortlab::trace {

// The kinds of question, in the order in which the questions of one step are put: the nearest
// prediction first.
enum class Ask : unsigned char { moves, scans, counts, splits };
inline constexpr std::size_t ask_kinds = 4;

// A kind of question as the options, the help, the description and the player name it: its word,
// when it is put, and the form of its answer, with an example.
struct AskRow {
    Ask kind;
    std::string_view name;
    std::string_view asked;
    std::string_view form;
};
inline constexpr AskRow ask_rows[ask_kinds] = {
    {Ask::moves, "moves",
     "before each step that writes into the array: which positions change, and to what",
     "position=value for each, such as 4=12 9=30"},
    {Ask::scans, "scans", "before the first step of each scan or sift: where it stops",
     "a position, such as 7"},
    {Ask::counts, "counts",
     "as each pass, partition, sift, take or round begins: M and C at its end",
     "M then C, such as 12 30"},
    {Ask::splits, "splits",
     "as each partition begins: where its stretch splits, the parts A[L]..A[J] and A[I]..A[R]",
     "J then I, such as 3 5"},
};

// How often a question is put: before every step that one of the kinds chosen asks of, or once a
// pass, partition, sift, take or round, the step and the kind chosen among them by the seed.
enum class Every : unsigned char { step, pass };
inline constexpr std::string_view every_names[] = {"step", "pass"};

using AskChoice = std::array<bool, ask_kinds>;  // by the kinds' order

// What a practice asks.
struct Quiz {
    AskChoice kinds{};
    Every every = Every::pass;
    std::uint32_t seed = 5489;
};

// The kinds of question that METHOD's events give: moves where an event writes, scans where an
// event is a step of a scan, counts where an event begins a pass, and splits where one begins a
// partition of a stretch.
AskChoice kinds_of(const METHOD& method);

// One question: put before the event STEP (the player showing the one before it), settled by the
// event UNTIL; its words, its expected answer as text and as numbers, and the sentence of STEP,
// shown once it is answered.
struct Question {
    Ask kind = Ask::moves;
    long long step = 0;
    long long until = 0;
    std::string prompt;
    std::string answer;
    std::vector<long long> expected;  // moves: position, value, ...; else the numbers in order
    std::string says;
};

// Sorts START with METHOD, its plain form with FULL, and hands each question that QUIZ puts and
// whose step lies in FROM..TO to TAKE, in the order they are put, until TAKE returns false. The
// questions are the same whichever steps are asked for.
void questions_of(const METHOD& method, const StartArray& start, bool full, const Quiz& quiz,
                  long long from, long long to, const std::function<bool(const Question&)>& take);

// What a typed answer comes to: not an answer of the question's form, right, or wrong.
enum class Verdict { unread, right, wrong };
Verdict judged(const Question& question, std::string_view typed);

// The questions put and answered right, by kind.
struct Score {
    std::array<int, ask_kinds> asked{};
    std::array<int, ask_kinds> right{};
};

// "Right answers: moves 3 of 5, scans 1 of 2", the kinds of KINDS in order.
std::string score_line(const Score& score, const AskChoice& kinds);

// The kinds of KINDS as a list for people: "moves, scans and counts".
std::string kinds_text(const AskChoice& kinds);

}  // namespace sortlab::trace
