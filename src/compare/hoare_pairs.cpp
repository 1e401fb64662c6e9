// One partition of the Hoare sort summed over the patterns of smaller and larger values of a kind
// of stretch, without listing them. The left scan stops at the larger values left of the pivot,
// the right scan at the smaller values right of it, and the exchanges pair them in order: the
// h-th from the left with the h-th from the right. Read the left side from its start and the right
// side from its end: each is a string of values in their place and out of it, the patterns are
// the pairs of strings, and each question about where a value ends asks how many out-of-place
// values lie in a few stretches of the two strings. So each count is a product of binomial
// coefficients, and a sum over how many values stand in a stretch is one coefficient again
// (Vandermonde's identity).
#include "compare/hoare_pairs.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace sortlab::compare::hoare_pairs {

Binomials::Binomials(int most) : rows_(row(most + 1)) {
    for (int n = 0; n <= most; ++n) {
        rows_[row(n)] = 1;
        rows_[row(n) + static_cast<std::size_t>(n)] = 1;
        for (int r = 1; r < n; ++r) {
            rows_[row(n) + static_cast<std::size_t>(r)] =
                rows_[row(n - 1) + static_cast<std::size_t>(r - 1)] +
                rows_[row(n - 1) + static_cast<std::size_t>(r)];
        }
    }
}

KindSums::KindSums(int size, int most_one_known, int most_two_known)
    : most_one_known_(most_one_known),
      most_two_known_(most_two_known),
      offsets_(static_cast<std::size_t>(size) + 1) {
    std::size_t next = 0;
    for (int length = 0; length <= size; ++length) {
        const auto positions = static_cast<std::size_t>(length);
        std::array<std::size_t, 4>& at = offsets_[positions];
        at[0] = next;
        next += 1;
        at[1] = next;
        next += length <= most_one_known ? positions : 0;
        at[2] = next;
        next += length <= most_one_known ? positions : 0;
        at[3] = next;
        next += length <= most_two_known ? positions * positions : 0;
    }
    sums_.resize(next);
}

std::size_t KindSums::index(const Kind& kind) const {
    const std::array<std::size_t, 4>& at = offsets_[static_cast<std::size_t>(kind.length)];
    const auto largest = static_cast<std::size_t>(kind.largest);
    const auto least = static_cast<std::size_t>(kind.least);
    if (kind.largest < 0) {
        return kind.least < 0 ? at[0] : at[2] + least;
    }
    return kind.least < 0 ? at[1] + largest
                          : at[3] + largest * static_cast<std::size_t>(kind.length) + least;
}

namespace {

// The parts of one side of a partition summed over its patterns, each looked up in the kinds'
// sums; MIRRORED where the partition is seen with its positions reversed and its smaller and
// larger values exchanged, whose parts are looked up reversed back.
class Fold {
  public:
    Fold(const KindSums& sums, bool mirrored, Sums& into)
        : sums_(sums), mirrored_(mirrored), into_(into) {}
    // The same lookups, added into INTO instead.
    Fold(const Fold& like, Sums& into)
        : sums_(like.sums_), mirrored_(like.mirrored_), into_(into) {}
    const Sums* part(int length, int largest, int least) const {
        return mirrored_ ? sums_.part(Kind{length, least < 0 ? -1 : length - 1 - least,
                                           largest < 0 ? -1 : length - 1 - largest})
                         : sums_.part(Kind{length, largest, least});
    }
    // INTO += COUNT times the sums of PART, for COUNT patterns that give it.
    void add(const mpz_class& count, const Sums* part) const {
        if (part == nullptr || count == 0) {
            return;
        }
        for (std::size_t f = 0; f < figures; ++f) {
            mpz_addmul(into_[f].get_mpz_t(), count.get_mpz_t(), (*part)[f].get_mpz_t());
        }
    }
    void add(const mpz_class& count, int length, int largest, int least) const {
        add(count, part(length, largest, least));
    }
    void add(const mpz_class& count, const Sums& part) const { add(count, &part); }

  private:
    const KindSums& sums_;
    bool mirrored_;
    Sums& into_;
};

// A few positions in a row of one side's string: how many are free, how many of those fixed are
// out of place (the known least right of the pivot, the known largest left of it), and how many
// there are in all.
struct Row {
    int free = 0;
    int forced = 0;
    int length = 0;
};

// C(free, sign x + shift) as a function of a number x of values out of place.
struct Term {
    int free;
    int sign;
    int shift;
};

// X + SHIFT of the row's values out of place, or in place.
Term out(const Row& row, int shift) {
    return Term{row.free, 1, shift - row.forced};
}
Term in(const Row& row, int shift) {
    return Term{row.free, -1, row.length - shift - row.forced};
}

// A partition seen from its pivot: the left side's positions by their place from the start
// (u = 1 for position 0), the right side's by their place from the end (v = 1 for the last), each
// known value where it stands, or 0 where not known or on the other side.
struct Sides {
    Sides(const Kind& kind, int pivot)
        : length(kind.length),
          left(pivot),
          right(kind.length - 1 - pivot),
          largest_u(kind.largest >= 0 && kind.largest < pivot ? kind.largest + 1 : 0),
          largest_v(kind.largest > pivot ? kind.length - kind.largest : 0),
          least_u(kind.least >= 0 && kind.least < pivot ? kind.least + 1 : 0),
          least_v(kind.least > pivot ? kind.length - kind.least : 0),
          largest_known(kind.largest >= 0),
          least_known(kind.least >= 0) {}
    // The left side's places LO..HI: out of place is a larger value.
    [[gnu::always_inline]] Row u(int lo, int hi) const { return row(lo, hi, largest_u, least_u); }
    // The right side's places LO..HI: out of place is a smaller value.
    [[gnu::always_inline]] Row v(int lo, int hi) const { return row(lo, hi, least_v, largest_v); }
    // Whether the right side's place J may hold a value out of place, or in place.
    bool v_may(int j, bool out_of_place) const {
        return out_of_place ? j != largest_v : j != least_v;
    }
    bool u_may_be_out(int i) const { return i != least_u; }

    int length;
    int left;
    int right;
    int largest_u;
    int largest_v;
    int least_u;
    int least_v;
    bool largest_known;
    bool least_known;

  private:
    [[gnu::always_inline]] static Row row(int lo, int hi, int out_at, int in_at) {
        const int positions = std::max(0, hi - lo + 1);
        const int fixed_out = out_at >= lo && out_at <= hi ? 1 : 0;
        const int fixed_in = in_at >= lo && in_at <= hi ? 1 : 0;
        return Row{positions - fixed_out - fixed_in, fixed_out, positions};
    }
};

// One partition whose pivot does not end left of its place (SMALLER at least the left side's
// length), summed over its patterns. The exchanges pair the larger values of the left side with the
// first smaller values of the right side, counted from its end. Where BEYOND smaller values are
// left over on the right, the pivot is exchanged with the first of them, at place TAU of the right
// side, and the scans go on between TAU and the pivot's old place as a partition without a pivot
// goes: the BEYOND - 1 smaller values there end in the far zone, the BEYOND - 1 places next to the
// pivot's old place (the right side's places SHORT + 1 to its last), by exchanges of the far
// zone's larger values with the near zone's smaller ones (places TAU + 1 to SHORT) in order, the
// first larger one from the pivot's old place with the first smaller one from TAU. The right part
// is then the right side's places 1 to SHORT, its pivot at SHORT - TAU.
class Partition {
  public:
    Partition(const Binomials& choose, const Sides& sides, int smaller)
        : choose_(choose),
          x_(sides),
          smaller_(smaller),
          beyond_(smaller - sides.left),
          short_(sides.length - smaller),
          all_u_(sides.u(1, sides.left)),
          all_v_(sides.v(1, sides.right)) {
        patterns_ = sum2(out(all_u_, 0), out(all_v_, beyond_));
    }

    void counts(Counts& into) const {
        into.patterns = patterns_;
        const int free = all_u_.free + all_v_.free;
        const int free_smaller = smaller_ - (x_.least_known ? 1 : 0);
        if (beyond_ == 0) {
            // M is one more than the larger values on the left: one exchange each, and the pivot
            // with itself; then the scans stand on either side of it.
            into.moves =
                all_u_.free * choose_(free - 1, free_smaller) + (all_u_.forced + 1) * patterns_;
            into.ends = 2 * patterns_;
            into.idle = 0;
            return;
        }
        // M is how many smaller values stand in the right part's places before the partition: the
        // first are exchanged with the larger values on the left and with the pivot, the others,
        // in the near zone, with the far zone's larger values.
        const Row part = x_.v(1, short_);
        into.moves = part.free * choose_(free - 1, free_smaller - 1) + part.forced * patterns_;
        into.ends = patterns_;
        // A last round of the scans finds nothing to exchange, but where the pivot's exchange ends
        // them, nothing left between, or the last exchange is of the neighbours where the zones
        // meet.
        const mpz_class busy =
            beyond_ == 1 ? with({{x_.right, true}}) : with({{short_, true}, {short_ + 1, false}});
        into.idle = patterns_ - busy;
    }

    void left_part(const Fold& fold) const {
        const int length = beyond_ == 0 ? x_.left : smaller_;
        if (!x_.least_known) {
            fold.add(patterns_, length, -1, -1);
        } else if (x_.least_u != 0) {
            fold.add(patterns_, length, -1, x_.least_u - 1);  // a smaller value left stays
        } else if (beyond_ > 0 && x_.least_v > short_) {
            fold.add(patterns_, length, -1, x_.length - x_.least_v);  // in the far zone, stays
        } else {
            left_paired(fold, length);
            if (beyond_ > 0) {
                left_beyond(fold, length);
            }
        }
    }

    void right_part(const Fold& fold) const {
        if (beyond_ == 0) {
            right_even(fold);
        } else if (!x_.largest_known || (x_.largest_v != 0 && x_.largest_v <= short_)) {
            right_staying(fold);
        } else if (x_.largest_u != 0) {
            right_carried(fold);
        } else {
            right_exchanged(fold);
        }
    }

  private:
    const mpz_class& value(const Term& term, int x = 0) const {
        return choose_(term.free, term.sign * x + term.shift);
    }
    // The sum over x of the two terms' product.
    const mpz_class& sum2(const Term& a, const Term& b) const {
        return a.sign == b.sign ? choose_(a.free + b.free, b.free + a.shift - b.shift)
                                : choose_(a.free + b.free, a.shift + b.shift);
    }
    // The patterns with the right side's given places out of place or in place.
    mpz_class with(std::initializer_list<std::pair<int, bool>> places) const {
        int free = all_u_.free + all_v_.free;
        int free_smaller = smaller_ - (x_.least_known ? 1 : 0);
        for (const auto& [j, out_of_place] : places) {
            if (!x_.v_may(j, out_of_place)) {
                return 0;
            }
            if (j != x_.least_v && j != x_.largest_v) {
                --free;
                free_smaller -= out_of_place ? 1 : 0;
            }
        }
        return choose_(free, free_smaller);
    }
    // The patterns whose first A larger values on the left pair with the right side's first A
    // smaller ones before place TAU, which holds the next: sum over A.
    const mpz_class& head(int tau) const { return sum2(out(all_u_, 0), out(x_.v(1, tau - 1), 0)); }
    // The patterns whose places after TAU hold the BEYOND - 1 smaller values left over.
    const mpz_class& tail(int tau) const {
        return value(out(x_.v(tau + 1, x_.right), beyond_ - 1));
    }

    // The known least, the H-th smaller value of the right side with H no more than the larger
    // values on the left, goes to the place of the H-th larger one, at XX.
    void left_paired(const Fold& fold, int length) const {
        const int jb = x_.least_v;
        mpz_class count;
        for (int xx = 1; xx <= x_.left; ++xx) {
            if (!x_.u_may_be_out(xx)) {
                continue;
            }
            mpz_mul(count.get_mpz_t(),
                    sum2(out(x_.u(1, xx - 1), -1), out(x_.v(1, jb - 1), -1)).get_mpz_t(),
                    sum2(out(x_.u(xx + 1, x_.left), 0), out(x_.v(jb + 1, x_.right), beyond_))
                        .get_mpz_t());
            fold.add(count, length, -1, xx - 1);
        }
    }

    // The known least exchanged with the pivot, or in the near zone and exchanged with the G-th
    // larger value of the far zone (from its start, at place JS), G the known least's place among
    // the near zone's smaller values.
    void left_beyond(const Fold& fold, int length) const {
        const int jb = x_.least_v;
        mpz_class count = head(jb) * tail(jb);
        fold.add(count, length, -1, x_.left);
        // Summed over the larger values on the left, A, with A + G smaller ones before JB: a term
        // in G.
        const Row before = x_.v(1, jb - 1);
        const Term paired{all_u_.free + before.free, -1,
                          before.free - all_u_.forced + before.forced};
        for (int js = short_ + 1; js <= x_.right; ++js) {
            if (!x_.v_may(js, false)) {
                continue;
            }
            mpz_mul(
                count.get_mpz_t(), sum2(paired, in(x_.v(js + 1, x_.right), -1)).get_mpz_t(),
                sum2(out(x_.v(jb + 1, short_), 0), in(x_.v(short_ + 1, js - 1), 0)).get_mpz_t());
            fold.add(count, length, -1, x_.length - js);
        }
    }

    // The pivot stays: the known largest, the H-th larger value on the left, goes to the place of
    // the H-th smaller one on the right, at T.
    void right_even(const Fold& fold) const {
        const int length = x_.right;
        if (!x_.largest_known) {
            fold.add(patterns_, length, -1, -1);
            return;
        }
        if (x_.largest_v != 0) {
            fold.add(patterns_, length, length - x_.largest_v, -1);
            return;
        }
        const int ia = x_.largest_u;
        mpz_class count;
        for (int t = 1; t <= x_.right; ++t) {
            if (!x_.v_may(t, true)) {
                continue;
            }
            mpz_mul(count.get_mpz_t(),
                    sum2(out(x_.u(1, ia - 1), -1), out(x_.v(1, t - 1), -1)).get_mpz_t(),
                    sum2(out(x_.u(ia + 1, x_.left), 0), out(x_.v(t + 1, x_.right), 0)).get_mpz_t());
            fold.add(count, length, length - t, -1);
        }
    }

    // The known largest, if any, stays where it is; the pivot goes to TAU.
    void right_staying(const Fold& fold) const {
        const int largest = x_.largest_known ? short_ - x_.largest_v : -1;
        mpz_class count;
        for (int tau = 1; tau <= short_; ++tau) {
            if (!x_.v_may(tau, true)) {
                continue;
            }
            mpz_mul(count.get_mpz_t(), head(tau).get_mpz_t(), tail(tau).get_mpz_t());
            fold.add(count, short_, largest, short_ - tau);
        }
    }

    // The known largest, the H-th larger value on the left, goes to the right side's H-th smaller
    // value at T1, and the pivot to the next smaller one after the pairs, at TAU.
    void right_carried(const Fold& fold) const {
        const int ia = x_.largest_u;
        const Row before = x_.u(1, ia - 1);
        const Row after = x_.u(ia + 1, x_.left);
        std::vector<const mpz_class*> tails(static_cast<std::size_t>(short_) + 1);
        for (int tau = 1; tau <= short_; ++tau) {
            tails[static_cast<std::size_t>(tau)] = &tail(tau);
        }
        Sums inner;
        mpz_class count;
        for (int t1 = 1; t1 <= short_; ++t1) {
            if (!x_.v_may(t1, true)) {
                continue;
            }
            const mpz_class& paired = sum2(out(before, -1), out(x_.v(1, t1 - 1), -1));
            if (paired == 0) {
                continue;
            }
            inner.fill(0);
            const Fold into(fold, inner);
            for (int tau = t1 + 1; tau <= short_; ++tau) {
                if (!x_.v_may(tau, true)) {
                    continue;
                }
                const mpz_class& rest = *tails[static_cast<std::size_t>(tau)];
                if (rest == 0) {
                    continue;
                }
                mpz_mul(count.get_mpz_t(),
                        sum2(out(after, 0), out(x_.v(t1 + 1, tau - 1), 0)).get_mpz_t(),
                        rest.get_mpz_t());
                into.add(count, short_, short_ - t1, short_ - tau);
            }
            fold.add(paired, inner);
        }
    }

    // The known largest, in the far zone, the G-th larger value there from the pivot's old place,
    // is exchanged with the near zone's G-th smaller value from TAU, at JJ.
    void right_exchanged(const Fold& fold) const {
        const int ja = x_.largest_v;
        const Row above = x_.v(ja + 1, x_.right);
        const Row below = x_.v(short_ + 1, ja - 1);
        Sums inner;
        mpz_class count;
        for (int tau = 1; tau <= short_; ++tau) {
            if (!x_.v_may(tau, true)) {
                continue;
            }
            const mpz_class& paired = head(tau);
            if (paired == 0) {
                continue;
            }
            inner.fill(0);
            const Fold into(fold, inner);
            for (int jj = tau + 1; jj <= short_; ++jj) {
                if (!x_.v_may(jj, true)) {
                    continue;
                }
                mpz_mul(count.get_mpz_t(),
                        sum2(in(above, -1), out(x_.v(tau + 1, jj - 1), -1)).get_mpz_t(),
                        sum2(in(below, 0), out(x_.v(jj + 1, short_), 0)).get_mpz_t());
                into.add(count, short_, short_ - jj, short_ - tau);
            }
            fold.add(paired, inner);
        }
    }

    const Binomials& choose_;
    const Sides& x_;
    int smaller_;
    int beyond_;  // smaller values right of the pivot less larger ones left of it
    int short_;   // the right part's length when the pivot goes right
    Row all_u_;
    Row all_v_;
    mpz_class patterns_;
};

}  // namespace

void partitions_of(const Binomials& choose, const KindSums& sums, const Kind& kind, int smaller,
                   Counts& counts, Sums& left, Sums& right) {
    const int middle = (kind.length - 1) / 2;
    if (smaller >= middle) {
        const Sides sides(kind, middle);
        const Partition partition(choose, sides, smaller);
        partition.counts(counts);
        partition.left_part(Fold(sums, false, left));
        partition.right_part(Fold(sums, false, right));
        return;
    }
    // The pivot goes left: the same partition seen in a mirror, its positions reversed and its
    // smaller and larger values exchanged, whose pivot goes right and whose parts are this one's
    // parts reversed, the left one on the right.
    const int last = kind.length - 1;
    const Kind mirrored{kind.length, kind.least < 0 ? -1 : last - kind.least,
                        kind.largest < 0 ? -1 : last - kind.largest};
    const Sides sides(mirrored, last - middle);
    const Partition partition(choose, sides, last - smaller);
    partition.counts(counts);
    partition.left_part(Fold(sums, true, right));
    partition.right_part(Fold(sums, true, left));
}

}  // namespace sortlab::compare::hoare_pairs
