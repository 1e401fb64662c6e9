// Fuzz target for sortlab-trace's command line: arguments cut from arbitrary bytes, read
// in-process.
#include "options_fuzz.h"
#include "trace/entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::check_options(data, size, "sortlab-trace", sortlab::trace::read_command_line);
    return 0;
}
