/*
 * Checks vectors and quaternions one component at a time with non-fatal expectations, so a single
 * call can report several mismatches.
 */
#pragma once

#include "engine/math/Math.h"

#include <gtest/gtest.h>

namespace Engine::Testing {

// Component by component, within tolerance.
template <int N, class T, glm::qualifier Q>
void ExpectNear(const glm::vec<N, T, Q>& actual, const glm::vec<N, T, Q>& expected, float tolerance = 1e-4f) {
    for (int i = 0; i < N; ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
    }
}

// Signs matter: q and -q are the same rotation but do not compare as near.
inline void ExpectNear(const Quaternion& actual, const Quaternion& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.w, expected.w, tolerance);
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace Engine::Testing
