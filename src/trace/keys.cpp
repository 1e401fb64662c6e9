// The decoder of a terminal's keys: a state machine over the bytes, after ECMA-48's forms of the
// escape sequences (CSI: parameters, intermediates, one final byte; SS3: one byte).
#include "trace/keys.h"

namespace sortlab::trace {
namespace {

constexpr unsigned char escape_byte = 0x1b;

Keys none() {
    return {};
}

Keys one(Key key) {
    Keys keys;
    keys.key[0] = key;
    keys.count = 1;
    return keys;
}

Keys plain(unsigned char byte) {
    return one(Key{KeyKind::byte, byte});
}

Keys named(KeyKind kind) {
    return one(Key{kind, 0});
}

// The key that the final byte of an SS3 or a plain CSI sequence names, if any.
bool named_by_final(unsigned char byte, KeyKind& kind) {
    switch (byte) {
        case 'A':
            kind = KeyKind::up;
            return true;
        case 'B':
            kind = KeyKind::down;
            return true;
        case 'C':
            kind = KeyKind::right;
            return true;
        case 'D':
            kind = KeyKind::left;
            return true;
        case 'H':
            kind = KeyKind::home;
            return true;
        case 'F':
            kind = KeyKind::end;
            return true;
        default:
            return false;
    }
}

// Within an escape sequence only the bytes from space to tilde belong to it; any other byte
// breaks it off and is a key of its own.
bool in_sequence(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x7e;
}

}  // namespace

Keys KeyDecoder::feed(unsigned char byte) {
    switch (state_) {
        case State::ground:
            if (byte == escape_byte) {
                state_ = State::escape;
                return none();
            }
            return plain(byte);
        case State::escape:
            if (byte == '[' || byte == 'O') {
                state_ = byte == '[' ? State::csi : State::ss3;
                parameter_ = 0;
                intermediate_ = false;
                return none();
            }
            {
                // Esc, then a byte that begins no sequence: the Esc was a key of its own, and the
                // byte is decoded afresh (a second Esc may begin a sequence in its turn).
                state_ = State::ground;
                Keys keys = feed(byte);
                keys.key[1] = keys.key[0];
                keys.key[0] = Key{KeyKind::escape, 0};
                keys.count += 1;
                return keys;
            }
        case State::ss3: {
            state_ = State::ground;
            if (!in_sequence(byte)) {
                return feed(byte);
            }
            KeyKind kind = KeyKind::byte;
            return named_by_final(byte, kind) ? named(kind) : none();
        }
        case State::csi:
            if (!in_sequence(byte)) {
                state_ = State::ground;
                return feed(byte);
            }
            if (byte >= 0x40) {
                state_ = State::ground;
                return csi_final(byte);
            }
            if (byte < 0x30) {
                intermediate_ = true;
            } else if (byte <= '9' && parameter_ >= 0) {
                parameter_ = parameter_ * 10 + (byte - '0');
                if (parameter_ > 99) {
                    parameter_ = -1;
                }
            } else {
                parameter_ = -1;  // a separator, a private marker: no key of ours
            }
            return none();
    }
    return none();
}

Keys KeyDecoder::csi_final(unsigned char byte) const {
    if (intermediate_ || parameter_ < 0) {
        return none();
    }
    KeyKind kind = KeyKind::byte;
    if (byte == '~') {
        if (parameter_ == 1 || parameter_ == 7) {
            return named(KeyKind::home);
        }
        if (parameter_ == 4 || parameter_ == 8) {
            return named(KeyKind::end);
        }
        return none();
    }
    if (parameter_ <= 1 && named_by_final(byte, kind)) {
        return named(kind);
    }
    return none();
}

Keys KeyDecoder::timed_out() {
    const bool lone_escape = state_ == State::escape;
    state_ = State::ground;
    return lone_escape ? named(KeyKind::escape) : none();
}

}  // namespace sortlab::trace
