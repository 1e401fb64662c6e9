// The generator of the random fill: the standard MT19937 on 32-bit words, the same numbers as
// std::mt19937 for every seed, refilled 624 outputs at a time.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace sortlab {

// The state is twisted and all 624 outputs are tempered in one pass, which the compiler does
// several words at a time; a draw is then one load, with nothing to call. The state of the default
// seed is made at compile time, so that a generator per thread needs no guard of its first use.
class MT19937 {
  public:
    using result_type = std::uint32_t;
    static constexpr result_type default_seed = 5489U;

    constexpr MT19937() { seed(default_seed); }
    constexpr explicit MT19937(result_type SEED) { seed(SEED); }

    constexpr void seed(result_type SEED) {
        WORDS[0] = SEED;
        for (std::size_t K = 1; K < SIZE; ++K) {
            const result_type LAST = WORDS[K - 1];
            WORDS[K] = 1812433253U * (LAST ^ (LAST >> 30)) + static_cast<result_type>(K);
        }
        NEXT = SIZE;
    }

    constexpr result_type operator()() {
        if (NEXT == SIZE) {
            REFILL();
        }
        return OUTPUTS[NEXT++];
    }

    // The next COUNT outputs, the K-th of them given to TAKE(K, OUTPUT): the outputs that COUNT
    // calls would give, taken by loops over the outputs made ready, which the compiler does several
    // at a time.
    template <typename TAKER>
    constexpr void EACH(std::size_t COUNT, TAKER&& TAKE) {
        std::size_t DONE = 0;
        while (DONE < COUNT) {
            if (NEXT == SIZE) {
                REFILL();
            }
            const std::size_t PIECE = std::min(COUNT - DONE, SIZE - NEXT);
            for (std::size_t K = 0; K < PIECE; ++K) {
                TAKE(DONE + K, OUTPUTS[NEXT + K]);
            }
            NEXT += PIECE;
            DONE += PIECE;
        }
    }

    constexpr void discard(unsigned long long COUNT) {
        for (; COUNT > 0; --COUNT) {
            (*this)();
        }
    }

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xffffffffU; }

  private:
    static constexpr std::size_t SIZE = 624;
    static constexpr std::size_t SHIFT = 397;

    // The next word of the state from the words at K, K + 1 and K + SHIFT (all taken round).
    static constexpr result_type TWIST(result_type WORD, result_type AFTER, result_type FAR) {
        const result_type Y = (WORD & 0x80000000U) | (AFTER & 0x7fffffffU);
        return FAR ^ (Y >> 1) ^ ((Y & 1U) != 0 ? 0x9908b0dfU : 0U);
    }

    constexpr void REFILL() {
        std::size_t K = 0;
        for (; K < SIZE - SHIFT; ++K) {
            WORDS[K] = TWIST(WORDS[K], WORDS[K + 1], WORDS[K + SHIFT]);
        }
        for (; K < SIZE - 1; ++K) {
            WORDS[K] = TWIST(WORDS[K], WORDS[K + 1], WORDS[K + SHIFT - SIZE]);
        }
        WORDS[SIZE - 1] = TWIST(WORDS[SIZE - 1], WORDS[0], WORDS[SHIFT - 1]);
        for (K = 0; K < SIZE; ++K) {
            result_type Y = WORDS[K];
            Y ^= Y >> 11;
            Y ^= (Y << 7) & 0x9d2c5680U;
            Y ^= (Y << 15) & 0xefc60000U;
            Y ^= Y >> 18;
            OUTPUTS[K] = Y;
        }
        NEXT = 0;
    }

    std::array<result_type, SIZE> WORDS{};
    std::array<result_type, SIZE> OUTPUTS{};
    std::size_t NEXT = SIZE;  // the next of OUTPUTS to give; SIZE when they are all given
};

}  // namespace sortlab
