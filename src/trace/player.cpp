// The player's actions on keys, the replay that takes it to an event, and in practice the stops
// before the steps asked of and the answers typed there.
#include "trace/player.h"

#include <algorithm>
#include <iterator>

#include "cli/messages.h"

namespace sortlab::trace {
namespace {

// What the replaying listener is asked for: the picture at TARGET into INTO, and the first event
// after FROM that is WANTED, with the tally of the events told.
struct Replay {
    long long target = 0;
    long long from = 0;
    bool (*wanted)(const EVENT& kind) = nullptr;
    long long found = 0;
    Picture* into = nullptr;
    Tally tally;
    Parts parts;  // as the events so far have set them
    int length = 0;
};

void replayed(void* to, const EVENT& kind, SMALLINT p, SMALLINT q, SMALLINT value) {
    Replay& asked = *static_cast<Replay*>(to);
    asked.tally.count(kind, p, q, value);
    const Event& event = asked.tally.last;
    if (event.number <= asked.target) {
        apply(asked.parts, event, asked.length);
    }
    if (event.number == asked.target) {
        std::copy(std::begin(A), std::begin(A) + asked.length + 1, asked.into->values.begin());
        asked.into->at = event;
        asked.into->parts = asked.parts;
    }
    if (asked.found == 0 && event.number > asked.from && asked.wanted != nullptr &&
        asked.wanted(kind)) {
        asked.found = event.number;
    }
}

bool writing(const EVENT& kind) {
    return kind.WRITES > 0;
}

bool marks(const EVENT& kind) {
    return kind.MARK;
}

// In practice, the first question not yet answered of the steps FROM..TO.
std::optional<Question> unanswered(const Player& player, long long from, long long to) {
    const Practice& practice = *player.practice;
    std::optional<Question> first;
    questions_of(*player.method, *player.start, player.full, practice.quiz, from, to,
                 [&practice, &first](const Question& question) {
                     if (practice.answered.contains({question.step, question.kind})) {
                         return true;
                     }
                     first = question;
                     return false;
                 });
    return first;
}

// In practice, the first question not yet answered of the steps after the one shown up to
// TARGET: the player is taken to the step before it and puts it. False when there is none.
bool asks_before(Player& player, long long target) {
    std::optional<Question> first = unanswered(player, player.now.at.number + 1, target);
    if (!first) {
        return false;
    }
    replay_to(player, first->step - 1);
    player.practice->open = std::move(first);
    player.practice->typed.clear();
    player.autoplay = false;
    return true;
}

// To the event TARGET, or in practice to the first question on the way.
void go_to(Player& player, long long target) {
    target = std::clamp(target, 0LL, player.total);
    if (player.practice != nullptr && target > player.now.at.number &&
        asks_before(player, target)) {
        return;
    }
    replay_to(player, target);
}

// The question put now is answered (or left): counted, and the player goes on to its step, unless
// another question is put before the same step, which the next key on puts, the verdict on this
// one seen meanwhile.
void settle(Player& player, bool right) {
    Practice& practice = *player.practice;
    const Question question = *practice.open;
    const auto kind = static_cast<std::size_t>(question.kind);
    practice.score.asked[kind] += 1;
    practice.score.right[kind] += right ? 1 : 0;
    practice.answered.insert({question.step, question.kind});
    practice.open.reset();
    practice.typed.clear();
    if (!unanswered(player, question.step, question.step)) {
        replay_to(player, question.step);
    }
}

// A key while a question is put: a character of the answer, a correction, Enter to check it, or
// Esc to leave the question, its answer shown.
void on_answer_key(Player& player, int key) {
    Practice& practice = *player.practice;
    const Question& question = *practice.open;
    const bool character = (key >= '0' && key <= '9') || key == '=' || key == ' ' || key == ',' ||
                           key == '-' || key == '+';
    if (character) {
        if (practice.typed.size() < 60) {
            practice.typed += static_cast<char>(key);
        }
    } else if (key == 127 || key == 8) {
        if (!practice.typed.empty()) {
            practice.typed.pop_back();
        }
    } else if (key == '\r' || key == '\n') {
        const Verdict verdict = judged(question, practice.typed);
        if (verdict == Verdict::unread) {
            practice.said = std::string("Type ") +
                            std::string(ask_rows[static_cast<std::size_t>(question.kind)].form);
            return;
        }
        const bool right = verdict == Verdict::right;
        practice.said = right ? "Right: " + question.answer
                              : "Wrong: it is " + question.answer + ", not " + practice.typed;
        settle(player, right);
    } else if (key == esc_key) {
        practice.said = "Not answered: it is " + question.answer;
        settle(player, false);
    }
}

// A key while a step number is typed after g.
void on_typed_key(Player& player, int key) {
    if (key >= '0' && key <= '9') {
        if (player.typed.size() < 12) {
            player.typed += static_cast<char>(key);
        }
    } else if (key == 127 || key == 8) {
        if (!player.typed.empty()) {
            player.typed.pop_back();
        }
    } else {
        player.typing = false;
        if ((key == '\r' || key == '\n') && !player.typed.empty()) {
            unsigned long long step_number = 0;
            cli::whole_number(player.typed, 0, 999999999999, step_number);
            go_to(player, static_cast<long long>(step_number));
        }
    }
}

}  // namespace

long long replay_to(Player& player, long long target, long long from,
                    bool (*wanted)(const EVENT& kind)) {
    Replay asked{target, from, wanted, 0, &player.now, Tally{}, Parts{}, player.length()};
    player.now.values.resize(player.start->size());
    if (target == 0) {
        std::copy(player.start->begin(), player.start->end(), player.now.values.begin());
        player.now.at = Event{};
        player.now.parts = Parts{};
    }
    sort_told(*player.method, *player.start, {replayed, &asked}, player.full);
    player.told = asked.tally;
    player.total = player.told.last.number;
    return asked.found;
}

void play_on(Player& player) {
    if (player.autoplay) {
        go_to(player, player.now.at.number + 1);  // a question on the way stops it
        player.autoplay = player.autoplay && player.now.at.number < player.total;
    }
}

Outcome on_key(Player& player, int key) {
    if (key < 0 || key == 'q' || key == 4) {  // the end of the keys, q, or Ctrl-D
        return Outcome::end;
    }
    if (player.help) {  // any key leaves the keys' help, and does nothing more
        player.help = false;
        return Outcome::redraw;
    }
    if (key == 12) {  // Ctrl-L: the whole screen again, for the terminal's size as it is now
        return Outcome::redraw;
    }
    if (key == '?' && !player.typing) {
        player.help = true;
        player.autoplay = false;
        return Outcome::redraw;
    }
    if (player.practice != nullptr) {
        player.practice->said.clear();
        if (player.practice->open) {
            on_answer_key(player, key);
            return Outcome::go_on;
        }
    }
    if (player.typing) {
        on_typed_key(player, key);
        return Outcome::go_on;
    }
    const long long now = player.now.at.number;
    const bool autoplay = player.autoplay;
    player.autoplay = false;  // any key but + and - stops autoplay
    switch (key) {
        case '\r':
        case '\n':
        case ' ':
        case right_key:
            go_to(player, now + 1);
            break;
        case 'b':
        case left_key:
            go_to(player, now - 1);
            break;
        case esc_key:
            break;  // stops autoplay, as any key does, and leaves a step number being typed
        case 'm':
        case 'p': {
            const long long found = replay_to(player, now, now, key == 'm' ? writing : marks);
            go_to(player, found != 0 ? found : player.total);
            break;
        }
        case 'e':
            go_to(player, player.total);
            break;
        case 'g':
            player.typing = true;
            player.typed.clear();
            break;
        case 'a':
            player.autoplay = !autoplay && now < player.total;
            break;
        case '+':
        case '=':
            player.autoplay = autoplay;
            player.speed = std::min(player.speed + 1, std::size(delays) - 1);
            break;
        case '-':
            player.autoplay = autoplay;
            player.speed = player.speed > 0 ? player.speed - 1 : 0;
            break;
        default:
            player.autoplay = autoplay;  // a key of no meaning changes nothing
            break;
    }
    return Outcome::go_on;
}

}  // namespace sortlab::trace
