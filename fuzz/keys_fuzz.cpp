// Fuzz target for the player's key decoder: arbitrary bytes as a terminal's input, the byte 0xff
// (which UTF-8 never holds, so no terminal sends it) standing for the pause after which a lone Esc
// is a key. The keys decoded byte by byte are checked against a reading of the same rules written
// here on the whole string.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "trace/keys.h"

namespace {

constexpr unsigned char pause = 0xff;
constexpr unsigned char escape = 0x1b;

using sortlab::trace::Key;
using sortlab::trace::KeyKind;

bool in_sequence(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x7e;
}

bool final_names(unsigned char byte, KeyKind& kind) {
    const std::string finals = "ABCDHF";
    const KeyKind kinds[] = {KeyKind::up,   KeyKind::down, KeyKind::right,
                             KeyKind::left, KeyKind::home, KeyKind::end};
    const std::size_t at = finals.find(static_cast<char>(byte));
    if (at == std::string::npos) {
        return false;
    }
    kind = kinds[at];
    return true;
}

// The key that a whole CSI sequence names: its parameter bytes, then its final byte.
void csi_key(const std::string& parameters, unsigned char final, std::vector<Key>& keys) {
    if (parameters.find_first_not_of("0123456789") != std::string::npos) {
        return;  // intermediates, separators, private markers: no key of the player's
    }
    std::string digits = parameters;
    digits.erase(0, digits.find_first_not_of('0'));
    if (digits.size() > 2) {
        return;
    }
    const int number = digits.empty() ? 0 : std::stoi(digits);
    KeyKind kind = KeyKind::byte;
    if (final == '~') {
        if (number == 1 || number == 7 || number == 4 || number == 8) {
            keys.push_back({number == 1 || number == 7 ? KeyKind::home : KeyKind::end, 0});
        }
    } else if (number <= 1 && final_names(final, kind)) {
        keys.push_back({kind, 0});
    }
}

// The sequence that starts with Esc at AT; where the next key starts.
std::size_t sequence(const std::string& in, std::size_t at, std::vector<Key>& keys) {
    const std::size_t next = at + 1;
    if (next == in.size() || static_cast<unsigned char>(in[next]) == pause) {
        keys.push_back({KeyKind::escape, 0});
        return next;
    }
    const auto introducer = static_cast<unsigned char>(in[next]);
    if (introducer == 'O') {
        if (next + 1 == in.size()) {
            return next + 1;
        }
        const auto byte = static_cast<unsigned char>(in[next + 1]);
        KeyKind kind = KeyKind::byte;
        if (byte == pause || !in_sequence(byte)) {
            return byte == pause ? next + 2 : next + 1;
        }
        if (final_names(byte, kind)) {
            keys.push_back({kind, 0});
        }
        return next + 2;
    }
    if (introducer != '[') {
        keys.push_back({KeyKind::escape, 0});
        return next;
    }
    std::size_t end = next + 1;
    while (end < in.size() && static_cast<unsigned char>(in[end]) >= 0x20 &&
           static_cast<unsigned char>(in[end]) < 0x40) {
        ++end;
    }
    if (end == in.size()) {
        return end;
    }
    const auto final = static_cast<unsigned char>(in[end]);
    if (final == pause) {
        return end + 1;
    }
    if (!in_sequence(final)) {
        return end;  // broken off: that byte is a key of its own
    }
    csi_key(in.substr(next + 1, end - next - 1), final, keys);
    return end + 1;
}

std::vector<Key> reference(const std::string& in) {
    std::vector<Key> keys;
    for (std::size_t at = 0; at < in.size();) {
        const auto byte = static_cast<unsigned char>(in[at]);
        if (byte == pause) {
            ++at;
        } else if (byte != escape) {
            keys.push_back({KeyKind::byte, byte});
            ++at;
        } else {
            at = sequence(in, at, keys);
        }
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    sortlab::trace::KeyDecoder decoder;
    std::vector<Key> decoded;
    for (std::size_t at = 0; at < size; ++at) {
        const sortlab::trace::Keys keys =
            data[at] == pause ? decoder.timed_out() : decoder.feed(data[at]);
        decoded.insert(decoded.end(), keys.begin(), keys.end());
    }
    const sortlab::trace::Keys last = decoder.timed_out();  // the end of the input
    decoded.insert(decoded.end(), last.begin(), last.end());
    if (decoder.pending()) {
        std::cerr << "a sequence is still pending after the end\n";
        std::abort();
    }
    if (decoded != reference(in)) {
        std::cerr << "the key decoder disagrees with the reference\n";
        std::abort();
    }
    return 0;
}
