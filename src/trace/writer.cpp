// The text trace and the CSV: each event told is counted and written at once, so that the trace
// streams out while the method runs.
#include "trace/writer.h"

#include <string>

#include "cli/output_file.h"
#include "console/console.h"

namespace sortlab::trace {
namespace {

// The writes of the event just told: position and value, as they happened.
void write_writes(const Event& event, bool text) {
    const int writes = kind_of(event.step).writes;
    for (int k = 0; k < writes; ++k) {
        const SMALLINT at = k == 0 ? event.p : event.q;
        if (k > 0) {
            WRITETEXT(" ");
        }
        WRITETEXT(text ? "A[" : "");
        WRITEINT(at, 0);
        WRITETEXT(text ? "]=" : "=");
        WRITEINT(A[at], 0);
    }
}

bool noted(STEP step) {
    return step == STEP::PASS || step == STEP::BUILD || step == STEP::SIFT || step == STEP::FITS ||
           step == STEP::PARTITION;
}

// The short note of the text trace on an event that counts nothing and writes nothing.
void write_note(const Event& event) {
    switch (event.step) {
        case STEP::PASS:
            WRITETEXT("gap ");
            WRITEINT(event.p, 0);
            break;
        case STEP::BUILD:
            WRITETEXT("heap of ");
            WRITEINT(N, 0);
            break;
        case STEP::SIFT:
            WRITETEXT("value ");
            WRITEINT(event.value, 0);
            WRITETEXT(", heap of ");
            WRITEINT(event.q, 0);
            break;
        case STEP::FITS:
            WRITETEXT("value ");
            WRITEINT(event.value, 0);
            break;
        case STEP::PARTITION:
            WRITETEXT("pivot ");
            WRITEINT(event.value, 0);
            break;
        default:
            break;
    }
}

void write_position(int at, int width, bool csv) {
    if (at > 0) {
        WRITEINT(at, width);
    } else if (!csv) {
        WRITETEXT(std::string(static_cast<std::size_t>(width), ' '));
    }
}

// The event just told, counted into the tally that is the listener's context.
const Event& counted(void* to, STEP step, SMALLINT p, SMALLINT q, SMALLINT value) {
    Tally& tally = *static_cast<Tally*>(to);
    tally.count(step, p, q, value);
    return tally.last;
}

// The listeners, told each step with the tally as their context.
void text_row(void* to, STEP step, SMALLINT p, SMALLINT q, SMALLINT value) {
    const Event& event = counted(to, step, p, q, value);
    const Positions at = positions_of(event);
    WRITEINT(event.number, 6);
    WRITETEXT(" ");
    WRITEPADDED(kind_of(step).word, 9);
    write_position(at.i, 4, false);
    write_position(at.j, 5, false);
    WRITEINT(event.moves, 7);
    WRITEINT(event.comparisons, 7);
    if (kind_of(step).writes > 0 || noted(step)) {
        WRITETEXT("  ");
    }
    write_writes(event, true);
    write_note(event);
    ENDLINE();
}

void csv_row(void* to, STEP step, SMALLINT p, SMALLINT q, SMALLINT value) {
    const Event& event = counted(to, step, p, q, value);
    const Positions at = positions_of(event);
    WRITEINT(event.number, 0);
    WRITETEXT(",");
    WRITETEXT(kind_of(step).word);
    WRITETEXT(",");
    write_position(at.i, 0, true);
    WRITETEXT(",");
    write_position(at.j, 0, true);
    WRITETEXT(",");
    write_writes(event, false);
    WRITETEXT(",");
    WRITEINT(event.moves, 0);
    WRITETEXT(",");
    WRITEINT(event.comparisons, 0);
    ENDLINE();
}

// The counter line of sortlab's report.
void write_counter_line() {
    WRITETEXT("M = ");
    WRITEREAL(M, 6);
    WRITETEXT(" C = ");
    WRITEREAL(C, 6);
}

}  // namespace

int write_trace(const METHOD& method, const StartArray& start, bool csv) {
    Tally tally;
    if (csv) {
        WRITELINE("step,event,i,j,writes,M,C");
        sort_told(method, start, {csv_row, &tally});
    } else {
        WRITELINE("  step event       i    j      M      C  writes / note");
        sort_told(method, start, {text_row, &tally});
        write_counter_line();
        ENDLINE();
    }
    const bool same = tally.agrees();
    const int status = close_standard_output();
    return same ? status : 1;
}

}  // namespace sortlab::trace
