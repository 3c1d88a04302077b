/*
 * Checks the ranges and the reproducibility of the random numbers. The static Random functions
 * share one generator, which tests seed through InitState before they rely on its sequence, while
 * SeededRandom objects carry their own state. Bounds are checked on many draws from fixed seeds,
 * so a run gives the same result each time.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Enough for the widest range below, 1 to 20 with its 19 values, to show both its ends.
constexpr int draws = 2000;

struct IntRange {
    int32_t min;
    int32_t max;
};

class RandomIntRange : public ::testing::TestWithParam<IntRange> {};

TEST_P(RandomIntRange, StaysInMinInclusiveMaxExclusiveAndReachesBothEnds) {
    Random::InitState(12345u);
    const auto [min, max] = GetParam();
    std::set<int32_t> seen;
    for (int i = 0; i < draws; ++i) {
        const int32_t value = Random::Range(min, max);
        ASSERT_GE(value, min);
        ASSERT_LT(value, max);
        seen.insert(value);
    }
    // The set is sorted, so its first and last elements are the extremes drawn. For 7 to 8 both
    // are 7, the only value allowed.
    EXPECT_EQ(*seen.begin(), min);
    EXPECT_EQ(*seen.rbegin(), max - 1);
}

INSTANTIATE_TEST_SUITE_P(Random, RandomIntRange,
                         ::testing::Values(IntRange{0, 2}, IntRange{0, 5}, IntRange{-3, 3}, IntRange{7, 8},
                                           IntRange{1, 20}),
                         [](const auto& testCase) {
                             // Test names may not contain a minus sign, so -3 to 3 becomes
                             // "FromMinus3To3".
                             const auto bound = [](int32_t value) {
                                 return value < 0 ? "Minus" + std::to_string(-value) : std::to_string(value);
                             };
                             return "From" + bound(testCase.param.min) + "To" + bound(testCase.param.max);
                         });

TEST(Random, IntRangeGivesTheMinimumWhenEmpty) {
    EXPECT_EQ(Random::Range(4, 4), 4);
    // Reversed bounds count as empty too: the result is the first argument, not the smaller one.
    EXPECT_EQ(Random::Range(4, 2), 4);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    Random::InitState(777u);
    for (int i = 0; i < draws; ++i) {
        const float value = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(value, -2.0f);
        ASSERT_LE(value, 3.0f);
        const float unit = Random::Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
}

// Seeds anew on each call, so the order in which the tests run has no influence.
std::vector<int32_t> GlobalSequence(uint32_t seed) {
    Random::InitState(seed);
    std::vector<int32_t> values;
    for (int i = 0; i < 20; ++i) {
        values.push_back(Random::Range(0, 1000000));
    }
    return values;
}

TEST(Random, InitStateMakesTheSequenceReproducible) {
    EXPECT_EQ(GlobalSequence(42u), GlobalSequence(42u));
    EXPECT_NE(GlobalSequence(42u), GlobalSequence(43u));
    EXPECT_NE(GlobalSequence(0u), GlobalSequence(1u));
}

// The generator is local, so two calls with one seed must agree without any reset.
std::vector<int32_t> SeededSequence(int64_t seed) {
    SeededRandom generator(seed);
    std::vector<int32_t> values;
    for (int i = 0; i < draws; ++i) {
        values.push_back(generator.Next());
    }
    return values;
}

TEST(Random, SeededGeneratorIsNonNegativeAndReproducible) {
    // Zero, a negative seed and one too large for 32 bits must all work.
    for (const int64_t seed : {int64_t{0}, int64_t{1}, int64_t{-5}, int64_t{1703330000123}}) {
        const std::vector<int32_t> values = SeededSequence(seed);
        for (const int32_t value : values) {
            ASSERT_GE(value, 0) << "seed " << seed;
        }
        EXPECT_EQ(values, SeededSequence(seed));
        // More than 1800 of the 2000 values must be distinct, which rules out a stuck generator or
        // a short cycle while allowing chance repeats.
        EXPECT_GT(std::set<int32_t>(values.begin(), values.end()).size(), values.size() * 9 / 10);
    }
    EXPECT_NE(SeededSequence(1), SeededSequence(2));
}

TEST(Random, InsideUnitSphereStaysInside) {
    Random::InitState(9u);
    for (int i = 0; i < draws; ++i) {
        const Vector3 p = Random::InsideUnitSphere();
        // The squared length is enough, as a length is at most 1 exactly when its square is.
        ASSERT_LE(glm::dot(p, p), 1.0f);
    }
}

} // namespace
} // namespace Engine
