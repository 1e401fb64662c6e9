// What the console's output (console.cpp) and its input (input.cpp) share in a session: the ways
// to the descriptors, which OPENCONSOLE sets, and the input's start and failure, which OPENCONSOLE
// and CLOSECONSOLE see to.
#pragma once

#include "console/console.h"

namespace sortlab {

const WAYS& CONSOLEWAYS();  // the ways that OPENCONSOLE gave, the platform's where it gave none
void OPENINPUT();           // standard input read afresh: nothing pending, no failure seen
int INPUTFAILURE();         // errno of a failed read of standard input, or 0

}  // namespace sortlab
