// sortlab-compare: the three methods run on the same inputs, their M and C shown as one table.
#pragma once

#include "console/console.h"

namespace sortlab {

// The whole run, its console reaching the descriptors through THROUGH; returns the exit status.
int COMPARE(int ARGC, const char* const* ARGV, const WAYS& THROUGH = {});

}  // namespace sortlab
