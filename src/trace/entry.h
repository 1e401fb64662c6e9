// sortlab-trace: one method, the very procedure that the sorting menu calls, on one array of 200
// values, told step by step to a listener: as a text trace or CSV streamed as the method runs, or
// played on a terminal, where each key replays the method from the start up to the event shown.
#pragma once

#include "console/console.h"

namespace sortlab::trace {

// The whole run, its console reaching the descriptors through THROUGH; returns the exit status.
int run(int argc, const char* const* argv, const WAYS& through = {});

// Only the command line read, its console reaching the descriptors through THROUGH: the status of
// bad use, or of the help or the version shown, or -1 where the run would go on.
int read_command_line(int argc, const char* const* argv, const WAYS& through = {});

}  // namespace sortlab::trace
