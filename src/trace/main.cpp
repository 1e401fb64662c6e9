// Entry of sortlab-trace.
#include "console/platform.h"
#include "trace/entry.h"

// Runs the trace between platform set-up and teardown, holding its status until after teardown.
int main(int argc, char** argv) {
    sortlab::PLATFORMSTART();
    const int status = sortlab::trace::run(argc, argv);
    sortlab::PLATFORMEND();
    return status;
}
