// The counted figures' exact numbers as the program shows them.
#include "compare/exact_number.h"

#include <string>

namespace sortlab::compare {

mpz_class whole(unsigned long long value) {
    mpz_class number;
    mpz_import(number.get_mpz_t(), 1, 1, sizeof value, 0, 0, &value);
    return number;
}

mpz_class factorial_of(int n) {
    mpz_class product;
    mpz_fac_ui(product.get_mpz_t(), static_cast<unsigned long>(n));
    return product;
}

CountedFigure figure_of(const mpz_class& sum, const mpz_class& orderings) {
    CountedFigure figure;
    figure.sum = sum.get_str();
    mpq_class mean(sum, orderings);
    mean.canonicalize();
    figure.fraction = mean.get_str();
    // Rounded half up: floor((1000 sum + orderings / 2) / orderings), the half taken exactly.
    const mpz_class thousandths = (2000 * sum + orderings) / (2 * orderings);
    // Through the digits: an unsigned long is 32 bits wide on some targets.
    figure.mean_thousandths = std::stoull(thousandths.get_str());
    // As a visited row's mean is found, the sum's double by the count's, so that both ways give
    // the same double where both are exact.
    figure.mean = sum.get_d() / orderings.get_d();
    return figure;
}

}  // namespace sortlab::compare
