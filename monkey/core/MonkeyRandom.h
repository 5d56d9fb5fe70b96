#pragma once
// The driver's random numbers: xoshiro256** seeded through splitmix64, with
// its own range reduction, so a seed gives the same event stream on every
// compiler and standard library (std::uniform_int_distribution does not
// promise that).

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace monkey {

class MonkeyRandom {
public:
    explicit MonkeyRandom(std::uint64_t seed)
    {
        for (auto& s : m_state) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            s = z ^ (z >> 31);
        }
    }

    std::uint64_t next()
    {
        const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
        const std::uint64_t t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = rotl(m_state[3], 45);
        return result;
    }

    // A number in [0, n); 0 when n is 0.
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(((next() >> 32) * n) >> 32); }
    // A number in [lo, hi].
    int between(int lo, int hi)
    {
        return hi <= lo ? lo : lo + static_cast<int>(below(static_cast<std::uint32_t>(hi - lo + 1)));
    }
    // True with the given chance in percent.
    bool percent(unsigned chance) { return below(100) < chance; }

    // An index chosen in proportion to the weights (all zero: 0).
    std::size_t weighted(const std::vector<unsigned>& weights)
    {
        unsigned total = 0;
        for (unsigned w : weights)
            total += w;
        if (total == 0)
            return 0;
        unsigned pick = below(total);
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (pick < weights[i])
                return i;
            pick -= weights[i];
        }
        return weights.size() - 1;
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t m_state[4];
};

}  // namespace monkey
