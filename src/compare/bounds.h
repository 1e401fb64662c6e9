// The references shown beside K: ceil(log2 n!), the fewest comparisons with which any method sorts
// every ordering of n values, and n log2 n; both in whole numbers, so that every platform shows one
// figure.
#pragma once

namespace sortlab::compare {

// ceil(log2 n!) for n >= 1, from n! itself.
unsigned long long ceil_log2_factorial(int n);

// n log2 n in thousandths, rounded to the nearest, for n >= 1.
unsigned long long n_log2_n_thousandths(int n);

}  // namespace sortlab::compare
