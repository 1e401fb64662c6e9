// A probe of the page's raw keys for the browser tests: with raw keys on, each read's bytes are
// written back as [B B ...] until the key q; then, with raw keys off again, one line is read and
// written back as <B B ...>, and the program ends.
#include <cstddef>
#include <string>

#include "console/platform.h"

extern "C" void WEBKEYS(int RAW);  // the browser branch of the platform's calls

namespace {

void ECHO(const char* BYTES, long long COUNT, char OPEN, char CLOSE) {
    std::string TEXT(1, OPEN);
    for (long long K = 0; K < COUNT; ++K) {
        TEXT += (K > 0 ? " " : "") + std::to_string(static_cast<unsigned char>(BYTES[K]));
    }
    TEXT += CLOSE;
    sortlab::PLATFORMWRITE(1, TEXT.data(), TEXT.size());
}

}  // namespace

int main() {
    char BYTES[64];
    WEBKEYS(1);
    long long GOT = 0;
    while ((GOT = sortlab::PLATFORMREAD(BYTES, sizeof BYTES)) > 0) {
        ECHO(BYTES, GOT, '[', ']');
        if (BYTES[0] == 'q') {
            break;
        }
    }
    WEBKEYS(0);
    GOT = sortlab::PLATFORMREAD(BYTES, sizeof BYTES);
    ECHO(BYTES, GOT, '<', '>');
    return GOT > 0 ? 0 : 1;
}
