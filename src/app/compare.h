// sortlab-compare: the three methods run on the same inputs, their M and C shown as one table.
#pragma once

#include "console/console.h"

namespace sortlab {

// The whole run, its console reaching the descriptors through THROUGH; returns the exit status.
int COMPARE(int ARGC, const char* const* ARGV, const WAYS& THROUGH = {});

// Only the command line read, its console reaching the descriptors through THROUGH: the status of
// bad use, or of the help or the version shown, or -1 where the run would go on.
int COMPAREOPTIONS(int ARGC, const char* const* ARGV, const WAYS& THROUGH = {});

}  // namespace sortlab
