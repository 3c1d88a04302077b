/*
 * Checks a smoothing function that moves a value towards a target step by step, for floats and for
 * vectors. The caller owns the velocity: it is passed by reference, updated by each call and must
 * be handed back unchanged to the next one. The tests cover approach without overshoot, agreement
 * with the exact spring motion, a clean landing, a zero time step and the speed limit.
 */
#include "engine/math/SmoothDamp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

constexpr float frame = 1.0f / 60.0f;

TEST(SmoothDamp, ApproachesStillTargetWithoutPassingIt) {
    struct Case {
        float start;
        float target;
        float smoothTime;
        float deltaTime;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.15f, frame},  {10.0f, -4.0f, 0.15f, frame},
        {0.0f, 250.0f, 1.0f, frame}, {3.0f, 2.0f, 0.05f, 0.1f}, // steps longer than the smoothing time
        {-1.0f, 1.0f, 0.0f, frame},                             // no smoothing time at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target << " in " << c.smoothTime);
        // Multiplying by the sign lets one pair of checks serve rising and falling cases: from 10
        // to -4 a step of -0.5 becomes +0.5, which is progress.
        const float direction = c.target > c.start ? 1.0f : -1.0f;
        float value = c.start;
        float velocity = 0.0f;
        for (int i = 0; i < 600; ++i) {
            const float next = SmoothDamp(value, c.target, velocity, c.smoothTime, c.deltaTime);
            ASSERT_GE((next - value) * direction, 0.0f) << "moved away at step " << i;
            ASSERT_LE((next - c.target) * direction, 0.0f) << "passed the target at step " << i;
            value = next;
        }
        // The tolerance scales with the distance: 0.0001 for a way of 1, but 0.025 for a way of
        // 250, where floats are coarser.
        EXPECT_NEAR(value, c.target, 1e-4f * std::abs(c.target - c.start));
    }
}

TEST(SmoothDamp, VectorStaysOnTheLineToStillTarget) {
    const Vector3 start{2.0f, -1.0f, 5.0f};
    const Vector3 target{-4.0f, 3.0f, 9.0f};
    const Vector3 line = target - start;
    Vector3 value = start;
    Vector3 velocity = Vec3::Zero;
    float lastProgress = 0.0f;
    for (int i = 0; i < 300; ++i) {
        value = SmoothDamp(value, target, velocity, 0.15f, frame);
        // The share of the way covered, found by projecting onto the line: 0 at the start and 1 at
        // the target.
        const float progress = glm::dot(value - start, line) / glm::dot(line, line);
        ASSERT_GE(progress, lastProgress);
        ASSERT_LE(progress, 1.0f);
        // The cross product grows with the distance from the line, so a near-zero length means
        // that the axes move in step.
        ASSERT_LT(glm::length(glm::cross(value - start, line)), 1e-4f);
        lastProgress = progress;
    }
    EXPECT_LT(glm::length(value - target), 1e-4f);
}

// Frame by frame, with the velocity carried over, the value follows the closed-form
// critically damped spring x(t) = (x0 + (v0 + w x0) t) e^(-w t), w = 2 / smoothTime.
TEST(SmoothDamp, CarriedVelocityFollowsTheCriticallyDampedSpring) {
    constexpr float smoothTime = 0.3f;
    constexpr float omega = 2.0f / smoothTime;
    struct Case {
        float startOffset;
        float startVelocity;
    };
    // The starting velocities are zero or point away from the target, so the exact motion never
    // crosses it and the landing on the target cannot disturb the comparison.
    for (const Case c : {Case{-1.0f, 0.0f}, Case{2.0f, 3.0f}, Case{-0.5f, -4.0f}}) {
        SCOPED_TRACE(testing::Message() << "offset " << c.startOffset << ", velocity " << c.startVelocity);
        const float target = 7.0f;
        // The rational stand-in for e^-x drifts by about 0.1 % of the motion's size.
        const float tolerance = 2e-3f * (std::abs(c.startOffset) + std::abs(c.startVelocity) * smoothTime);
        float value = target + c.startOffset;
        float velocity = c.startVelocity;
        for (int i = 1; i <= 60; ++i) {
            value = SmoothDamp(value, target, velocity, smoothTime, frame);
            const float t = static_cast<float>(i) * frame;
            const float spring = c.startVelocity + omega * c.startOffset;
            const float expected = (c.startOffset + spring * t) * std::exp(-omega * t);
            // The time derivative of the expected position. Velocities are larger than offsets by
            // a factor of about omega, so their tolerance is scaled by it too.
            const float expectedVelocity = (c.startVelocity - omega * spring * t) * std::exp(-omega * t);
            ASSERT_NEAR(value - target, expected, tolerance) << "frame " << i;
            ASSERT_NEAR(velocity, expectedVelocity, omega * tolerance) << "frame " << i;
        }
    }
}

TEST(SmoothDamp, StepThatWouldPassStillTargetLandsOnItAndStops) {
    float value = 0.0f;
    float velocity = 50.0f; // rushing at a target one unit away
    int steps = 0;
    // Exact equality is intended: the landing must set the value to the target itself, not merely
    // near it. By the spring formula above the value would cross 1 after about 0.023 s, that is
    // within the second step. The step count keeps a failure from looping forever.
    while (value != 1.0f && steps < 60) {
        const float next = SmoothDamp(value, 1.0f, velocity, 0.3f, frame);
        ASSERT_LE(next, 1.0f);
        value = next;
        ++steps;
    }
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(velocity, 0.0f);

    // The same rush along z, where the vector version has to stop at the target point and clear
    // its whole velocity.
    Vector3 point{0.0f, 0.0f, 0.0f};
    Vector3 pointVelocity{0.0f, 0.0f, 50.0f};
    for (int i = 0; i < 60 && point != Vector3(0.0f, 0.0f, 1.0f); ++i) {
        point = SmoothDamp(point, Vector3(0.0f, 0.0f, 1.0f), pointVelocity, 0.3f, frame);
        ASSERT_LE(point.z, 1.0f);
    }
    EXPECT_EQ(point, Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(pointVelocity, Vec3::Zero);
}

TEST(SmoothDamp, ZeroDeltaTimeChangesNothing) {
    struct Case {
        float current;
        float target;
        float velocity;
    };
    // The last two cases already sit on the target, one at rest and one moving. Dividing by the
    // zero step would yield infinity or NaN, and NaN fails every equality check here.
    for (const Case c : {Case{0.0f, 5.0f, 1.5f}, Case{2.0f, 2.0f, 0.0f}, Case{2.0f, 2.0f, -3.0f}}) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        float velocity = c.velocity;
        EXPECT_EQ(SmoothDamp(c.current, c.target, velocity, 0.15f, 0.0f), c.current);
        EXPECT_EQ(velocity, c.velocity);

        const Vector3 current{c.current, 1.0f, -c.current};
        Vector3 vectorVelocity{c.velocity, 0.0f, 0.0f};
        EXPECT_EQ(SmoothDamp(current, Vector3(c.target, 1.0f, -c.target), vectorVelocity, 0.15f, 0.0f),
                  current);
        EXPECT_EQ(vectorVelocity, Vector3(c.velocity, 0.0f, 0.0f));
    }
}

// A far target is chased at no more than maxSpeed; a vector's speed is limited as a whole,
// not per axis (which would let a diagonal go 1.41 times as fast).
TEST(SmoothDamp, MaxSpeedLimitsTheChase) {
    // In 600 frames, or 10 s, a speed of 2 covers at most about 20 units, so both chases are still
    // far from their targets when the final speeds are compared.
    constexpr float maxSpeed = 2.0f;
    float value = 0.0f;
    float velocity = 0.0f;
    Vector3 point = Vec3::Zero;
    Vector3 pointVelocity = Vec3::Zero;
    float speed = 0.0f;
    float pointSpeed = 0.0f;
    for (int i = 0; i < 600; ++i) {
        const float next = SmoothDamp(value, 100.0f, velocity, 0.3f, frame, maxSpeed);
        const Vector3 nextPoint =
            SmoothDamp(point, Vector3(100.0f, 100.0f, 0.0f), pointVelocity, 0.3f, frame, maxSpeed);
        // Speed is taken from the distance really moved, not from the velocity the function hands
        // back. The extra 0.1 % leaves room for float rounding.
        speed = (next - value) / frame;
        pointSpeed = glm::length(nextPoint - point) / frame;
        ASSERT_LE(speed, maxSpeed * 1.001f) << "step " << i;
        ASSERT_LE(pointSpeed, maxSpeed * 1.001f) << "step " << i;
        value = next;
        point = nextPoint;
    }
    // The chase settles a little under the limit, by about a quarter of omega * deltaTime.
    EXPECT_NEAR(speed, maxSpeed, 0.05f * maxSpeed);
    // With omega = 2 / 0.3 and 60 frames a second, omega * deltaTime is 0.11; a quarter of it is
    // some 2.8 %, inside the 5 % allowed.
    EXPECT_NEAR(pointSpeed, maxSpeed, 0.05f * maxSpeed);
}

} // namespace
} // namespace Engine
