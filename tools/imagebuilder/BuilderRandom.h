#pragma once

#include <cstdint>

// A small deterministic random source (splitmix64), so that a preset built from the same
// seed is the same image on every machine and compiler.
class BuilderRandom
{
public:
    explicit BuilderRandom(uint64_t seed) : m_state(seed) {}

    uint64_t next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number from lo to hi, both included.
    int range(int lo, int hi) { return lo + int(next() % uint64_t(hi - lo + 1)); }
    // True with the given chance in percent.
    bool chance(int percent) { return range(0, 99) < percent; }

private:
    uint64_t m_state;
};
