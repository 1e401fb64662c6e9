// The Hoare sort's two countings of every ordering, both in GMP's whole numbers: by listing each
// kind of stretch's patterns, which gives the whole distributions but doubles its time with each
// value, and by the pairs of the scans, which gives the sums alone in a time that grows as a power
// of n. A build without GMP has neither.
#pragma once

#include "compare/counting.h"

namespace sortlab::compare {

// The figures by the partitions' patterns, listed: the distributions too when RUN asks for them.
bool count_hoare_by_patterns(const CountingRun& run, CountedRow& into);

// The figures by the pairs of the scans: the sums and means of M, C, K and W, no distributions.
bool count_hoare_by_pairs(const CountingRun& run, CountedRow& into);

// The table's counting: by the patterns where RUN asks for the distributions, else by the pairs.
bool count_hoare(const CountingRun& run, CountedRow& into);

}  // namespace sortlab::compare
