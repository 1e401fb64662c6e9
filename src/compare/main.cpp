// Entry of sortlab-compare.
#include "compare/entry.h"
#include "console/platform.h"

// Runs compare_program between PLATFORMSTART and PLATFORMEND, holding its status to return as the
// exit code.
int main(int argc, char** argv) {
    sortlab::PLATFORMSTART();
    const int status = sortlab::compare::compare_program(argc, argv);
    sortlab::PLATFORMEND();
    return status;
}
