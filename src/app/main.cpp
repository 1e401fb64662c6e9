// Entry of sortlab. The program takes no arguments and reads no environment or files.
#include "app/mainloop.h"
#include "console/platform.h"

int main() {
    sortlab::PLATFORMSTART();
    const int STATUS = sortlab::START();
    sortlab::PLATFORMEND();
    return STATUS;
}
