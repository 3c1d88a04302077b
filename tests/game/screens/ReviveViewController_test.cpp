// The revive screen: the fade-in, the pulse of the revive button, the bar and the seconds
// counting down over the run's ReviveWaitTime, the end of the run when the bar is empty,
// and its two buttons.
#include "game/screens/Easing.h"
#include "game/screens/ReviveViewController.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScreenFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// "<text>@<seconds>": a text and when it appeared.
std::string At(const std::string& text, double seconds) {
    char time[32];
    std::snprintf(time, sizeof time, "%.5f", seconds);
    return text + "@" + time;
}

class ReviveTest : public ScreenFixture {
protected:
    float Fill() const { return Element(Revive(), "reviveSlider").image->fill; }
    float Alpha() const { return Element(Revive(), "canvasGroup").opacity; }
    float ButtonScale() const { return Element(Revive(), "reviveButtonTrans").rect.scale.x; }
    std::string CountDown() const { return Element(Revive(), "countDownText").label->text; }

    // Shows the screen and returns the game time it opened at.
    double Open() {
        Views().OnShowView(ViewType::REVIVE_VIEW);
        return Now();
    }
};

struct TimerCase {
    std::string name;
    float reviveWaitTime;
    std::vector<std::string> countDown; // each text with its time after the screen opened
    double gameOver;                    // after the screen opened
    float fillAtGameOver;
};

class ReviveTimerTest : public ReviveTest, public ::testing::WithParamInterface<TimerCase> {};

// The count-down waits whole seconds; the bar sums the frames' deltas from the frame that
// ends the 0.75 s delay, so it is empty one frame before the wait is over and the run ends
// on the next.
TEST_P(ReviveTimerTest, CountsDownAndEndsTheRunWhenTheBarIsEmpty) {
    const TimerCase& c = GetParam();
    flow.reviveWaitTime = c.reviveWaitTime;
    const double opened = Open();
    std::vector<std::string> texts{At(CountDown(), 0.0)};
    std::optional<double> emptied;
    std::optional<float> fillAtGameOver;
    while (Now() < opened + c.gameOver + 1.5) {
        Step();
        const double at = Now() - opened;
        if (CountDown() != texts.back().substr(0, texts.back().find('@'))) {
            texts.push_back(At(CountDown(), at));
        }
        if (!emptied && Fill() == 0.0f) {
            emptied = at;
        }
        if (!fillAtGameOver && !flow.gameOvers.empty()) {
            fillAtGameOver = Fill();
        }
        if (std::abs(at - 0.75) < 1e-6 && c.reviveWaitTime > 0.0f) {
            EXPECT_FLOAT_EQ(Fill(), 1.0f - FrameSeconds / c.reviveWaitTime)
                << "the first step after the delay";
        }
    }
    EXPECT_THAT(texts, ElementsAreArray(c.countDown));
    ASSERT_EQ(flow.gameOvers.size(), 1u);
    EXPECT_NEAR(flow.gameOvers[0] - opened, c.gameOver, 1e-6);
    EXPECT_EQ(fillAtGameOver, c.fillAtGameOver);
    if (c.fillAtGameOver == 0.0f) {
        ASSERT_TRUE(emptied);
        EXPECT_NEAR(*emptied, c.gameOver - FrameSeconds, 1e-6) << "empty on the frame before";
    } else {
        EXPECT_FALSE(emptied);
    }
    EXPECT_TRUE(Revive().Object().ActiveSelf()) << "the game flow, not the screen, switches screens";
}

INSTANTIATE_TEST_SUITE_P(Timers, ReviveTimerTest,
                         ::testing::Values(TimerCase{"FiveSeconds",
                                                     5.0f,
                                                     {At("5", 0), At("4", 1.75), At("3", 2.75), At("2", 3.75),
                                                      At("1", 4.75), At("0", 5.75)},
                                                     5.75,
                                                     0.0f},
                                           // Whole seconds off while above 0: the display ends below zero.
                                           TimerCase{"WithAFraction",
                                                     3.5f,
                                                     {At("3.5", 0), At("2.5", 1.75), At("1.5", 2.75),
                                                      At("0.5", 3.75), At("-0.5", 4.75)},
                                                     4.25,
                                                     0.0f},
                                           TimerCase{"NoWait", 0.0f, {At("0", 0)}, 0.75, 1.0f}),
                         Engine::Testing::CaseName{});

TEST_F(ReviveTest, FadesInPulsesAndResetsWhenClosed) {
    Open();
    EXPECT_EQ(Alpha(), 0.0f) << "even without a delay the fade waits for the next frame";
    // Linear: 0.8 to 1 in 0.25 s (8 frames), back to 0.8 in the next 8.
    std::vector<float> pulse;
    for (int frame = 0; frame < 24; ++frame) {
        pulse.push_back(ButtonScale());
        Step();
    }
    std::vector<::testing::Matcher<float>> expected;
    for (int frame = 0; frame < 24; ++frame) {
        const int inHalf = frame % 8 + 1;
        const bool growing = (frame / 8) % 2 == 0;
        const float k = static_cast<float>(inHalf) / 8.0f;
        expected.push_back(::testing::FloatNear(growing ? 0.8f + 0.2f * k : 1.0f - 0.2f * k, 1e-5f));
    }
    EXPECT_THAT(pulse, ElementsAreArray(expected));
    EXPECT_NEAR(Alpha(), QuarticEaseOut(24.0f * FrameSeconds), 1e-5f);
    StepUntil(Now() + 1.0);
    EXPECT_NEAR(Alpha(), 1.0f, 1e-5f);

    Views().OnShowView(ViewType::INGAME_VIEW);
    EXPECT_FALSE(Revive().Object().ActiveSelf());
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(Fill(), 1.0f);
    EXPECT_EQ(Element(Revive(), "reviveButtonTrans").rect.scale, Engine::Vector2(1.0f, 1.0f));

    // Shown again mid-way through a pulse: it starts over from 0.8.
    Open();
    EXPECT_NEAR(ButtonScale(), 0.8f + 0.2f / 8.0f, 1e-5f);
}

TEST_F(ReviveTest, ClosingEndsTheRunAtOnce) {
    const double opened = Open();
    StepUntil(opened + 0.5);
    Click(Revive(), "OnClickCloseButton");
    EXPECT_THAT(flow.gameOvers, ElementsAre(Now()));
    EXPECT_EQ(rewardedVideo.Shows(), 0);
}

// The video's outcome decides the run from the press on: the ads hand it to the game flow,
// the timers stop where they stand, and neither button does anything more.
TEST_F(ReviveTest, ReviveAsksForTheVideoOnceAndStopsTheTimers) {
    rewardedVideo.SetReady(true);
    const double opened = Open();
    StepUntil(opened + 2.0);
    Click(Revive(), "OnClickReviveButton");
    EXPECT_EQ(rewardedVideo.Shows(), 1);
    EXPECT_THAT(flow.continues, IsEmpty()) << "the outcome waits for the ads' next frame";
    Step();
    EXPECT_THAT(flow.continues, ElementsAre(Now()));
    const float fill = Fill();
    const std::string countDown = CountDown();
    EXPECT_GT(fill, 0.0f);
    EXPECT_EQ(countDown, "4");

    Click(Revive(), "OnClickReviveButton");
    Click(Revive(), "OnClickCloseButton");
    StepUntil(opened + 8.0);
    EXPECT_EQ(rewardedVideo.Shows(), 1);
    EXPECT_THAT(flow.continues, ::testing::SizeIs(1));
    EXPECT_THAT(flow.gameOvers, IsEmpty());
    EXPECT_EQ(Fill(), fill);
    EXPECT_EQ(CountDown(), countDown);
    EXPECT_TRUE(Revive().Object().ActiveSelf()) << "the game flow, not the screen, switches screens";
}

// One answer per offer: after a close or the timer's end neither button acts again.
TEST_F(ReviveTest, AnEndedOfferTakesNoMorePresses) {
    rewardedVideo.SetReady(true);
    for (const bool closed : {true, false}) {
        const double opened = Open();
        StepUntil(opened + (closed ? 0.5 : 6.0));
        if (closed) {
            Click(Revive(), "OnClickCloseButton");
        }
        Click(Revive(), "OnClickCloseButton");
        Click(Revive(), "OnClickReviveButton");
        StepUntil(opened + 7.0);
        EXPECT_EQ(flow.gameOvers.size(), 1u) << (closed ? "closed" : "timed out");
        EXPECT_EQ(rewardedVideo.Shows(), 0);
        Views().OnShowView(ViewType::INGAME_VIEW);
        flow.gameOvers.clear();
    }
    // Shown again, the offer is open again.
    Open();
    Click(Revive(), "OnClickReviveButton");
    EXPECT_EQ(rewardedVideo.Shows(), 1);
}

} // namespace
} // namespace Velmora::Testing
