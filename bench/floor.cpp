// The floor for the session benchmark: the fastest program we can write that reads the same
// answers as sortlab and prints the same bytes for them, doing nothing that sortlab could not do
// too. It knows only what the benchmark's script uses: the main menu's 1, 3 and 4, the fill menu's
// 1, 2 and 3, and answers in plain decimal. The generator is seeded as sortlab seeds it, from the
// milliseconds since the system started, or with the number given as argument.
//
// What makes it fast, each a way open to sortlab as well: the screens of the two fixed fills are
// constant bytes made at compile time; a listing is made by rows of ten fields, two fields a
// store, into room that is checked once a screen; the summary line is a template with its two
// fields filled in; the generator makes its 624 words at a time, and a random fill takes its 200
// draws in one loop; output goes out in writes of at most 64 KiB, which a pipe takes whole, and
// before every read. A view lists the array as it finds it, as sortlab's does, though the floor
// knows which fill left it.
#include <time.h>
#include <unistd.h>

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

constexpr int values = 200;  // the array's length
constexpr int width = 4;     // a listing's field
constexpr int per_row = 10;

// -------------------------------------------------------------------------------------------
// Output: one write hands over at most 64 KiB, so a pipe takes each write whole. A screen is
// added only where it fits whole; else what is there goes out first.

constexpr size_t at_once = size_t{1} << 16;
char out[at_once];
size_t used = 0;

void flush() {
    for (size_t done = 0; done < used;) {
        const ssize_t written = write(1, out + done, used - done);
        if (written <= 0) {
            std::exit(1);
        }
        done += static_cast<size_t>(written);
    }
    used = 0;
}

// Room for BYTES more, the most a screen takes; where the screen goes.
char* room(size_t bytes) {
    if (used + bytes > at_once) {
        flush();
    }
    return out + used;
}

// Out of line, so that a text's copy is the C library's, which is faster on texts of this length
// than the string instructions the compiler puts in place of a copy of known size.
[[gnu::noinline]] void put(std::string_view text) {
    std::memcpy(room(text.size()), text.data(), text.size());
    used += text.size();
}

// -------------------------------------------------------------------------------------------
// Input: read 64 KiB at a time, output written before every read.

char in[at_once];
size_t taken = 0;
size_t filled = 0;

int get() {
    if (taken == filled) {
        flush();
        const ssize_t got = read(0, in, sizeof in);
        if (got <= 0) {
            return -1;
        }
        taken = 0;
        filled = static_cast<size_t>(got);
    }
    return static_cast<unsigned char>(in[taken++]);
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

// -------------------------------------------------------------------------------------------
// The generator: MT19937 on 32-bit words, all 624 twisted and tempered in one pass.

class Mt {
  public:
    explicit Mt(uint32_t seed) {
        words_[0] = seed;
        for (uint32_t k = 1; k < 624; ++k) {
            words_[k] = 1812433253U * (words_[k - 1] ^ (words_[k - 1] >> 30)) + k;
        }
    }
    // The next COUNT draws below BOUND, each the upper half of an output times BOUND.
    void draws(std::int16_t* into, size_t count, uint32_t bound) {
        while (count > 0) {
            if (next_ == 624) {
                refill();
            }
            const size_t take = count < 624 - next_ ? count : 624 - next_;
            for (size_t k = 0; k < take; ++k) {
                into[k] = static_cast<std::int16_t>(
                    (static_cast<std::uint64_t>(outputs_[next_ + k]) * bound) >> 32);
            }
            next_ += take;
            into += take;
            count -= take;
        }
    }

  private:
    static uint32_t twist(uint32_t word, uint32_t after, uint32_t far) {
        const uint32_t y = (word & 0x80000000U) | (after & 0x7fffffffU);
        return far ^ (y >> 1) ^ ((y & 1U) != 0 ? 0x9908b0dfU : 0U);
    }
    void refill() {
        size_t k = 0;
        for (; k < 624 - 397; ++k) {
            words_[k] = twist(words_[k], words_[k + 1], words_[k + 397]);
        }
        for (; k < 623; ++k) {
            words_[k] = twist(words_[k], words_[k + 1], words_[k + 397 - 624]);
        }
        words_[623] = twist(words_[623], words_[0], words_[396]);
        for (k = 0; k < 624; ++k) {
            uint32_t y = words_[k];
            y ^= y >> 11;
            y ^= (y << 7) & 0x9d2c5680U;
            y ^= (y << 15) & 0xefc60000U;
            y ^= y >> 18;
            outputs_[k] = y;
        }
        next_ = 0;
    }
    std::array<uint32_t, 624> words_{};
    std::array<uint32_t, 624> outputs_{};
    size_t next_ = 624;
};

// -------------------------------------------------------------------------------------------
// The texts, made at compile time.

// Fields of width 4 for 0..999.
constexpr auto fields = [] {
    std::array<std::array<char, width>, 1000> all{};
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

// VALUE right-aligned in the 10 characters from AT.
constexpr void field10(char* at, int value) {
    for (int k = 9; k >= 0; --k) {
        at[k] = value != 0 || k == 9 ? static_cast<char>('0' + value % 10) : ' ';
        value /= 10;
    }
}

constexpr std::string_view serii = "Serii = ";
constexpr std::string_view summa = " Kontrolnaya summa = ";
constexpr size_t summary_size = serii.size() + 10 + summa.size() + 10 + 1;
constexpr size_t listing_size = (per_row * width + 1) * (values / per_row);

// The summary line with its fields blank, filled in for each screen.
constexpr auto summary_template = [] {
    std::array<char, summary_size> line{};
    size_t at = 0;
    for (const char ch : serii) {
        line[at++] = ch;
    }
    at += 10;
    for (const char ch : summa) {
        line[at++] = ch;
    }
    line[summary_size - 1] = '\n';
    return line;
}();

// The listing and summary line of the array whose value at position I (from 1) is RULE(I).
template <int (*rule)(int)>
constexpr auto listing_of = [] {
    std::array<char, listing_size + summary_size> text{};
    size_t at = 0;
    int series = 0;
    int sum = 0;
    for (int i = 1; i <= values; ++i) {
        for (const char ch : fields[static_cast<size_t>(rule(i))]) {
            text[at++] = ch;
        }
        if (i % per_row == 0) {
            text[at++] = '\n';
        }
        series += i < values && rule(i) + 1 == rule(i + 1) ? 1 : 0;
        sum += rule(i);
    }
    for (const char ch : summary_template) {
        text[at++] = ch;
    }
    field10(text.data() + listing_size + serii.size(), series);
    field10(text.data() + listing_size + summary_size - 11, sum);
    return text;
}();

constexpr int ascending(int i) {
    return i;
}
constexpr int descending(int i) {
    return values + 1 - i;
}

constexpr std::string_view menu =
    "\x1b[H\x1b[2J-----------------------\nLaboratornaya rabota #2\n1. Zapolnenie Massivov\n"
    "2. Metodi Sortirovki\n3. Prosmotr massiva\n4. Exit\n-----------------------\n";
constexpr std::string_view fill_menu =
    "\x1b[H\x1b[2J-----------------------\n1. Slu4ayniy vibor\n2. Ot 1 to n\n"
    "3. Ot n down to 1\n-----------------------\n";
constexpr std::string_view fill_header = "\x1b[H\x1b[2JMassiv a:\n";
constexpr std::string_view view_header =
    "\x1b[H\x1b[2JMassiv a sortirovanniy v pryamom poryadke:\n";
constexpr size_t screen_size = view_header.size() + listing_size + summary_size;

// -------------------------------------------------------------------------------------------
// The array and its screens.

std::array<std::int16_t, values> a{};

// The listing of A by rows of ten, two fields a store, its series count and sum, and the summary
// line, from AT on; the end of what was written.
char* list(char* at) {
    for (size_t row = 0; row < values; row += per_row) {
        for (size_t k = 0; k < per_row; k += 2) {
            char two[2 * width];
            std::memcpy(two, fields[static_cast<size_t>(a[row + k])].data(), width);
            std::memcpy(two + width, fields[static_cast<size_t>(a[row + k + 1])].data(), width);
            std::memcpy(at, two, sizeof two);
            at += sizeof two;
        }
        *at++ = '\n';
    }
    std::int16_t series = 0;
    for (size_t k = 0; k + 1 < values; ++k) {
        series = static_cast<std::int16_t>(
            series + (static_cast<int>(a[k] < a[k + 1]) &
                      static_cast<int>(static_cast<std::int16_t>(a[k] + 1) == a[k + 1])));
    }
    const int sum = std::accumulate(a.begin(), a.end(), 0);
    std::memcpy(at, summary_template.data(), summary_size);
    field10(at + serii.size(), series);
    field10(at + summary_size - 11, sum);
    return at + summary_size;
}

// HEADER, then the listing and summary of the array.
void screen(std::string_view header) {
    char* at = room(screen_size);
    std::memcpy(at, header.data(), header.size());
    at = list(at + header.size());
    used = static_cast<size_t>(at - out);
}

// The fill screen of a fixed fill, the array stored as the fill stores it.
template <int (*rule)(int)>
void fixed_fill() {
    constexpr auto stored = [] {
        std::array<std::int16_t, values> all{};
        for (int i = 1; i <= values; ++i) {
            all[static_cast<size_t>(i - 1)] = static_cast<std::int16_t>(rule(i));
        }
        return all;
    }();
    a = stored;
    put(fill_header);
    put({listing_of<rule>.data(), listing_of<rule>.size()});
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
    put("\x1b[H\x1b[2J");
    for (;;) {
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
            if (choice == 1) {
                generator.draws(a.data(), values, values);
                screen(fill_header);
            } else if (choice == 2) {
                fixed_fill<ascending>();
            } else {
                fixed_fill<descending>();
            }
        } else if (choice == 3) {
            screen(view_header);
        } else {
            continue;
        }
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
