// The player's loop: keys read from the terminal (or a test's reader) and decoded, each acted on,
// autoplay's delay waited for, and the screen drawn after each; the terminal given back on the
// way out.
#include "trace/play.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "console/platform.h"
#include "trace/keys.h"
#include "trace/player.h"
#include "trace/screen.h"

namespace sortlab::trace {
namespace {

// How long a lone Esc waits for the rest of a sequence, as full-screen terminal programs wait.
constexpr int esc_wait = 50;

// What next_key gives besides the keys.
constexpr int redrawn = -2;  // the terminal has another size, or the program was continued
constexpr int time_up = -3;  // the delay of autoplay has passed without a key

// The keys as they come: the bytes of the last read, and the keys of the last byte decoded.
struct KeyReader {
    long long (*read)(char* buffer, std::size_t size) = PLATFORMREAD;
    bool own_read = true;  // the platform's read, whose readiness can be waited for
    char bytes[64] = {};
    std::size_t taken = 0;
    std::size_t filled = 0;
    KeyDecoder decoder;
    Keys decoded;  // given from decoded_at on
    std::size_t decoded_at = 0;
    int failure = 0;  // errno of a failed read; -1 at the end of the keys
};

// The code of a key as next_key gives it.
int code_of(const Key& key) {
    switch (key.kind) {
        case KeyKind::byte:
            return key.byte;
        case KeyKind::escape:
            return esc_key;
        case KeyKind::right:
            return right_key;
        case KeyKind::left:
            return left_key;
        default:
            return other_key;
    }
}

// One read of keys: the platform's, which waits at most MILLISECONDS, or a test's.
void read_keys(KeyReader& keys, int milliseconds, bool& redraw, bool& timed_out) {
    const long long got = keys.own_read ? PLATFORMKEYS(keys.bytes, sizeof keys.bytes, milliseconds)
                                        : keys.read(keys.bytes, sizeof keys.bytes);
    if (got > 0) {
        keys.taken = 0;
        keys.filled = static_cast<std::size_t>(got);
    } else if (got == -ETIMEDOUT) {
        timed_out = true;
    } else if (got == -EINTR) {
        redraw = keys.own_read;  // a test's read is made again
    } else if (got == -EAGAIN) {
        if (PLATFORMAWAIT(0) != 0) {
            keys.failure = EAGAIN;
        }
    } else {
        keys.failure = got < 0 ? static_cast<int>(-got) : -1;
    }
}

// The next key (a byte, or a code above 255 for a key with a name), no_more_keys at their end,
// redrawn when the screen is to be drawn anew, or time_up when WAIT (milliseconds; -1 for ever)
// has passed. An unfinished escape sequence waits esc_wait for its rest: after that, a lone Esc
// is a key.
int next_key(KeyReader& keys, int wait) {
    for (;;) {
        if (keys.decoded_at < keys.decoded.count) {
            return code_of(keys.decoded.key[keys.decoded_at++]);
        }
        keys.decoded = Keys{};
        keys.decoded_at = 0;
        if (keys.taken < keys.filled) {
            keys.decoded = keys.decoder.feed(static_cast<unsigned char>(keys.bytes[keys.taken++]));
            continue;
        }
        if (keys.failure != 0) {
            if (keys.decoder.pending()) {  // the end of the keys ends a sequence too
                keys.decoded = keys.decoder.timed_out();
                continue;
            }
            return no_more_keys;
        }
        const bool pending = keys.decoder.pending();
        bool redraw = false;
        bool timed_out = false;
        read_keys(keys, pending ? esc_wait : wait, redraw, timed_out);
        if (redraw) {
            return redrawn;
        }
        if (timed_out && pending) {
            keys.decoded = keys.decoder.timed_out();
        } else if (timed_out) {
            return time_up;
        }
    }
}

}  // namespace

int play(const METHOD& method, const StartArray& start, std::string title, bool full,
         const Quiz* quiz, const WAYS& through) {
    Player player;
    player.method = &method;
    player.start = &start;
    player.full = full;
    Practice practice;
    if (quiz != nullptr) {
        practice.quiz = *quiz;
        player.practice = &practice;
    }
    KeyReader keys;
    if (through.READ != nullptr) {
        keys.read = through.READ;
        keys.own_read = false;
    }
    Screen screen = screen_for(start, std::move(title), through.WRITE == nullptr);
    replay_to(player, 0);
    const bool same = player.told.agrees(full);
    const bool raw = keys.own_read && PLATFORMTERMINAL(0);
    if (raw) {
        PLATFORMRAWKEYS(leave_screen);
    }
    // A screen that can no longer be written ends the player, however many keys still come.
    for (bool on = true; on;) {
        draw(player, screen);
        if (WRITEFAILED()) {
            break;
        }
        const int key = next_key(keys, player.autoplay ? delays[player.speed] : -1);
        if (key == redrawn) {
            screen.fresh = true;
        } else if (key == time_up) {
            play_on(player);
        } else {
            const Outcome outcome = on_key(player, key);
            screen.fresh = screen.fresh || outcome == Outcome::redraw;
            on = outcome != Outcome::end;
        }
    }
    WRITETEXT(leave_screen);
    if (quiz != nullptr) {
        WRITELINE(score_line(practice.score, quiz->kinds));
    }
    FLUSH();
    if (raw) {
        PLATFORMPLAINKEYS();
    }
    if (keys.failure > 0 && keys.failure != EAGAIN) {
        COMPLAIN("cannot read standard input", std::strerror(keys.failure));
    }
    const int status = CLOSECONSOLE();
    return same && (keys.failure <= 0) ? status : 1;
}

}  // namespace sortlab::trace
