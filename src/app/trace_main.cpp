// Entry of sortlab-trace.
#include "app/trace.h"
#include "console/platform.h"

// Keeps the whole trace run between the platform's start and end calls.
int main(int argc, char** argv) {
    sortlab::PLATFORMSTART();
    const int STATUS = sortlab::SORTTRACE(argc, argv);
    sortlab::PLATFORMEND();
    return STATUS;
}
