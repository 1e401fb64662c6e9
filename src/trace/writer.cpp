// The text trace and the CSV: each event told is counted and written at once, so that the trace
// streams out while the method runs.
#include "trace/writer.h"

#include <string>

#include "cli/output_file.h"
#include "console/console.h"
#include "trace/words.h"

namespace sortlab::trace {
namespace {

// The writes of the event just told: position and value, as they happened.
void write_writes(const Event& event, bool text) {
    const int writes = event.kind->WRITES;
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

// The short note of the text trace on an event that writes nothing, from its row.
void write_note(const Event& event) {
    if (!event.kind->NOTE.empty()) {
        WRITETEXT(filled(event.kind->NOTE, Scene{event, A, N}));
    }
}

void write_position(int at, int width, bool csv) {
    if (at > 0) {
        WRITEINT(at, width);
    } else if (!csv) {
        WRITETEXT(std::string(static_cast<std::size_t>(width), ' '));
    }
}

// The listeners' context: the tally of the events told, and whether the full counts are shown.
struct Writing {
    Tally tally;
    bool full = false;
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
    write_position(at.i, 4, false);
    write_position(at.j, 5, false);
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
        write_writes(event, true);
    } else {
        write_note(event);
    }
    ENDLINE();
}

// The columns that the full counts add to a row of the CSV: K and W, and a comparison's two
// values and whether the first is less (1) or not (0), empty on the other events.
void write_full_columns(const Event& event) {
    WRITETEXT(",");
    WRITEINT(event.compared, 0);
    WRITETEXT(",");
    WRITEINT(event.stores, 0);
    if (event.kind->COMPARED == 0) {
        WRITETEXT(",,,");
        return;
    }
    const Compared compared = compared_of(event, A);
    WRITETEXT(",");
    WRITEINT(compared.first, 0);
    WRITETEXT(",");
    WRITEINT(compared.second, 0);
    WRITETEXT(compared.less ? ",1" : ",0");
}

void csv_row(void* to, const EVENT& kind, SMALLINT p, SMALLINT q, SMALLINT value) {
    Writing& writing = *static_cast<Writing*>(to);
    const Event& event = counted(writing, kind, p, q, value);
    const Positions at = positions_of(event);
    WRITEINT(event.number, 0);
    WRITETEXT(",");
    WRITETEXT(kind.WORD);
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
    if (writing.full) {
        write_full_columns(event);
    }
    ENDLINE();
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
