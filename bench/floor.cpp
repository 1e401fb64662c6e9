// The floor for the session benchmark: a program written only to go fast, which reads the same
// answers as sortlab and prints the same bytes for them: it parses each answer, fills the array,
// lists it, counts the series and sums it, screen by screen, and writes 64 KiB at a time and
// before every read. It knows only what the benchmark's script uses: the main menu's 1, 3 and 4,
// the fill menu's 1, 2 and 3, and answers in plain decimal. The generator is seeded as sortlab
// seeds it, from the milliseconds since the system started, or with the number given as argument.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string_view>

namespace {

using std::size_t;
using std::uint32_t;

// Output: a buffer with room past its 64 KiB for a whole screen, written once a screen passes it.
constexpr size_t FULL = 1 << 16;
char out[FULL + 4096];
char* at = out;

void flush() {
    for (const char* from = out; from < at;) {
        const ssize_t done = write(1, from, static_cast<size_t>(at - from));
        if (done <= 0) {
            std::exit(1);
        }
        from += done;
    }
    at = out;
}

void put(std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    at += text.size();
}

// Input: read 64 KiB at a time, output written before every read.
char in[1 << 16];
const char* next = in;
const char* filled = in;

int get() {
    if (next == filled) {
        flush();
        const ssize_t got = read(0, in, sizeof in);
        if (got <= 0) {
            return -1;
        }
        next = in;
        filled = in + got;
    }
    return static_cast<unsigned char>(*next++);
}

void skip_line(int ch) {
    while (ch != '\n' && ch != -1) {
        ch = get();
    }
}

// The next answer: blanks and empty lines skipped, a decimal number, the rest of its line
// dropped; -1 at the end of input, 0 for anything that is no such number.
int answer() {
    int ch = get();
    while (ch != -1 && (ch <= ' ' || ch == 127)) {
        ch = get();
    }
    if (ch == -1) {
        return -1;
    }
    int value = 0;
    for (; ch >= '0' && ch <= '9'; ch = get()) {
        value = value * 10 + (ch - '0');
    }
    const bool whole = ch == -1 || ch <= ' ' || ch == 127;
    skip_line(ch);
    return whole && value < 100 ? value : 0;
}

// MT19937 on 32-bit words, its 624 words made afresh at a time and tempered 200 at a time.
struct Mt {
    std::array<uint32_t, 624> x{};
    size_t i = 624;
    explicit Mt(uint32_t seed) {
        x[0] = seed;
        for (uint32_t k = 1; k < 624; ++k) {
            x[k] = 1812433253u * (x[k - 1] ^ (x[k - 1] >> 30)) + k;
        }
    }
    void regenerate() {
        auto twist = [](uint32_t a, uint32_t b, uint32_t c) {
            const uint32_t y = (a & 0x80000000u) | (b & 0x7fffffffu);
            return c ^ (y >> 1) ^ ((y & 1u) != 0 ? 0x9908b0dfu : 0u);
        };
        size_t k = 0;
        for (; k < 624 - 397; ++k) {
            x[k] = twist(x[k], x[k + 1], x[k + 397]);
        }
        for (; k < 623; ++k) {
            x[k] = twist(x[k], x[k + 1], x[k + 397 - 624]);
        }
        x[623] = twist(x[623], x[0], x[396]);
        i = 0;
    }
    // The next 200 draws, each the upper half of the output times 200.
    void draws(std::int16_t* into) {
        for (int k = 0; k < 200;) {
            if (i == 624) {
                regenerate();
            }
            const size_t take = std::min<size_t>(624 - i, static_cast<size_t>(200 - k));
            for (size_t j = 0; j < take; ++j) {
                uint32_t y = x[i + j];
                y ^= y >> 11;
                y ^= (y << 7) & 0x9d2c5680u;
                y ^= (y << 15) & 0xefc60000u;
                y ^= y >> 18;
                into[static_cast<size_t>(k) + j] =
                    static_cast<std::int16_t>((static_cast<std::uint64_t>(y) * 200) >> 32);
            }
            i += take;
            k += static_cast<int>(take);
        }
    }
};

// Fields of width 4 for 0..999.
constexpr auto fields = [] {
    std::array<std::array<char, 4>, 1000> all{};
    for (int v = 0; v < 1000; ++v) {
        auto& f = all[static_cast<size_t>(v)];
        f = {' ', ' ', ' ', static_cast<char>('0' + v % 10)};
        if (v >= 10) {
            f[2] = static_cast<char>('0' + v / 10 % 10);
        }
        if (v >= 100) {
            f[1] = static_cast<char>('0' + v / 100);
        }
    }
    return all;
}();

// VALUE right-aligned in 10 characters (0..99999 here).
void field10(int value) {
    char f[10];
    std::memset(f, ' ', sizeof f);
    int k = 10;
    do {
        f[--k] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    std::memcpy(at, f, sizeof f);
    at += sizeof f;
}

std::array<std::int16_t, 200> a{};

// The listing of the array, its series count and sum, and the summary line.
void report() {
    char* p = at;
    for (size_t line = 0; line < 200; line += 10) {
        for (size_t k = 0; k < 10; ++k) {
            std::memcpy(p, fields[static_cast<size_t>(a[line + k])].data(), 4);
            p += 4;
        }
        *p++ = '\n';
    }
    at = p;
    std::int16_t series = 0;
    for (size_t k = 0; k + 1 < 200; ++k) {
        series = static_cast<std::int16_t>(
            series + (static_cast<int>(a[k] < a[k + 1]) &
                      static_cast<int>(static_cast<std::int16_t>(a[k] + 1) == a[k + 1])));
    }
    const int sum = std::accumulate(a.begin(), a.end(), 0);
    put("Serii = ");
    field10(series);
    put(" Kontrolnaya summa = ");
    field10(sum);
    put("\n");
}

}  // namespace

int main(int argc, char** argv) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto seed =
        argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10))
                 : static_cast<uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000 +
                                         static_cast<std::uint64_t>(now.tv_nsec) / 1000000);
    Mt generator(seed);
    constexpr std::string_view cls = "\x1b[H\x1b[2J";
    constexpr std::string_view menu =
        "\x1b[H\x1b[2J-----------------------\nLaboratornaya rabota #2\n1. Zapolnenie Massivov\n"
        "2. Metodi Sortirovki\n3. Prosmotr massiva\n4. Exit\n-----------------------\n";
    constexpr std::string_view fill_menu =
        "\x1b[H\x1b[2J-----------------------\n1. Slu4ayniy vibor\n2. Ot 1 to n\n"
        "3. Ot n down to 1\n-----------------------\n";
    put(cls);
    for (;;) {
        if (at >= out + FULL) {
            flush();
        }
        put(menu);
        int choice = answer();
        if (choice == -1) {
            put("\n");
            break;
        }
        if (choice == 4) {
            break;
        }
        if (choice == 1) {
            put(fill_menu);
            choice = answer();
            if (choice == -1) {
                put("\n");
                break;
            }
            if (choice < 1 || choice > 3) {
                continue;
            }
            put("\x1b[H\x1b[2JMassiv a:\n");
            if (choice == 1) {
                generator.draws(a.data());
            } else {
                for (size_t k = 0; k < 200; ++k) {
                    a[k] = static_cast<std::int16_t>(choice == 2 ? k + 1 : 200 - k);
                }
            }
        } else if (choice == 3) {
            put("\x1b[H\x1b[2JMassiv a sortirovanniy v pryamom poryadke:\n");
        } else {
            continue;
        }
        report();
        const int ch = get();
        if (ch == -1) {
            put("\n");
            break;
        }
        skip_line(ch);
    }
    flush();
    return 0;
}
