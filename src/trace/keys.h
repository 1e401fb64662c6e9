// The keys of a terminal from the bytes it sends: plain bytes, a lone Esc, the arrows and a few
// other named keys, with every other escape sequence skipped whole. It knows nothing of time.
#pragma once

#include <array>
#include <cstddef>

namespace sortlab::trace {

enum class KeyKind { byte, escape, up, down, right, left, home, end };

struct Key {
    KeyKind kind = KeyKind::byte;
    unsigned char byte = 0;  // for KeyKind::byte: the byte typed

    friend bool operator==(const Key&, const Key&) = default;
};

// The keys that one step of the decoder completes: none, one, or two (a lone Esc cut short by the
// byte after it, then that byte's own key).
struct Keys {
    std::array<Key, 2> key{};
    std::size_t count = 0;

    const Key* begin() const { return key.data(); }
    const Key* end() const { return key.data() + count; }
};

// A terminal sends Esc alone for the key of that name, and Esc as the start of a sequence for the
// others; only a pause tells the two apart. The decoder is fed the bytes as they come and told
// when the pause has passed (timed_out), so that whoever owns the clock decides how long it is.
class KeyDecoder {
  public:
    Keys feed(unsigned char byte);
    // No byte has come for the pause after an unfinished sequence: a lone Esc is the key, an
    // unfinished sequence is dropped. The end of the input is taken the same way.
    Keys timed_out();
    // Whether a sequence has been begun and not finished: the time to wait for its next byte.
    bool pending() const { return state_ != State::ground; }

  private:
    enum class State { ground, escape, csi, ss3 };
    Keys csi_final(unsigned char byte) const;

    State state_ = State::ground;
    // The parameter bytes of a CSI sequence, as far as they name a key: 0 for none yet, 1 to 99
    // for one number, -1 for anything that names no key of ours (several numbers, others).
    int parameter_ = 0;
    bool intermediate_ = false;  // a CSI with intermediate bytes names no key of ours
};

}  // namespace sortlab::trace
