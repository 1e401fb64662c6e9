// What sortlab-trace tells tools of the methods, in its description (--describe): every method's
// row with its events, steps, sentences and pictures, the kinds of input, and the names that the
// rows' templates and pictures use.
#pragma once

#include "cli/json.h"

namespace sortlab::trace {

// Adds "methods", "inputs", "pictures" and "fields" to the program's description.
void describe(cli::json::Object& description);

}  // namespace sortlab::trace
