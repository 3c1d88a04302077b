/*
 * Makes pseudo-random numbers from two separate sources. The static methods share one process-wide
 * state, so a draw made anywhere shifts the results of later ones, and reseeding restarts the
 * sequence. SeededRandom holds its own state, so its sequence depends on its seed alone.
 */
#include "engine/core/Random.h"

#include <limits>
#include <random>

namespace Engine {
namespace {

struct XorShift128 {
    uint32_t x = 0, y = 0, z = 0, w = 0;

    void Seed(uint32_t seed) {
        // Spread the seed over the four words with the usual MT-style initialiser.
        x = seed;
        // The + 1 keeps the state from being all zero, which Next could never leave: seed 0 gives
        // y = 1.
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
    }

    uint32_t Next() {
        const uint32_t t = x ^ (x << 11u);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19u) ^ t ^ (t >> 8u);
        return w;
    }
};

XorShift128& Global() {
    static XorShift128 generator = [] {
        XorShift128 g;
        g.Seed(std::random_device{}());
        return g;
    }();
    return generator;
}

} // namespace

void Random::InitState(uint32_t seed) {
    Global().Seed(seed);
}

uint32_t Random::NextBits() {
    return Global().Next();
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened to 64 bits because the span can exceed int32_t: from -2147483648 to 2147483647 it is
    // 4294967295. For Range(3, 7) the span is 4, and bits of 10 give 3 + 10 % 4 = 5.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(NextBits() % span));
}

float Random::Value() {
    // 23 bits over [0, 1] with both ends reachable.
    constexpr uint32_t mask = (1u << 23u) - 1u;
    return static_cast<float>(NextBits() & mask) / static_cast<float>(mask);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vector3 Random::InsideUnitSphere() {
    // Rejection sampling from the cube keeps the distribution uniform.
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // A corner point such as (0.9, 0.9, 0.9), with squared length 2.43, is dropped and all
        // three coordinates are drawn again.
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

SeededRandom::SeededRandom(int64_t seed) : state(static_cast<uint64_t>(seed) ^ 0x9E3779B97F4A7C15ull) {}

int32_t SeededRandom::Next() {
    // splitmix64, top 31 bits: never negative.
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30u)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27u)) * 0x94D049BB133111EBull;
    z ^= z >> 31u;
    return static_cast<int32_t>(z >> 33u);
}

} // namespace Engine
