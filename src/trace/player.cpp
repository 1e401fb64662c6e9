// The player's actions on keys, and the replay that takes it to an event.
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
};

void replayed(void* to, const EVENT& kind, SMALLINT p, SMALLINT q, SMALLINT value) {
    Replay& asked = *static_cast<Replay*>(to);
    asked.tally.count(kind, p, q, value);
    const Event& event = asked.tally.last;
    if (event.number <= asked.target) {
        apply(asked.parts, event, N);
    }
    if (event.number == asked.target) {
        std::copy(std::begin(A), std::begin(A) + N + 1, std::begin(asked.into->values));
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

void go_to(Player& player, long long target) {
    replay_to(player, std::clamp(target, 0LL, player.total));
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
    Replay asked{target, from, wanted, 0, &player.now, Tally{}, Parts{}};
    if (target == 0) {
        std::copy(player.start->begin(), player.start->end(), std::begin(player.now.values));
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
        go_to(player, player.now.at.number + 1);
        player.autoplay = player.now.at.number < player.total;
    }
}

Outcome on_key(Player& player, int key) {
    if (key < 0 || key == 'q' || key == 4) {  // the end of the keys, q, or Ctrl-D
        return Outcome::end;
    }
    if (key == 12) {  // Ctrl-L: the whole screen again, for the terminal's size as it is now
        return Outcome::redraw;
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
