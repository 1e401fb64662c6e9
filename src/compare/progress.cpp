// The progress line of sortlab-compare, decided by the clock it is given.
#include "compare/progress.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "console/console.h"
#include "console/platform.h"

namespace sortlab::compare {

ProgressWays standard_error_progress() {
    ProgressWays ways;
    ways.terminal = PLATFORMTERMINAL(2);
    ways.clock = UPTIME;
    ways.columns = [] { return PLATFORMCOLUMNS(2); };
    ways.write = WRITEERROR;
    return ways;
}

ProgressLine::ProgressLine(ProgressWays ways, unsigned long long total)
    : ways_(std::move(ways)), total_(total) {
    if (ways_.terminal) {
        began_ = shown_ = ways_.clock();
    }
}

std::string progress_text(unsigned long long done, unsigned long long total, int columns) {
    const std::string counts = std::to_string(done) + " of " + std::to_string(total);
    // The line as it fits, whole words dropped from the longest form, never a number cut: the
    // word "arrays" first, then the program's name, then the total.
    const std::string forms[] = {
        "sortlab-compare: " + counts + " arrays",
        "sortlab-compare: " + counts,
        counts + " arrays",
        counts,
        std::to_string(done),
    };
    // Short of the last column, so that the cursor stays on the line; nothing when none is.
    const std::string* const fits =
        std::find_if(std::begin(forms), std::end(forms), [columns](const std::string& form) {
            return columns <= 0 || form.size() < static_cast<std::size_t>(columns);
        });
    return "\r" + (fits == std::end(forms) ? std::string() : *fits) + "\x1b[K";
}

void ProgressLine::show(unsigned long long done) {
    if (!ways_.terminal) {
        return;
    }
    // Differences of 32-bit times, so that the clock may wrap round during the run.
    const std::uint32_t now = ways_.clock();
    if (now - began_ >= 1000 && now - shown_ >= 100) {
        ways_.write(progress_text(done, total_, ways_.columns()));
        drawn_ = true;
        shown_ = now;
    }
}

void ProgressLine::erase() {
    if (drawn_) {
        ways_.write("\r\x1b[K");
        drawn_ = false;
    }
}

}  // namespace sortlab::compare
