// Entry of sortlab-compare.
#include "app/compare.h"
#include "console/platform.h"

// Holds COMPARE's status in STATUS so that PLATFORMEND still runs before it is returned.
int main(int argc, char** argv) {
    sortlab::PLATFORMSTART();
    const int STATUS = sortlab::COMPARE(argc, argv);
    sortlab::PLATFORMEND();
    return STATUS;
}
