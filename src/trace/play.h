// The player on a terminal: the sort shown event by event, a key at a time, until q.
#pragma once

#include <string>

#include "console/console.h"
#include "trace/events.h"
#include "trace/quiz.h"

namespace sortlab::trace {

// Plays METHOD on START under TITLE, the keys and the screen reached through THROUGH (the
// platform's terminal where it gives none); returns the exit status. With the full counts (FULL)
// the method's plain form sorts, each comparison of two values is an event too, and the counter
// line shows K and W. With a QUIZ, the player puts its questions and takes the answers, and the
// score is the last line once the terminal is given back.
int play(const METHOD& method, const StartArray& start, std::string title, bool full,
         const Quiz* quiz, const WAYS& through);

}  // namespace sortlab::trace
