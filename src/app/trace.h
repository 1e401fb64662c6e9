// sortlab-trace: every counted step and every write of one method on one array, as a text trace,
// as CSV, or played event by event on a terminal.
#pragma once

#include "console/console.h"

namespace sortlab {

// The whole run, its console reaching the descriptors through THROUGH; returns the exit status.
int SORTTRACE(int ARGC, const char* const* ARGV, const WAYS& THROUGH = {});

// Only the command line read, its console reaching the descriptors through THROUGH: the status of
// bad use, or of the help or the version shown, or -1 where the run would go on.
int TRACEOPTIONS(int ARGC, const char* const* ARGV, const WAYS& THROUGH = {});

}  // namespace sortlab
