// sortlab-compare as a whole: its command line read, its run, and its figures reported.
#pragma once

#include "console/console.h"

namespace sortlab::compare {

// The whole program, its console reaching the descriptors through THROUGH; the exit status.
int compare_program(int argc, const char* const* argv, const WAYS& through = {});

// The whole program with every ordering counted at every size, the smallest too, by each method
// that counts (the others visit them as ever): so that a test sets both ways side by side.
int compare_counting(int argc, const char* const* argv, const WAYS& through = {});

// Only the command line read, its console reaching the descriptors through THROUGH: the status of
// bad use, or of the help or the version shown, or -1 where the run would go on.
int compare_options(int argc, const char* const* argv, const WAYS& through = {});

}  // namespace sortlab::compare
