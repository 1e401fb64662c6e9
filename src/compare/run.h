// The run of sortlab-compare: every array of every size and input dealt out in batches, sorted by
// workers that each have their own state, and its figures taken into the results.
#pragma once

#include <atomic>
#include <vector>

#include "cli/output_file.h"
#include "compare/exact.h"
#include "compare/options.h"
#include "compare/progress.h"
#include "compare/results.h"

namespace sortlab::compare {

inline constexpr int interrupted = 130;  // the status of a run ended by Ctrl-C, as a shell has it

// What the run goes by beside what is asked: the flag that stops it, and its progress line's ways.
struct RunWays {
    const std::atomic<int>* stopped = nullptr;
    ProgressWays progress;
};

// The results of a run of what is asked, before any array is sorted, with room for the
// distributions when DISTRIBUTIONS is true.
Results results_for(const Options& asked, bool distributions);

// Every array of every size and input, the figures taken into INTO, the hardest arrays found
// into HARDEST, and each array's figures into PER_ARRAY when it is open: 0, interrupted when
// stopped, or 1 once a write of PER_ARRAY has failed, told in one line, which ends the run at once.
int run(const Options& asked, const RunWays& ways, Results& into, OutputFile& per_array,
        std::vector<HardestFile>& hardest);

}  // namespace sortlab::compare
