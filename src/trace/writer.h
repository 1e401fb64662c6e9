// The text trace and the CSV of sortlab-trace, one line an event, written as the method runs.
#pragma once

#include "trace/events.h"

namespace sortlab::trace {

// Sorts START with METHOD, each event a line on standard output, as CSV or as text with the
// counter line of sortlab's report at the end; returns the exit status. With the full counts
// (FULL) the method's plain form sorts, each comparison of two values is an event too, and K and
// W stand after M and C.
int write_trace(const METHOD& method, const StartArray& start, bool csv, bool full);

}  // namespace sortlab::trace
