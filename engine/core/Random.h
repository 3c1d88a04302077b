#pragma once

#include "engine/math/Math.h"

#include <cstdint>

namespace Engine {

// The engine's one global generator (xorshift128). The game never seeds it; a host may,
// so that a headless run is reproducible.
class Random {
public:
    static void InitState(uint32_t seed);

    // Integer in [minInclusive, maxExclusive); minInclusive itself when the range is empty.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    static float Value();
    // A coin: a uniform value in [0, 1] compared with <= 0.5.
    static bool Coin() { return Value() <= 0.5f; }
    // A point inside (or on) the unit sphere.
    static Vector3 InsideUnitSphere();

private:
    static uint32_t NextBits();
};

// A generator of its own with a seed, for one-off shuffles. Next() gives a non-negative
// 32-bit integer, like the platforms' seeded generators.
class SeededRandom {
public:
    explicit SeededRandom(int64_t seed);
    int32_t Next();

private:
    uint64_t state;
};

} // namespace Engine
