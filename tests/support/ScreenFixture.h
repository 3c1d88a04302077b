#pragma once

#include "engine/core/Runtime.h"
#include "game/screens/IngameViewController.h"
#include "game/screens/ReviveViewController.h"
#include "game/screens/ViewManager.h"
#include "tests/support/FakeRewardedVideoNetwork.h"
#include "tests/support/FakeRun.h"
#include "tests/support/TestScreens.h"

#include <gtest/gtest.h>

namespace Velmora::Testing {

// The level's screens under a view manager, with the ads (one fake rewarded-video network)
// in a service registry, and a fake run and ball in place of the level. The scene is loaded
// and its first frame has run; nothing is shown yet.
class ScreenFixture : public ::testing::Test {
protected:
    // 32 frames a second: every delay and duration of the screens is a whole number of
    // frames, exact in binary, so sums of frame times land on them.
    static constexpr float FrameSeconds = 1.0f / 32.0f;

    ScreenFixture();

    void Step(int frames = 1);
    // Runs frames until one that begins at `seconds` of game time or later has run.
    void StepUntil(double seconds);
    // Game time of the last frame run.
    double Now() const { return runtime.GetClock().Time(); }

    ViewManager& Views() const;
    IngameViewController& Hud() const { return *Views().IngameViewController(); }
    ReviveViewController& Revive() const { return *Views().ReviveViewController(); }

    TestScreens screens;
    FakeRewardedVideoNetwork rewardedVideo;
    // Last but the fakes, so that the scene goes before everything it refers to.
    Engine::Runtime runtime;
    FakeRunFlow flow{runtime.GetClock()};
    FakeRunningBall ball;
};

} // namespace Velmora::Testing
