/*
 * Checks that a new, empty runtime gets through one step and counts it.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

TEST(RuntimeSmoke, StepsAnEmptyScene) {
    Engine::Runtime runtime;
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(runtime.GetClock().FrameCount(), 1);
}
