// The number formats and the reader of answers, one table each, and every 16-bit value read back
// in every base.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "app/mainloop.h"
#include "array/listing.h"
#include "console/console.h"
#include "support.h"

using sortlab::Read;
using sortlab::SMALLINT;
using testing_support::Console;

namespace {

TEST(NumberFormats, IntegersAndRealsAreRightAlignedAndNeverCut) {
    struct Row {
        bool real;
        double value;
        int width;
        const char* shown;
    };
    const Row rows[] = {
        {false, 7, 4, "   7"},
        {false, 20100, 10, "     20100"},
        {false, 123456, 4, "123456"},
        {false, -5, 4, "  -5"},
        {false, 0, 4, "   0"},
        {false, -32768, 6, "-32768"},
        {false, 200, 0, "200"},
        {true, 0.0, 6, "     0"},
        {true, 127.0, 6, "   127"},
        {true, 58229.0, 6, " 58229"},
        {true, 1234567.0, 6, "1234567"},
        {true, 20100.0, 10, "     20100"},
        // Beyond 32-bit long: exact wherever long is 32 bits wide, up to 2^53.
        {true, 3e9, 6, "3000000000"},
        {true, -3e9, 12, " -3000000000"},
        {true, 9007199254740992.0, 0, "9007199254740992"},
    };
    for (const Row& row : rows) {
        Console console;
        if (row.real) {
            sortlab::WRITEREAL(row.value, row.width);
        } else {
            sortlab::WRITEINT(static_cast<long long>(row.value), row.width);
        }
        EXPECT_EQ(console.output(), row.shown) << row.value << " in " << row.width;
    }
}

TEST(NumberFormats, EverySmallintInAListingField) {
    // Over 300 KB, so that fields also meet the end of the output buffer at every offset.
    Console console;
    std::string expected;
    for (long value = -32768; value <= 32767; ++value) {
        sortlab::WRITEINT(value, 4);
        expected += testing_support::field(value, 4);
    }
    EXPECT_EQ(console.output(), expected);
}

TEST(NumberFormats, EveryLongLongInFull) {
    const struct {
        long long value;
        const char* shown;
    } rows[] = {
        {std::numeric_limits<long long>::max(), "9223372036854775807"},
        {std::numeric_limits<long long>::min(), "-9223372036854775808"},
        {4294967296LL, "4294967296"},
    };
    for (const auto& row : rows) {
        Console console;
        sortlab::WRITEINT(row.value, 22);
        EXPECT_EQ(console.output(), std::string(22 - std::strlen(row.shown), ' ') + row.shown);
    }
}

// Around every power of ten, where a number gains a digit, and at the ends of long long: in full
// (width 0), in a field of 20 and in one of 24; and each as the digits of a line built whole.
TEST(NumberFormats, EveryNumberOfDigits) {
    std::vector<long long> values = {0, std::numeric_limits<long long>::max(),
                                     std::numeric_limits<long long>::min()};
    long long power = 1;
    for (int digits = 1; digits <= 18; ++digits) {
        power *= 10;
        for (const long long near : {power - 1, power, power + 1}) {
            values.push_back(near);
            values.push_back(-near);
        }
    }
    for (const long long value : values) {
        for (const int width : {0, 20, 24}) {
            Console console;
            sortlab::WRITEINT(value, width);
            EXPECT_EQ(console.output(), testing_support::field(value, width))
                << value << " in " << width;
        }
        char line[24];
        const char* const end = sortlab::DIGITSINTO(line, value);
        EXPECT_EQ(std::string(static_cast<const char*>(line), end),
                  testing_support::field(value, 0));
    }
}

// Every number around the small ones that come from a table (0..999) and past them, against the
// standard library's digits; whatever it stores stays within the 20 bytes it may use.
TEST(NumberFormats, DigitsOfEveryNumberNearTheSmallOnes) {
    for (long long value = -1100; value <= 11000; ++value) {
        std::array<char, 40> line{};
        line.fill('#');
        const char* const end = sortlab::DIGITSINTO(line.data(), value);
        ASSERT_EQ(std::string(static_cast<const char*>(line.data()), end), std::to_string(value));
        EXPECT_EQ(sortlab::SIGNEDLENGTH(value), static_cast<int>(std::to_string(value).size()));
        EXPECT_EQ(std::string(line.begin() + 20, line.end()), std::string(20, '#')) << value;
    }
}

TEST(NumberFormats, TextLinesAndClearScreen) {
    Console console;
    sortlab::CLRSCR();
    sortlab::WRITETEXT("ab");
    sortlab::WRITELINE("cd");
    sortlab::ENDLINE();
    EXPECT_EQ(console.output(),
              "\x1b[H\x1b[2J"
              "abcd\n\n");
}

struct ReadRow {
    std::string typed;
    Read kind;
    SMALLINT value;    // the answer, when kind is NUMBER
    std::string rest;  // the input left for the next read
};

void expect_read(const ReadRow& row) {
    Console console(row.typed);
    SMALLINT answer = 12345;
    const Read kind = sortlab::READANSWER(answer);
    const std::string shown = row.typed.size() > 40 ? row.typed.substr(0, 40) + "..." : row.typed;
    EXPECT_EQ(kind, row.kind) << '"' << shown << '"';
    EXPECT_EQ(answer, row.kind == Read::NUMBER ? row.value : 0) << '"' << shown << '"';
    EXPECT_EQ(console.rest(), row.rest) << '"' << shown << '"';
    // Only the end of input prints anything: one line end.
    EXPECT_EQ(console.output(), kind == Read::END ? "\n" : "") << '"' << shown << '"';
}

TEST(ReadAnswer, WholeNumbersInEveryForm) {
    const ReadRow rows[] = {
        {"7\n", Read::NUMBER, 7, ""},
        {"  3\n", Read::NUMBER, 3, ""},
        {"\n  3\nnext\n", Read::NUMBER, 3, "next\n"},
        {"\n\n\t \r\n3\n", Read::NUMBER, 3, ""},
        {"\x7f\x01"
         "3\n",
         Read::NUMBER, 3, ""},
        {"2 3\nnext\n", Read::NUMBER, 2, "next\n"},
        {"3\r\n5\n", Read::NUMBER, 3, "5\n"},
        {"3", Read::NUMBER, 3, ""},
        {"3 and more", Read::NUMBER, 3, ""},
        {"007\n", Read::NUMBER, 7, ""},
        {"$3\n", Read::NUMBER, 3, ""},
        {"+3\n", Read::NUMBER, 3, ""},
        {"-0\n", Read::NUMBER, 0, ""},
        {"0\n", Read::NUMBER, 0, ""},
        {"-1\n", Read::NUMBER, -1, ""},
        {"$1a\n", Read::NUMBER, 26, ""},
        {"$1A\n", Read::NUMBER, 26, ""},
        {"x1A\n", Read::NUMBER, 26, ""},
        {"X1a\n", Read::NUMBER, 26, ""},
        {"0x1A\n", Read::NUMBER, 26, ""},
        {"0X1A\n", Read::NUMBER, 26, ""},
        {"0x001A\n", Read::NUMBER, 26, ""},
        {"-$1A\n", Read::NUMBER, -26, ""},
        {"+$1A\n", Read::NUMBER, 26, ""},
        {"-x1A\n", Read::NUMBER, -26, ""},
        {"-0x1A\n", Read::NUMBER, -26, ""},
        {"+0X1a\n", Read::NUMBER, 26, ""},
        {"%101\n", Read::NUMBER, 5, ""},
        {"-%101\n", Read::NUMBER, -5, ""},
        {"+%101\n", Read::NUMBER, 5, ""},
        {"&17\n", Read::NUMBER, 15, ""},
        {"-&17\n", Read::NUMBER, -15, ""},
        {"+&17\n", Read::NUMBER, 15, ""},
        {std::string(5000, '0') + "3\n", Read::NUMBER, 3, ""},
        {std::string("-").append(5000, '0').append("3\n"), Read::NUMBER, -3, ""},
        {std::string("$").append(5000, '0').append("F\n"), Read::NUMBER, 15, ""},
    };
    for (const ReadRow& row : rows) {
        expect_read(row);
    }
}

TEST(ReadAnswer, RangeLimitsAndOnePastThemInEveryBase) {
    const ReadRow rows[] = {
        {"32767\n", Read::NUMBER, 32767, ""},
        {"-32768\n", Read::NUMBER, -32768, ""},
        {"32768\n", Read::NONE, 0, ""},
        {"-32769\n", Read::NONE, 0, ""},
        {"$7FFF\n", Read::NUMBER, 32767, ""},
        {"-$8000\n", Read::NUMBER, -32768, ""},
        {"$8000\n", Read::NONE, 0, ""},
        {"-$8001\n", Read::NONE, 0, ""},
        {"$FFFF\n", Read::NONE, 0, ""},
        {"0x7fff\n", Read::NUMBER, 32767, ""},
        {"0x8000\n", Read::NONE, 0, ""},
        {"-0x8000\n", Read::NUMBER, -32768, ""},
        {"-x8001\n", Read::NONE, 0, ""},
        {"%111111111111111\n", Read::NUMBER, 32767, ""},
        {"%1000000000000000\n", Read::NONE, 0, ""},
        {"-%1000000000000000\n", Read::NUMBER, -32768, ""},
        {"-%1000000000000001\n", Read::NONE, 0, ""},
        {"&77777\n", Read::NUMBER, 32767, ""},
        {"&100000\n", Read::NONE, 0, ""},
        {"-&100000\n", Read::NUMBER, -32768, ""},
        {"-&100001\n", Read::NONE, 0, ""},
        {"65538\n", Read::NONE, 0, ""},
        {"4294967298\n", Read::NONE, 0, ""},
        {"-4294967298\n", Read::NONE, 0, ""},
        {"18446744073709551618\n", Read::NONE, 0, ""},
        {"$10002\n", Read::NONE, 0, ""},
        {std::string(100000, '9') + "\n", Read::NONE, 0, ""},
    };
    for (const ReadRow& row : rows) {
        expect_read(row);
    }
}

TEST(ReadAnswer, GroupsThatAreNoWholeNumber) {
    const char* const groups[] = {
        "abc", "2x",  "$",   "0x",       "0X",        "x",     "X",    "%",     "&",    "+",   "-",
        "1.5", "$-5", "x-5", "%2",       "&8",        "1a",    "00x1", "0x0x1", "--1",  "+-1", "3-",
        "$G",  "1,5", "1e3", "\xc3\xa9", "3\xc3\xa9", "0b101", "x+1",  "++1",   "\x80",
    };
    for (const char* group : groups) {
        expect_read({std::string(group) + "\nnext\n", Read::NONE, 0, "next\n"});
        expect_read({std::string(group) + " 3\nnext\n", Read::NONE, 0, "next\n"});
    }
}

TEST(ReadAnswer, EndOfInputBeforeAnyAnswer) {
    for (const char* typed : {"", " ", "\n", "\n\n  \t\r\n", "\x7f"}) {
        expect_read({typed, Read::END, 0, ""});
    }
}

TEST(ReadAnswer, EveryValueReadsBackInEveryBase) {
    auto in_base = [](long magnitude, int base) {
        std::string digits;
        do {
            digits.insert(digits.begin(), "0123456789ABCDEF"[magnitude % base]);
            magnitude /= base;
        } while (magnitude > 0);
        return digits;
    };
    const char* const hex_prefixes[] = {"$", "x", "X", "0x", "0X"};
    std::string typed;
    for (long value = -32768; value <= 32767; ++value) {
        const long magnitude = value < 0 ? -value : value;
        const std::string sign = value < 0 ? "-" : (value % 3 == 0 ? "+" : "");
        typed += sign + in_base(magnitude, 10) + "\n";
        typed += sign + hex_prefixes[magnitude % 5] + in_base(magnitude, 16) + "\n";
        typed += sign + "%" + in_base(magnitude, 2) + "\n";
        typed += sign + "&" + in_base(magnitude, 8) + " tail\n";
    }
    Console console(typed);
    for (long value = -32768; value <= 32767; ++value) {
        for (int form = 0; form < 4; ++form) {
            SMALLINT answer = 0;
            ASSERT_EQ(sortlab::READANSWER(answer), Read::NUMBER) << value << " form " << form;
            ASSERT_EQ(answer, value) << "form " << form;
        }
    }
    SMALLINT answer = 0;
    EXPECT_EQ(sortlab::READANSWER(answer), Read::END);
}

TEST(WaitEnter, DropsOneLineWhateverItHolds) {
    struct Row {
        std::string typed;
        bool going;
        std::string rest;
    };
    const Row rows[] = {
        {"\nnext\n", true, "next\n"},
        {"3 4 abc\nnext\n", true, "next\n"},
        {std::string(100000, 'z') + "\nnext", true, "next"},
        {"last line without a line end", true, ""},
        {"", false, ""},
    };
    for (const Row& row : rows) {
        Console console(row.typed);
        EXPECT_EQ(sortlab::WAITENTER(), row.going) << row.typed.substr(0, 30);
        EXPECT_EQ(console.rest(), row.rest);
        EXPECT_EQ(console.output(), row.going ? "" : "\n");
    }
}

// Whole sessions on scripted reads: what the screen shows, the exit status and the one line on
// standard error, whatever the reads of standard input bring.
TEST(ConsoleInput, SessionsOnEveryKindOfRead) {
    const std::string menu = testing_support::CLS + testing_support::MAIN_MENU;
    const std::string start = testing_support::CLS + menu;
    const std::string zero_view = testing_support::view_screen(testing_support::Values{});
    const std::string ascending_fill = testing_support::CLS + testing_support::FILL_MENU +
                                       testing_support::CLS + testing_support::FILL_HEADER +
                                       testing_support::listing(testing_support::ascending()) +
                                       testing_support::summary(199, 20100);
    const std::string eio =
        std::string("sortlab: cannot read standard input: ") + std::strerror(EIO) + "\n";
    struct Row {
        const char* what;
        std::vector<testing_support::Event> reads;
        std::string shown;
        int status;
        std::string errors;
        int reads_made;  // -1 where it does not matter
    };
    const Row rows[] = {
        {"odd chunks, a group and a line end split across reads",
         {{"  +0"}, {"0"}, {"1\r"}, {"\n2"}, {"\n"}, {"\n3"}, {"\n"}, {"\n4\n"}},
         start + ascending_fill + menu +
             testing_support::view_screen(testing_support::ascending()) + menu,
         0,
         "",
         8},
        {"interrupted reads are made again",
         {{"", EINTR}, {"3\n"}, {"", EINTR}, {"", EINTR}, {"\n4\n"}},
         start + zero_view + menu,
         0,
         "",
         5},
        {"a non-blocking input is waited on, then read",
         {{"", EAGAIN}, {"3\n"}, {"", EAGAIN}, {"\n4\n"}},
         start + zero_view + menu,
         0,
         "",
         4},
        {"a failed read after some bytes ends the session like the end of input",
         {{"3\n"}, {"", EIO}},
         start + zero_view + "\n",
         1,
         eio,
         2},
        {"a failed first read",
         {{"", EISDIR}},
         start + "\n",
         1,
         std::string("sortlab: cannot read standard input: ") + std::strerror(EISDIR) + "\n",
         1},
        {"the end of input is final: the wait for Enter does not read again",
         {{"3"}, {""}, {"\n4\n"}},
         start + zero_view + "\n",
         0,
         "",
         2},
    };
    for (const Row& row : rows) {
        testing_support::fresh_run();  // each row is a run of its own
        testing_support::Console console(row.reads);
        sortlab::CLRSCR();
        sortlab::MAINLOOP();
        EXPECT_EQ(sortlab::CLOSECONSOLE(), row.status) << row.what;
        EXPECT_EQ(console.output(), row.shown) << row.what;
        EXPECT_EQ(console.errors(), row.errors) << row.what;
        EXPECT_EQ(console.reads_after_end(), 0) << row.what;
        if (row.reads_made >= 0) {
            EXPECT_EQ(console.reads(), row.reads_made) << row.what;
        }
    }
}

TEST(ConsoleInput, EachScreenIsWrittenBeforeTheReadThatMayWait) {
    // A read of the whole script at once: every screen in it is written before the next read only.
    testing_support::Console console({{"3\n\n3\n\n"}, {"4\n"}});
    sortlab::CLRSCR();
    sortlab::MAINLOOP();
    EXPECT_EQ(sortlab::CLOSECONSOLE(), 0);
    EXPECT_EQ(console.writes(), 2);
    EXPECT_EQ(console.waits(), 0);
}

TEST(ConsoleOutput, NoWriteHandsOverMoreThanAPipeTakesWhole) {
    // Screens read in one block go out together, listings and all, as a long script through a
    // pipe does; a pipe takes a write of up to 64 KiB whole, and one of more in pieces.
    std::string typed;
    for (int round = 0; round < 100; ++round) {
        typed += "1\n2\n\n3\n\n1\n3\n\n3\n\n1\n1\n\n";
    }
    testing_support::Console console({{typed}, {"4\n"}});
    sortlab::CLRSCR();
    sortlab::MAINLOOP();
    EXPECT_EQ(sortlab::CLOSECONSOLE(), 0);
    EXPECT_GT(console.output().size(), 8u * 65536);
    EXPECT_LE(console.largest_write(), 65536u);
}

TEST(ConsoleInput, OutputAndInputBothFailingAreReportedOnceEachOutputFirst) {
    testing_support::Console console({{"3\n"}, {"", EIO}});
    // The menu and the view go out; the line end after the failed read is the write that fails.
    console.fail_output(ENOSPC, 2);
    sortlab::CLRSCR();
    sortlab::MAINLOOP();
    EXPECT_EQ(sortlab::CLOSECONSOLE(), 1);
    // One strerror at a time: on Windows it returns the same buffer every time.
    std::string expected =
        std::string("sortlab: cannot write to standard output: ") + std::strerror(ENOSPC) + "\n";
    expected += std::string("sortlab: cannot read standard input: ") + std::strerror(EIO) + "\n";
    EXPECT_EQ(console.errors(), expected);
}

// Descriptors that are full for now, or whose wait fails: a line is never lost, and a wait that
// fails ends the session as the failure of its descriptor, instead of trying for ever.
TEST(ConsoleInput, FullDescriptorsAreWaitedOnAndAFailedWaitIsAFailure) {
    const std::string menu = testing_support::CLS + testing_support::MAIN_MENU;
    const std::string start = testing_support::CLS + menu;
    {
        testing_support::Console console;
        console.full_for(3);  // standard error is non-blocking and full, three times over
        sortlab::COMPLAIN("cannot write to standard output", "No space left on device");
        EXPECT_EQ(console.errors(),
                  "sortlab: cannot write to standard output: No space left on device\n");
        EXPECT_EQ(console.waits(), 3);
    }
    {
        testing_support::fresh_run();
        testing_support::Console console({{"", EAGAIN}, {"4\n"}});
        console.fail_waits(EINVAL);
        sortlab::CLRSCR();
        sortlab::MAINLOOP();
        EXPECT_EQ(sortlab::CLOSECONSOLE(), 1);
        EXPECT_EQ(console.output(), start + "\n");
        EXPECT_EQ(console.errors(), std::string("sortlab: cannot read standard input: ") +
                                        std::strerror(EINVAL) + "\n");
        EXPECT_EQ(console.reads(), 1);
    }
    {
        testing_support::fresh_run();
        testing_support::Console console(std::vector<testing_support::Event>{{"4\n"}});
        console.full_for(1, true);
        console.fail_waits(ENOMEM);
        sortlab::CLRSCR();
        sortlab::MAINLOOP();
        EXPECT_EQ(sortlab::CLOSECONSOLE(), 1);
        EXPECT_EQ(console.output(), "");
        EXPECT_EQ(console.errors(), std::string("sortlab: cannot write to standard output: ") +
                                        std::strerror(ENOMEM) + "\n");
    }
}

// A listing goes on past the end of the output buffer into room kept for it, and the next other
// output writes it out. Listings that start at every offset before that end and a little beyond
// it, with every 16-bit value in their fields, each followed by other output.
TEST(Listing, ListingsMeetTheEndOfTheOutputBufferAtEveryOffset) {
    constexpr int buffer = 1 << 16;
    const std::string pad(buffer + 16, '.');
    // Fields and a text after the listing, each more than the room holds.
    constexpr int fields = 1100;
    const std::string after(5000, '+');
    std::string tail;
    for (int k = 0; k < fields; ++k) {
        tail += testing_support::field(7, 4);
    }
    tail += after + "\n";
    long next = std::numeric_limits<SMALLINT>::min();
    for (int start = buffer - 1300; start <= buffer + 16; ++start) {
        testing_support::Values values{};
        for (auto& value : values) {
            value = static_cast<SMALLINT>(next);
            next = next == std::numeric_limits<SMALLINT>::max()
                       ? std::numeric_limits<SMALLINT>::min()
                       : next + 1;
        }
        // Listed entry by entry with VIVOD, and by whole rows with LISTING.
        for (const bool rows : {false, true}) {
            Console console;
            sortlab::WRITETEXT(std::string_view(pad).substr(0, static_cast<std::size_t>(start)));
            sortlab::PV = 0;
            for (SMALLINT i = 1; i <= sortlab::N; ++i) {
                sortlab::A[i] = values[static_cast<std::size_t>(i - 1)];
                if (!rows) {
                    sortlab::VIVOD(i);
                }
            }
            if (rows) {
                sortlab::LISTING();
            }
            EXPECT_EQ(sortlab::PV, 0);
            for (int k = 0; k < fields; ++k) {
                sortlab::WRITEINT(7, 4);
            }
            sortlab::WRITETEXT(after);
            sortlab::ENDLINE();
            ASSERT_EQ(console.output(), pad.substr(0, static_cast<std::size_t>(start)) +
                                            testing_support::listing(values) + tail)
                << "a listing " << (rows ? "by rows" : "by entries") << " from offset " << start;
            ASSERT_EQ(sortlab::CLOSECONSOLE(), 0);
        }
    }
}

// The rows of a listing whose values are all ready fields, all wider ones, or some of each, at
// every place of a row.
TEST(Listing, RowsOfNarrowAndWideValues) {
    const SMALLINT wide[] = {-32768, -1, 1000, 32767};
    for (const SMALLINT other : wide) {
        for (int at = 0; at < 10; ++at) {
            testing_support::Values values{};
            for (std::size_t k = 0; k < values.size(); ++k) {
                values[k] = static_cast<SMALLINT>(k % 10 == static_cast<std::size_t>(at) ? other
                                                  : k < 100                              ? 999
                                                                                         : other);
            }
            testing_support::set_array(values);
            Console console;
            sortlab::PV = 0;
            sortlab::LISTING();
            EXPECT_EQ(console.output(), testing_support::listing(values)) << other << " at " << at;
        }
    }
}

// The summary line from its template, and written whole where a number is wider than its field.
TEST(Listing, SummaryLineWithNumbersOfEveryWidth) {
    const struct {
        SMALLINT series;
        double checksum;
        long long shown;  // the checksum as shown
    } rows[] = {
        {0, 0.0, 0},
        {199, 20100.0, 20100},
        {-32768, -6553600.0, -6553600},
        {32767, 9999999999.0, 9999999999},
        {7, 10000000000.0, 10000000000},
        {7, -999999999.0, -999999999},
        {7, -1000000000.0, -1000000000},
        {7, 2.5, 3},
        {7, -2.5, -3},
    };
    for (const auto& row : rows) {
        Console console;
        sortlab::SER = row.series;
        sortlab::CHECK = row.checksum;
        sortlab::SUMMARY();
        EXPECT_EQ(console.output(),
                  "Serii = " + testing_support::field(row.series, 10) +
                      " Kontrolnaya summa = " + testing_support::field(row.shown, 10) + "\n")
            << row.checksum;
    }
}

// A caller that lists far more than one listing with no other output between: the output fails
// and says so, and nothing is stored beyond the buffer.
TEST(Listing, ListingBeyondTheRoomIsAFailedOutput) {
    Console console;
    sortlab::A[1] = std::numeric_limits<SMALLINT>::min();  // the widest field
    sortlab::PV = 0;
    for (int entry = 0; entry < 100000; ++entry) {
        sortlab::VIVOD(1);
    }
    EXPECT_EQ(sortlab::CLOSECONSOLE(), 1);
    EXPECT_EQ(console.errors(), std::string("sortlab: cannot write to standard output: ") +
                                    std::strerror(ENOBUFS) + "\n");
}

}  // namespace
