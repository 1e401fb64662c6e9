// sortlab-compare: the three methods run on the same inputs, their M and C shown as one table.
#pragma once

namespace sortlab {

int COMPARE(int ARGC, const char* const* ARGV);  // the whole run; returns the exit status

}  // namespace sortlab
