// Fuzz target for sortlab-trace's command line: arguments cut from arbitrary bytes, read
// in-process.
#include "app/trace.h"
#include "options_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::check_options(data, size, "sortlab-trace", sortlab::TRACEOPTIONS);
    return 0;
}
