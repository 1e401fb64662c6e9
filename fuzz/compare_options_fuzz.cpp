// Fuzz target for sortlab-compare's command line: arguments cut from arbitrary bytes, read
// in-process.
#include "compare/entry.h"
#include "options_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::check_options(data, size, "sortlab-compare", sortlab::compare::compare_options);
    return 0;
}
