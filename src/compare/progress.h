// The progress line of a long run of sortlab-compare: how many arrays are sorted, drawn again in
// place on the terminal's last line, decided by a clock the run is given.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace sortlab::compare {

// Where the line goes and what it goes by: milliseconds from any start, truncated to 32 bits; the
// terminal's width, 0 when unknown; and the writer of its bytes.
struct ProgressWays {
    bool terminal = false;
    std::function<std::uint32_t()> clock;
    std::function<int()> columns;
    std::function<void(std::string_view)> write;
};

// The ways of standard error with the system's clock.
ProgressWays standard_error_progress();

// The line is first drawn once the run has lasted a second, and then at most ten times a second,
// so that a short run shows nothing and a long one costs nothing measurable.
class ProgressLine {
  public:
    ProgressLine(ProgressWays ways, unsigned long long total);

    // DONE arrays of the whole run sorted: the line drawn again when it is due.
    void show(unsigned long long done);
    // The line erased when it was drawn, leaving the terminal as it was.
    void erase();
    bool drawn() const { return drawn_; }

  private:
    ProgressWays ways_;
    unsigned long long total_;
    std::uint32_t began_ = 0;
    std::uint32_t shown_ = 0;
    bool drawn_ = false;
};

// The line of DONE arrays of TOTAL, short of COLUMNS when it is known, so that it never wraps
// onto a second line that would stay behind: whole words are dropped, never a number cut.
std::string progress_text(unsigned long long done, unsigned long long total, int columns);

}  // namespace sortlab::compare
