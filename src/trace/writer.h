// The text trace and the CSV of sortlab-trace, one line an event, written as the method runs.
#pragma once

#include <string_view>

#include "trace/events.h"
#include "trace/quiz.h"

namespace sortlab::trace {

// Sorts START with METHOD, each event a line on standard output, as CSV or as text with the
// counter line of sortlab's report at the end; returns the exit status. With the full counts
// (FULL) the method's plain form sorts, each comparison of two values is an event too, and K and
// W stand after M and C.
int write_trace(const METHOD& method, const StartArray& start, bool csv, bool full);

}  // namespace sortlab::trace

namespace sortlab::trace {

// The questions that QUIZ puts on the sort of START with METHOD, in the order the player puts
// them, on standard output: as CSV, a row a question under the header
// question,step,until,kind,prompt,answer,says, or as text for people under the line TITLE, a
// question and its answer a pair of lines, and their count by kind at the end; the exit status.
int write_questions(const METHOD& method, const StartArray& start, bool full, const Quiz& quiz,
                    bool csv, std::string_view title);

}  // namespace sortlab::trace
