// The questions of the practice, found as the sort is told: each event read by its row (what it
// writes, whether it is a step of a scan, whether it begins a pass), the questions of a pass
// gathered until it ends, when their answers are all known, then chosen and handed on in order.
#include "trace/quiz.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "fill/inputs.h"
#include "trace/words.h"

namespace sortlab::trace {
namespace {

constexpr std::size_t none = static_cast<std::size_t>(-1);

// Whether an event's row sets the part WHAT of the pictures.
bool sets(const EVENT& kind, PART what) {
    return std::any_of(kind.SHOWS.begin(), kind.SHOWS.end(),
                       [what](const SHOW& show) { return show.WHAT == what; });
}

// A question begun, its answer known once COMPLETE; BUILT where its words are wanted, the
// others only counted, for the choice of one a pass.
struct Candidate {
    Question question;
    bool built = false;
    bool complete = false;
};

// The listener's context: what is asked, the tally and the pictures' parts as the events go, the
// candidates of the pass under way, the scan under way, and the chooser of one question a pass.
struct Finding {
    const Quiz* quiz = nullptr;
    long long from = 0;
    long long to = 0;
    const std::function<bool(const Question&)>* take = nullptr;
    bool over = false;  // TAKE wants no more
    int length = 0;
    Tally tally;
    Event before;      // the event before the one just told
    Parts parts;       // after the event just told
    Parts parts_then;  // before it
    MT19937 chooser;
    std::vector<Candidate> pass;
    std::size_t counts = none;  // the pass's candidates of counts and splits, when there are
    std::size_t splits = none;
    std::string_view scan;       // the question of the scan under way, empty when none is
    std::size_t scanned = none;  // its candidate, when there is one
    Event scan_last;             // its last step so far
};

bool asked(const Finding& finding, Ask kind) {
    return finding.quiz->kinds[static_cast<std::size_t>(kind)];
}

// A new candidate of the pass under way, put before STEP.
Candidate& begun(Finding& finding, Ask kind, long long step) {
    Candidate& made = finding.pass.emplace_back();
    made.question.kind = kind;
    made.question.step = step;
    made.built = step >= finding.from && step <= finding.to && !finding.over;
    return made;
}

std::string number_text(long long a, long long b) {
    return std::to_string(a) + " " + std::to_string(b);
}

// The scan under way ends with its last step so far: where it stopped is that step's STOPSAT.
void end_scan(Finding& finding) {
    if (finding.scanned != none) {
        const std::string_view stops = finding.scan_last.kind->STOPSAT;
        if (!stops.empty()) {
            Candidate& candidate = finding.pass[finding.scanned];
            const std::string where = filled(stops, Scene{finding.scan_last, A, finding.length});
            long long position = 0;
            const auto [end, fault] =
                std::from_chars(where.data(), where.data() + where.size(), position);
            candidate.question.until = finding.scan_last.number;
            candidate.question.answer = where;
            candidate.question.expected = {position};
            candidate.complete = fault == std::errc{} && end == where.data() + where.size();
        }
    }
    finding.scan = {};
    finding.scanned = none;
}

// The pass under way ends after the event BEFORE, with the parts THEN: the answers of its counts
// and splits are known, and its questions are chosen and handed on in the order they are put.
void end_pass(Finding& finding, const Event& last, const Parts& then) {
    end_scan(finding);
    if (finding.counts != none) {
        Candidate& counts = finding.pass[finding.counts];
        counts.question.until = last.number;
        counts.question.answer = number_text(last.moves, last.comparisons);
        counts.question.expected = {last.moves, last.comparisons};
        counts.complete = counts.complete && last.number >= counts.question.step;
    }
    if (finding.splits != none) {
        Candidate& splits = finding.pass[finding.splits];
        splits.question.until = last.number;
        splits.question.answer = number_text(then[PART::J], then[PART::I]);
        splits.question.expected = {then[PART::J], then[PART::I]};
        splits.complete = splits.complete && last.number >= splits.question.step;
    }
    std::vector<Candidate>& pass = finding.pass;
    pass.erase(std::remove_if(pass.begin(), pass.end(),
                              [](const Candidate& candidate) { return !candidate.complete; }),
               pass.end());
    std::stable_sort(pass.begin(), pass.end(), [](const Candidate& a, const Candidate& b) {
        return a.question.step != b.question.step ? a.question.step < b.question.step
                                                  : a.question.kind < b.question.kind;
    });
    std::size_t first = 0;
    std::size_t last_chosen = pass.size();
    if (finding.quiz->every == Every::pass && !pass.empty()) {
        first = static_cast<std::size_t>(BELOW(finding.chooser, static_cast<int>(pass.size())));
        last_chosen = first + 1;
    }
    for (std::size_t k = first; k < last_chosen && !finding.over; ++k) {
        if (pass[k].built) {
            finding.over = !(*finding.take)(pass[k].question);
        }
    }
    pass.clear();
    finding.counts = none;
    finding.splits = none;
}

// A pass, partition, sift, take or round begins with EVENT: its counts and splits are asked as it
// begins, in its own words.
void begin_pass(Finding& finding, const Event& event) {
    const bool counts = asked(finding, Ask::counts);
    const bool splits = asked(finding, Ask::splits) && sets(*event.kind, PART::LOW);
    if (!counts && !splits) {
        return;
    }
    const std::string sentence = sentence_of(Scene{event, A, finding.length, &finding.parts});
    if (counts) {
        finding.counts = finding.pass.size();
        Candidate& made = begun(finding, Ask::counts, event.number + 1);
        if (made.built) {
            made.question.prompt = sentence + ": M and C at its end?";
        }
    }
    if (splits) {
        finding.splits = finding.pass.size();
        Candidate& made = begun(finding, Ask::splits, event.number + 1);
        if (made.built) {
            made.question.prompt = sentence + ": where does it split?";
        }
    }
}

// The sentence of the event just told, made once, when a question first wants it.
struct Sentence {
    const Finding& finding;
    const Event& event;
    std::string made;

    const std::string& text() {
        if (made.empty()) {
            made = sentence_of(Scene{event, A, finding.length, &finding.parts});
        }
        return made;
    }
};

// The counts and splits of the pass under way, put before EVENT, take its sentence: their
// questions stand.
void pass_questions_go_on(Finding& finding, const Event& event, Sentence& sentence) {
    for (const std::size_t k : {finding.counts, finding.splits}) {
        if (k != none && finding.pass[k].question.step == event.number) {
            finding.pass[k].complete = true;
            if (finding.pass[k].built) {
                finding.pass[k].question.says = sentence.text();
            }
        }
    }
}

// A scan begins, goes on, or ends with EVENT: the steps of one scan share their question.
void scan_goes_on(Finding& finding, const Event& event, Sentence& sentence) {
    const EVENT& kind = *event.kind;
    if (kind.ASKS.empty() || kind.ASKS != finding.scan) {
        end_scan(finding);
    }
    if (kind.ASKS.empty()) {
        return;
    }
    if (finding.scan.empty()) {
        finding.scan = kind.ASKS;
        if (asked(finding, Ask::scans)) {
            finding.scanned = finding.pass.size();
            Candidate& made = begun(finding, Ask::scans, event.number);
            if (made.built) {
                made.question.prompt = filled(
                    kind.ASKS, Scene{finding.before, A, finding.length, &finding.parts_then});
                made.question.says = sentence.text();
            }
        }
    }
    finding.scan_last = event;
}

// EVENT writes into the array: which positions it changes, and to what, as A holds them now.
void write_asked(Finding& finding, const Event& event, Sentence& sentence) {
    const EVENT& kind = *event.kind;
    if (kind.WRITES == 0 || !asked(finding, Ask::moves)) {
        return;
    }
    Candidate& made = begun(finding, Ask::moves, event.number);
    made.question.until = event.number;
    made.complete = true;
    if (!made.built) {
        return;
    }
    Question& question = made.question;
    question.prompt = std::string("the next step (") + std::string(kind.WORD) +
                      ") writes: which positions change, and to what?";
    for (int k = 0; k < kind.WRITES; ++k) {
        const SMALLINT at = k == 0 ? event.p : event.q;
        if (k == 0 || at != event.p) {  // an element exchanged with itself is one write
            question.answer += k == 0 ? "" : " ";
            question.answer += std::to_string(at);
            question.answer += '=';
            question.answer += std::to_string(A[at]);
            question.expected.insert(question.expected.end(), {at, A[at]});
        }
    }
    question.says = sentence.text();
}

void found(void* to, const EVENT& kind, SMALLINT p, SMALLINT q, SMALLINT value) {
    Finding& finding = *static_cast<Finding*>(to);
    finding.before = finding.tally.last;
    finding.tally.count(kind, p, q, value);
    const Event& event = finding.tally.last;
    finding.parts_then = finding.parts;
    apply(finding.parts, event, finding.length);
    if (kind.MARK) {
        end_pass(finding, finding.before, finding.parts_then);
        begin_pass(finding, event);
    }
    Sentence sentence{finding, event, {}};
    pass_questions_go_on(finding, event, sentence);
    scan_goes_on(finding, event, sentence);
    write_asked(finding, event, sentence);
}

}  // namespace

AskChoice kinds_of(const METHOD& method) {
    AskChoice kinds{};
    for (const EVENT* event : method.TEXT->EVENTS) {
        kinds[static_cast<std::size_t>(Ask::moves)] |= event->WRITES > 0;
        kinds[static_cast<std::size_t>(Ask::scans)] |= !event->ASKS.empty();
        kinds[static_cast<std::size_t>(Ask::counts)] |= event->MARK;
        kinds[static_cast<std::size_t>(Ask::splits)] |= event->MARK && sets(*event, PART::LOW);
    }
    return kinds;
}

void questions_of(const METHOD& method, const StartArray& start, bool full, const Quiz& quiz,
                  long long from, long long to, const std::function<bool(const Question&)>& take) {
    Finding finding;
    finding.quiz = &quiz;
    finding.from = from;
    finding.to = to;
    finding.take = &take;
    finding.length = static_cast<int>(start.size()) - 1;
    finding.chooser.seed(quiz.seed);
    sort_told(method, start, {found, &finding}, full);
    end_pass(finding, finding.tally.last, finding.parts);
}

namespace {

// The numbers of TYPED in order, each with whether an '=' came right before it; false where
// anything but numbers, '=', blanks, commas and the letters and brackets of "A[4]" stands, or a
// number has more than twelve digits.
struct Typed {
    std::vector<long long> numbers;
    std::vector<bool> after_equals;
};

// The number of TYPED at AT (a sign, then digits) into VALUE, AT moved past it; false where it has
// more than twelve digits.
bool read_number(std::string_view typed, std::size_t& at, long long& value) {
    const bool negative = typed[at] == '-';
    if (typed[at] == '-' || typed[at] == '+') {
        ++at;
    }
    value = 0;
    for (std::size_t digits = 0; at < typed.size() && typed[at] >= '0' && typed[at] <= '9';
         ++at, ++digits) {
        if (digits == 12) {
            return false;
        }
        value = value * 10 + (typed[at] - '0');
    }
    value = negative ? -value : value;
    return true;
}

bool digit(std::string_view typed, std::size_t at) {
    return at < typed.size() && typed[at] >= '0' && typed[at] <= '9';
}

bool read_typed(std::string_view typed, Typed& into) {
    bool equals = false;
    for (std::size_t at = 0; at < typed.size();) {
        const char ch = typed[at];
        if (digit(typed, at) || ((ch == '-' || ch == '+') && digit(typed, at + 1))) {
            long long value = 0;
            if (!read_number(typed, at, value)) {
                return false;
            }
            into.numbers.push_back(value);
            into.after_equals.push_back(equals);
            equals = false;
        } else if (ch == '=') {
            if (equals || into.numbers.empty()) {
                return false;
            }
            equals = true;
            ++at;
        } else if (ch == ' ' || ch == ',' || ch == 'A' || ch == 'a' || ch == '[' || ch == ']') {
            ++at;
        } else {
            return false;
        }
    }
    return !equals;
}

// Position and value pairs, each position once, in order of position.
std::vector<std::pair<long long, long long>> pairs_of(const std::vector<long long>& numbers) {
    std::vector<std::pair<long long, long long>> pairs;
    for (std::size_t k = 0; k + 1 < numbers.size(); k += 2) {
        pairs.emplace_back(numbers[k], numbers[k + 1]);
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
}

}  // namespace

Verdict judged(const Question& question, std::string_view typed) {
    Typed read;
    if (!read_typed(typed, read) || read.numbers.empty()) {
        return Verdict::unread;
    }
    if (question.kind == Ask::moves) {
        // Pairs: every second number after an '=', or none of them, as "4 12 9 30".
        const bool any_equals = std::find(read.after_equals.begin(), read.after_equals.end(),
                                          true) != read.after_equals.end();
        for (std::size_t k = 0; k < read.numbers.size(); ++k) {
            if (any_equals && read.after_equals[k] != (k % 2 == 1)) {
                return Verdict::unread;
            }
        }
        if (read.numbers.size() % 2 != 0) {
            return Verdict::unread;
        }
        return pairs_of(read.numbers) == pairs_of(question.expected) ? Verdict::right
                                                                     : Verdict::wrong;
    }
    if (read.numbers.size() != question.expected.size() ||
        std::find(read.after_equals.begin(), read.after_equals.end(), true) !=
            read.after_equals.end()) {
        return Verdict::unread;
    }
    return read.numbers == question.expected ? Verdict::right : Verdict::wrong;
}

std::string kinds_text(const AskChoice& kinds) {
    std::vector<std::string_view> names;
    for (const AskRow& row : ask_rows) {
        if (kinds[static_cast<std::size_t>(row.kind)]) {
            names.push_back(row.name);
        }
    }
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) {
        text += k == 0 ? "" : k + 1 == names.size() ? " and " : ", ";
        text += names[k];
    }
    return text;
}

std::string score_line(const Score& score, const AskChoice& kinds) {
    std::string line = "Right answers:";
    bool any = false;
    for (const AskRow& row : ask_rows) {
        const auto k = static_cast<std::size_t>(row.kind);
        if (kinds[k]) {
            line += any ? ", " : " ";
            line += row.name;
            line += ' ';
            line += std::to_string(score.right[k]) + " of " + std::to_string(score.asked[k]);
            any = true;
        }
    }
    return line;
}

}  // namespace sortlab::trace
