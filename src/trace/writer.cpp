// The text trace and the CSV: each event told is counted and written at once, so that the trace
// streams out while the method runs.
#include "trace/writer.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "cli/output_file.h"
#include "console/console.h"
#include "trace/words.h"

namespace sortlab::trace {
namespace {

// The writes of the event just told: position and value, as they happened.
void write_writes(const Event& event) {
    const int writes = event.kind->WRITES;
    for (int k = 0; k < writes; ++k) {
        const SMALLINT at = k == 0 ? event.p : event.q;
        if (k > 0) {
            WRITETEXT(" ");
        }
        WRITETEXT("A[");
        WRITEINT(at, 0);
        WRITETEXT("]=");
        WRITEINT(A[at], 0);
    }
}

// The short note of the text trace on an event that writes nothing, from its row.
void write_note(const Event& event) {
    if (!event.kind->NOTE.empty()) {
        WRITETEXT(filled(event.kind->NOTE, Scene{event, A, LENGTH}));  // the array's own length
    }
}

// A position of the text trace, or blanks where there is none.
void write_position(int at, int width) {
    if (at > 0) {
        WRITEINT(at, width);
    } else {
        WRITETEXT(std::string(static_cast<std::size_t>(width), ' '));
    }
}

// WORD with its bytes in the other order (the compilers make one instruction of it).
std::uint64_t reversed(std::uint64_t word) {
    return (word & 0xFF) << 56 | (word & 0xFF00) << 40 | (word & 0xFF'0000) << 24 |
           (word & 0xFF00'0000) << 8 | (word >> 8 & 0xFF00'0000) | (word >> 24 & 0xFF'0000) |
           (word >> 40 & 0xFF00) | word >> 56;
}

// The characters of 0..999 from the first on, with their number in the last of the four bytes: a
// number that small, as the positions and values of a trace mostly are, is one copy of four bytes
// with no branch on its length. The trace's own, apart from the console's digits, which the lab
// uses too.
constexpr int small = 1000;
constexpr auto small_numbers = [] {
    std::array<std::array<char, 4>, small> all{};
    for (int value = 0; value < small; ++value) {
        auto& entry = all[static_cast<std::size_t>(value)];
        int length = 0;
        if (value >= 100) {
            entry[static_cast<std::size_t>(length++)] = static_cast<char>('0' + value / 100);
        }
        if (value >= 10) {
            entry[static_cast<std::size_t>(length++)] = static_cast<char>('0' + value / 10 % 10);
        }
        entry[static_cast<std::size_t>(length++)] = static_cast<char>('0' + value % 10);
        entry[3] = static_cast<char>(length);
    }
    return all;
}();

// A row of the CSV, built whole straight in the console's output, with no call to write each
// cell: its numbers' digits from the console's table.
class CsvRow {
  public:
    // The longest row: nine numbers of at most 20 characters, a word, two writes and the commas.
    static constexpr std::size_t longest = 320;

    void number(long long value) {
        if (value >= 0 && value < small) {
            const auto& entry = small_numbers[static_cast<std::size_t>(value)];
            std::memcpy(at_, entry.data(), entry.size());
            at_ += entry[3];
            return;
        }
        at_ = DIGITSINTO(at_, value);
    }
    void text(std::string_view text) {
        for (const char ch : text) {
            *at_++ = ch;
        }
    }
    // The characters of a word, the first in its lowest byte, of which only the first LENGTH
    // stay: the word is stored whole.
    void characters(std::uint64_t word, unsigned length) {
        if constexpr (std::endian::native == std::endian::big) {
            word = reversed(word);
        }
        std::memcpy(at_, &word, sizeof word);
        at_ += length;
    }
    void comma() { *at_++ = ','; }
    // A position, or nothing where there is none.
    void position(int at) {
        if (at > 0) {
            number(at);
        }
    }
    void write() {
        *at_++ = '\n';
        OUTPUTKEPT(at_);
    }

  private:
    char* at_ = OUTPUTROOM(longest);
};

// A count that the CSV writes on every row, its digits kept from row to row: the step number grows
// by one a row, and M and C by a few units where they grow at all, so that a row mostly adds to
// the last digit, or leaves the digits as they are, where writing the number afresh would take
// all of its digits again. The digits of a count below 10^8 are the bytes of one word, the last
// digit in its lowest byte, so that an addition carries from digit to digit by itself.
class RunningDigits {
  public:
    void into(CsvRow& row, long long value) {
        const long long more = value - value_;
        if (more != 0 || value_ >= kept) {
            if (more > 0 && more < 10 && value < kept) {
                digits_ = carried(digits_ + static_cast<std::uint64_t>(more));
            } else if (value >= 0 && value < kept) {
                digits_ = digits_of(value);
                length_ = 1;
                next_ = 10;
            } else {
                value_ = value;
                row.number(value);
                return;
            }
            value_ = value;
            while (value >= next_) {
                ++length_;
                next_ *= 10;
            }
            characters_ = reversed(digits_ | 48 * every_byte) >> (64 - 8 * length_);
        }
        row.characters(characters_, length_);
    }

  private:
    // The counts kept as a word of digits, below 10^8 less the most that a row adds; larger ones
    // are written afresh on every row.
    static constexpr long long kept = 99'999'990;
    static constexpr std::uint64_t every_byte = 0x0101'0101'0101'0101ULL;

    // The word's digits with every byte that reached 10 or more carried into the next: 246 added
    // to each byte overflows those of 10 and more, carrying one on, and is taken back from the
    // bytes that did not overflow, whose top bit it set.
    static std::uint64_t carried(std::uint64_t digits) {
        const std::uint64_t raised = digits + 246 * every_byte;
        const std::uint64_t kept_bytes = (raised >> 7) & every_byte;
        return raised - kept_bytes * 246;
    }
    static std::uint64_t digits_of(long long value) {
        std::uint64_t digits = 0;
        for (int shift = 0; value != 0; shift += 8, value /= 10) {
            digits |= static_cast<std::uint64_t>(value % 10) << shift;
        }
        return digits;
    }

    std::uint64_t digits_ = 0;       // the digits, the last in the lowest byte
    std::uint64_t characters_ = 48;  // their characters, the first in the lowest byte
    unsigned length_ = 1;            // how many digits there are
    long long next_ = 10;            // the least count of one digit more
    long long value_ = 0;
};

// The listeners' context: the tally of the events told, whether the full counts are shown, and
// the digits of the CSV's running counts.
struct Writing {
    Tally tally;
    bool full = false;
    RunningDigits step;
    RunningDigits moves;
    RunningDigits comparisons;
};

// The event just told, counted into the tally of the listener's context.
const Event& counted(Writing& writing, const EVENT& kind, SMALLINT p, SMALLINT q, SMALLINT value) {
    writing.tally.count(kind, p, q, value);
    return writing.tally.last;
}

// The listeners, told each step with the writing as their context.
void text_row(void* to, const EVENT& kind, SMALLINT p, SMALLINT q, SMALLINT value) {
    Writing& writing = *static_cast<Writing*>(to);
    const Event& event = counted(writing, kind, p, q, value);
    const Positions at = positions_of(event);
    WRITEINT(event.number, 6);
    WRITETEXT(" ");
    WRITEPADDED(kind.WORD, 9);
    write_position(at.i, 4);
    write_position(at.j, 5);
    WRITEINT(event.moves, 7);
    WRITEINT(event.comparisons, 7);
    if (writing.full) {
        WRITEINT(event.compared, 7);
        WRITEINT(event.stores, 7);
    }
    if (kind.WRITES > 0 || !kind.NOTE.empty()) {
        WRITETEXT("  ");
    }
    if (kind.WRITES > 0) {
        write_writes(event);
    } else {
        write_note(event);
    }
    ENDLINE();
}

// The columns that the full counts add to a row of the CSV: K and W, and a comparison's two
// values and whether the first is less (1) or not (0), empty on the other events.
void write_full_columns(const Event& event, CsvRow& row) {
    row.comma();
    row.number(event.compared);
    row.comma();
    row.number(event.stores);
    if (event.kind->COMPARED == 0) {
        row.text(",,,");
        return;
    }
    const Compared compared = compared_of(event, A);
    row.comma();
    row.number(compared.first);
    row.comma();
    row.number(compared.second);
    row.text(compared.less ? ",1" : ",0");
}

void csv_row(void* to, const EVENT& kind, SMALLINT p, SMALLINT q, SMALLINT value) {
    Writing& writing = *static_cast<Writing*>(to);
    const Event& event = counted(writing, kind, p, q, value);
    const Positions at = positions_of(event);
    CsvRow row;
    writing.step.into(row, event.number);
    row.comma();
    row.text(kind.WORD);
    row.comma();
    row.position(at.i);
    row.comma();
    row.position(at.j);
    row.comma();
    // The writes of the event: position and value, as they happened.
    for (int k = 0; k < kind.WRITES; ++k) {
        const SMALLINT written = k == 0 ? event.p : event.q;
        if (k > 0) {
            row.text(" ");
        }
        row.number(written);
        row.text("=");
        row.number(A[written]);
    }
    row.comma();
    writing.moves.into(row, event.moves);
    row.comma();
    writing.comparisons.into(row, event.comparisons);
    if (writing.full) {
        write_full_columns(event, row);
    }
    row.write();
}

// The counter line of sortlab's report, with the full counts K and W after it when FULL.
void write_counter_line(bool full) {
    WRITETEXT("M = ");
    WRITEREAL(M, 6);
    WRITETEXT(" C = ");
    WRITEREAL(C, 6);
    if (full) {
        WRITETEXT(" K = ");
        WRITEREAL(KK, 6);
        WRITETEXT(" W = ");
        WRITEREAL(WW, 6);
    }
}

}  // namespace

int write_trace(const METHOD& method, const StartArray& start, bool csv, bool full) {
    Writing writing;
    writing.full = full;
    if (csv) {
        WRITELINE(full ? "step,event,i,j,writes,M,C,K,W,first,second,less"
                       : "step,event,i,j,writes,M,C");
        sort_told(method, start, {csv_row, &writing}, full);
    } else {
        WRITELINE(full ? "  step event       i    j      M      C      K      W  writes / note"
                       : "  step event       i    j      M      C  writes / note");
        sort_told(method, start, {text_row, &writing}, full);
        write_counter_line(full);
        ENDLINE();
    }
    const bool same = writing.tally.agrees(full);
    const int status = close_standard_output();
    return same ? status : 1;
}

}  // namespace sortlab::trace

namespace sortlab::trace {
namespace {

// A field of the CSV: as it is, or quoted where it holds a comma, a quote or a line end, each
// quote doubled.
std::string csv_field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char ch : text) {
        quoted += ch;
        if (ch == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

}  // namespace

int write_questions(const METHOD& method, const StartArray& start, bool full, const Quiz& quiz,
                    bool csv, std::string_view title) {
    std::array<long long, ask_kinds> counts{};
    long long number = 0;
    if (csv) {
        WRITELINE("question,step,until,kind,prompt,answer,says");
    } else {
        WRITELINE(std::string(title) + "; questions of " + kinds_text(quiz.kinds) +
                  (quiz.every == Every::step
                       ? ", before every step asked of"
                       : std::string(", one a pass, seed ") + std::to_string(quiz.seed)));
        WRITELINE("question   step  kind    the question, then its answer");
    }
    questions_of(method, start, full, quiz, 1, std::numeric_limits<long long>::max(),
                 [&](const Question& question) {
                     const std::string_view kind =
                         ask_rows[static_cast<std::size_t>(question.kind)].name;
                     counts[static_cast<std::size_t>(question.kind)] += 1;
                     number += 1;
                     if (csv) {
                         WRITEINT(number, 0);
                         WRITETEXT(",");
                         WRITEINT(question.step, 0);
                         WRITETEXT(",");
                         WRITEINT(question.until, 0);
                         WRITETEXT(",");
                         WRITETEXT(kind);
                         WRITETEXT(",");
                         WRITETEXT(csv_field(question.prompt));
                         WRITETEXT(",");
                         WRITETEXT(csv_field(question.answer));
                         WRITETEXT(",");
                         WRITETEXT(csv_field(question.says));
                     } else {
                         WRITEINT(number, 8);
                         WRITEINT(question.step, 7);
                         WRITETEXT("  ");
                         WRITEPADDED(kind, 8);
                         WRITELINE(question.prompt);
                         WRITETEXT(std::string(25, ' '));
                         WRITETEXT(question.answer);
                         if (question.until != question.step) {
                             WRITETEXT(" (settled at step ");
                             WRITEINT(question.until, 0);
                             WRITETEXT(")");
                         }
                     }
                     ENDLINE();
                     return !WRITEFAILED();
                 });
    if (!csv) {
        std::string line = std::to_string(number) + (number == 1 ? " question:" : " questions:");
        bool first = true;
        for (const AskRow& row : ask_rows) {
            const auto k = static_cast<std::size_t>(row.kind);
            if (quiz.kinds[k]) {
                line += std::string(first ? " " : ", ") + std::string(row.name) + " " +
                        std::to_string(counts[k]);
                first = false;
            }
        }
        WRITELINE(line);
    }
    return close_standard_output();
}

}  // namespace sortlab::trace
