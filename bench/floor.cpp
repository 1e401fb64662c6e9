// The floor for the session benchmark: a program written only to print the bytes of the scripted
// session of fill and view screens as fast as it can, reading no input. It copies ready fields
// into a buffer of 64 KiB and writes the buffer whenever it is full.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

char out[1 << 16];
std::size_t used = 0;

void flush() {
    for (std::size_t at = 0; at < used;) {
        const ssize_t done = write(1, out + at, used - at);
        if (done <= 0) {
            std::exit(1);
        }
        at += static_cast<std::size_t>(done);
    }
    used = 0;
}

void put(const char* text, std::size_t length) {
    if (sizeof out - used < length) {
        flush();
    }
    std::memcpy(out + used, text, length);
    used += length;
}

void put(const std::string& text) {
    put(text.data(), text.size());
}

std::string field(long value, int width) {
    std::string digits = std::to_string(value);
    return std::string(digits.size() < static_cast<std::size_t>(width) ? width - digits.size() : 0,
                       ' ') +
           digits;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 4000;
    const std::string cls = "\x1b[H\x1b[2J";
    const std::string rule = "-----------------------\n";
    const std::string menu =
        cls + rule +
        "Laboratornaya rabota #2\n1. Zapolnenie Massivov\n2. Metodi Sortirovki\n"
        "3. Prosmotr massiva\n4. Exit\n" +
        rule;
    const std::string fills =
        cls + rule + "1. Slu4ayniy vibor\n2. Ot 1 to n\n3. Ot n down to 1\n" + rule;
    std::array<std::array<char, 4>, 1000> fields{};
    for (int v = 0; v < 1000; ++v) {
        std::memcpy(fields[static_cast<std::size_t>(v)].data(), field(v, 4).data(), 4);
    }
    std::mersenne_twister_engine<std::uint32_t, 32, 624, 397, 31, 0x9908b0df, 11, 0xffffffff, 7,
                                 0x9d2c5680, 15, 0xefc60000, 18, 1812433253>
        generator(5489);
    std::array<int, 200> values{};
    const std::string fill_header = cls + "Massiv a:\n";
    const std::string view_header = cls + "Massiv a sortirovanniy v pryamom poryadke:\n";
    const std::string menus = menu + fills;
    auto screen = [&](const std::string& header) {
        put(header);
        if (sizeof out - used < 1000) {
            flush();
        }
        char* at = out + used;  // a listing is 20 lines of 41 bytes
        int series = 0;
        int sum = 0;
        for (std::size_t i = 0; i < 200; ++i) {
            std::memcpy(at, fields[static_cast<std::size_t>(values[i])].data(), 4);
            at += 4;
            if (i % 10 == 9) {
                *at++ = '\n';
            }
            sum += values[i];
        }
        for (std::size_t i = 0; i + 1 < 200; ++i) {
            series += values[i] + 1 == values[i + 1] ? 1 : 0;
        }
        used = static_cast<std::size_t>(at - out);
        put("Serii = " + field(series, 10) + " Kontrolnaya summa = " + field(sum, 10) + "\n");
    };
    put(cls);
    for (int round = 0; round < rounds; ++round) {
        for (int kind = 0; kind < 3; ++kind) {  // ascending and view, descending and view, random
            put(menus);
            for (std::size_t i = 0; i < 200; ++i) {
                if (kind == 0) {
                    values[i] = static_cast<int>(i) + 1;
                } else if (kind == 1) {
                    values[i] = 200 - static_cast<int>(i);
                } else {
                    values[i] =
                        static_cast<int>((static_cast<std::uint64_t>(generator()) * 200) >> 32);
                }
            }
            screen(fill_header);
            if (kind < 2) {
                put(menu);
                screen(view_header);
            }
        }
    }
    put(menu);
    flush();
    return 0;
}
