// Whole numbers and fractions of any size for the counted figures (GMP through gmpxx): n! and the
// sums over all n! orderings outgrow 64 bits from n = 21 on.
#pragma once

#include <gmpxx.h>

#include "compare/counting.h"

namespace sortlab::compare {

// A whole number of 64 bits, whatever the width of long.
mpz_class whole(unsigned long long value);

// N!, exactly.
mpz_class factorial_of(int n);

// The figure whose sum over ORDERINGS orderings is SUM: the sum, the reduced mean and the mean in
// thousandths, rounded half up on the exact quotient.
CountedFigure figure_of(const mpz_class& sum, const mpz_class& orderings);

}  // namespace sortlab::compare
