// The player's state, what each key does to it, and the replay that takes it to any event: the
// sort is run again from the start, and the array taken as it stands at that event. In practice
// the player stops before the steps asked of, and takes and judges the answers.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "trace/events.h"
#include "trace/quiz.h"
#include "trace/words.h"

namespace sortlab::trace {

// Autoplay's delays between steps, in milliseconds, from slow to fast.
inline constexpr int delays[] = {1000, 500, 250, 100, 50, 20, 10, 5, 2, 1};

// The keys the player acts on: a byte, or one of these codes for a key with a name.
inline constexpr int esc_key = 256;
inline constexpr int right_key = 257;
inline constexpr int left_key = 258;
inline constexpr int other_key = 259;  // a named key that the player gives no meaning
inline constexpr int no_more_keys = -1;

// The picture at one event: the array at positions 1..n, the event and its totals, and the parts
// of the method's pictures as the events up to it have set them.
struct Picture {
    std::vector<SMALLINT> values;
    Event at;  // NUMBER 0: the start, before any event
    Parts parts;
};

// The practice under way: what it asks, the question put now and the answer being typed, what
// the last answer came to, the questions answered (by step and kind) and the score.
struct Practice {
    Quiz quiz;
    std::optional<Question> open;
    std::string typed;
    std::string said;  // the verdict of the last answer, or how to answer, until the next key
    std::set<std::pair<long long, Ask>> answered;
    Score score;
};

struct Player {
    const METHOD* method = nullptr;
    const StartArray* start = nullptr;
    bool full = false;    // the full counts: the plain form sorts, its comparisons are events
    long long total = 0;  // events of the whole sort
    Tally told;           // the tally of the last replay, which ran the whole sort
    Picture now;
    bool autoplay = false;
    std::size_t speed = 3;  // into delays
    bool typing = false;    // after g: a step number is being typed
    std::string typed;
    bool help = false;             // the keys' help is shown in place of the player, until a key
    Practice* practice = nullptr;  // the practice, when it is one

    int length() const { return static_cast<int>(start->size()) - 1; }
};

// Sorts the start again, the picture taken at event TARGET; returns the first event after FROM
// that is WANTED, or 0. The player's total is the events of the whole sort.
long long replay_to(Player& player, long long target, long long from = 0,
                    bool (*wanted)(const EVENT& kind) = nullptr);

// What a key comes to.
enum class Outcome { go_on, redraw, end };

// Acts on one key: on, back, to the next write or pass, to the end, to a step typed, autoplay
// and its speed, the keys' help, Ctrl-L (the whole screen drawn again), q, Ctrl-D and the end of
// the keys; in practice, the answer typed, checked with Enter or left with Esc.
Outcome on_key(Player& player, int key);

// Autoplay's step, when its delay has passed without a key.
void play_on(Player& player);

}  // namespace sortlab::trace
