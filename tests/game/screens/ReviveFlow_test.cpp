// The revive offer inside a level: a burst with a ready rewarded video brings the revive
// screen, and each way out of it (the video watched or abandoned, the close button, the
// timer) takes the run where the game flow says, with the screens switching as they should,
// once, however late or often the buttons are pressed.
#include "game/screens/Easing.h"
#include "game/screens/ReviveViewController.h"
#include "game/screens/ViewManager.h"
#include "tests/support/IngameFixture.h"
#include "tests/support/TestScreens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;

class ReviveFlowTest : public IngameFixture {
protected:
    ReviveFlowTest() {
        screenTemplates = &templates;
        rewardedVideo.SetReady(true);
    }

    ReviveViewController& ReviveScreen() const { return *ViewManager::Instance()->ReviveViewController(); }
    float HudFill() const { return Element(Hud(), "levelSlider").image->fill; }
    float HudPanelY() const { return Element(Hud(), "bottomPanelTrans").rect.anchoredPosition.y; }
    // The share of the finish distance the ball has rolled, within one frame of travel.
    void ExpectBarAtTheBall() const {
        const float finish = Hud().FinishZPosition();
        EXPECT_NEAR(HudFill(), Player().WorldPosition().z / finish,
                    Player().MovementSpeed() * FrameSeconds / finish);
    }

    // Plays a second, bursts the ball and runs until the revive screen is up; returns when it
    // was shown.
    double BurstAndOffer() {
        LoadIngame();
        StepUntil(1.0);
        EXPECT_GT(HudFill(), 0.0f);
        ExpectBarAtTheBall();
        const double died = Now();
        for (int hit = 0; hit < 20 && Player().PlayerState() == PlayerState::Player_Living; ++hit) {
            Player().OnPlayerScaleDown(false);
        }
        EXPECT_EQ(Manager().IngameState(), IngameState::Ingame_Revive);
        StepUntil(died + 1.0);
        EXPECT_EQ(ViewManager::Instance()->ActiveViewType(), ViewType::REVIVE_VIEW);
        EXPECT_FALSE(Hud().Object().ActiveSelf());
        return Now();
    }

    // The logged events of that name, as "<field>@<seconds>" (times to the millisecond).
    std::vector<std::string> Timeline(std::string_view name, const char* field) const {
        std::vector<std::string> timeline;
        for (const nlohmann::json& event : Events(name)) {
            timeline.push_back(At(event.at(field).get<std::string>(), event.at("time").get<double>()));
        }
        return timeline;
    }
    static std::string At(const std::string& text, double seconds) {
        return text + "@" + std::to_string(static_cast<long>(seconds * 1000.0 + 0.5));
    }
    // The logged events of that name, their field alone.
    std::vector<std::string> Values(std::string_view name, const char* field) const {
        std::vector<std::string> values;
        for (const nlohmann::json& event : Events(name)) {
            values.push_back(event.at(field).get<std::string>());
        }
        return values;
    }

    TestScreens screens;
    ScreenTemplates templates = screens.Templates();
};

TEST_F(ReviveFlowTest, AWatchedVideoResumesTheRunWithTheHudSlidingInAndTheBarGoingOn) {
    const double shown = BurstAndOffer();
    const float frozen = HudFill();
    StepUntil(shown + 0.5);
    EXPECT_EQ(HudFill(), frozen) << "the bar waits while the ball is burst";
    ClearEvents();

    const double pressed = Now();
    Click(ReviveScreen(), "OnClickReviveButton");
    EXPECT_THAT(Timeline("sound", "clip"), ElementsAre(At("button", pressed)))
        << "one click, from the layout";
    EXPECT_EQ(rewardedVideo.Shows(), 1);
    EXPECT_FALSE(Manager().IsRevived()) << "the outcome waits for the ads' next frame";
    Step();
    EXPECT_TRUE(Manager().IsRevived());
    const double continued = Now();

    StepUntil(continued + 0.05 + FrameSeconds);
    EXPECT_THAT(Timeline("view_shown", "view"),
                ElementsAre(At("INGAME_VIEW", continued + 0.05 + FrameSeconds)));
    EXPECT_FALSE(ReviveScreen().Object().ActiveSelf());
    EXPECT_NEAR(HudPanelY(), -150.0f + 400.0f * QuarticEaseOut(FrameSeconds / 0.5f), 1e-3f)
        << "the first step of the slide up from below the screen";
    StepUntil(Now() + 0.5);
    EXPECT_NEAR(HudPanelY(), 250.0f, 1e-2f);

    StepUntil(Now() + 0.5);
    ASSERT_EQ(Player().PlayerState(), PlayerState::Player_Living);
    EXPECT_GT(HudFill(), frozen);
    ExpectBarAtTheBall();
    EXPECT_EQ(Manager().IngameState(), IngameState::Ingame_Playing);
}

struct LatePressCase {
    std::string name;
    double secondsLeft; // on the timer when revive is pressed
};

class RevivePressedLateTest : public ReviveFlowTest, public ::testing::WithParamInterface<LatePressCase> {};

// The video shows after the ads' 0.25 s and play goes on 0.05 s after the hand-over: a timer
// still running would end the run in between. A press stops it, so a video watched to the
// end always revives, and nothing ends the run afterwards.
TEST_P(RevivePressedLateTest, AVideoWatchedToTheEndRevivesTheRunHoweverLittleTimeWasLeft) {
    rewardedVideo.SetShownAfterTheDelay(true);
    const double timerEnds = BurstAndOffer() + 5.75;
    StepUntil(timerEnds - GetParam().secondsLeft);
    ClearEvents();
    Click(ReviveScreen(), "OnClickReviveButton");
    StepUntil(timerEnds + 0.5);

    EXPECT_EQ(rewardedVideo.Shows(), 1);
    EXPECT_THAT(Values("ingame_state", "state"), ElementsAre("Ingame_Playing"));
    EXPECT_THAT(Values("view_shown", "view"), ElementsAre("INGAME_VIEW"));
    EXPECT_THAT(Values("sound", "clip"), ElementsAre("button"));
    EXPECT_THAT(Values("music", "op"), ElementsAre("resume"));
    EXPECT_TRUE(Manager().IsRevived());
    EXPECT_EQ(Player().PlayerState(), PlayerState::Player_Living);
}

INSTANTIATE_TEST_SUITE_P(LatePresses, RevivePressedLateTest,
                         ::testing::Values(LatePressCase{"EndingInTheHandOver", 0.275},
                                           LatePressCase{"EndingWithTheHandOver", 0.3},
                                           LatePressCase{"EndingJustAfterIt", 0.325},
                                           LatePressCase{"EndingBeforeTheVideoShows", 0.1}),
                         [](const auto& test) { return test.param.name; });

struct EndingCase {
    std::string name;
    const char* button; // pressed half a second after the screen opened; none: nothing pressed
    bool watched;
    // When the run ends: seconds and frames after the press, or after the screen opened when
    // nothing is pressed; roughly, give or take a frame.
    double seconds;
    int frames;
    bool roughly;
    // Pressed a tenth of a second after the run ended, while the revive screen is still up.
    const char* pressedLate = nullptr;
};

class ReviveEndingTest : public ReviveFlowTest, public ::testing::WithParamInterface<EndingCase> {};

// The end-game screen replaces the revive screen a quarter second after the run ends, which
// stops its timer: the run ends once, with one failure sound, and no screen comes after.
TEST_P(ReviveEndingTest, EndsTheRunOnceAndTheEndgameScreenReplacesTheOffer) {
    const EndingCase& c = GetParam();
    rewardedVideo.SetWatched(c.watched);
    const double shown = BurstAndOffer();
    ClearEvents();
    double from = shown;
    if (c.button != nullptr) {
        StepUntil(shown + 0.5); // the screen is still fading in
        from = Now();
        Click(ReviveScreen(), c.button);
    }
    while (Manager().IngameState() == IngameState::Ingame_Revive && Now() < shown + 8.0) {
        Step();
    }
    if (c.pressedLate != nullptr) {
        StepUntil(Now() + 0.1);
        ASSERT_TRUE(ReviveScreen().Object().ActiveSelf());
        Click(ReviveScreen(), c.pressedLate);
    }
    StepUntil(shown + 8.0);

    const std::vector<nlohmann::json> states = Events("ingame_state");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["state"], "Ingame_GameOver");
    const double ended = states[0]["time"].get<double>();
    EXPECT_NEAR(ended - from, c.seconds + static_cast<double>(c.frames) * FrameSeconds,
                (c.roughly ? FrameSeconds : 0.0) + 1e-6);
    EXPECT_THAT(Timeline("view_shown", "view"), ElementsAre(At("ENDGAME_VIEW", ended + 0.25)));
    const auto failures = Timeline("sound", "clip");
    EXPECT_EQ(std::count(failures.begin(), failures.end(), At("level_failed", ended)), 1);
    EXPECT_EQ(std::count_if(failures.begin(), failures.end(),
                            [](const std::string& s) { return s.starts_with("level_failed"); }),
              1);
    EXPECT_FALSE(ReviveScreen().Object().ActiveSelf());
    EXPECT_FALSE(Manager().IsRevived());
    const bool askedForTheVideo = c.button != nullptr && std::string_view(c.button) == "OnClickReviveButton";
    EXPECT_EQ(rewardedVideo.Shows(), askedForTheVideo ? 1 : 0) << "no video for a run that has ended";
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ReviveEndingTest,
    ::testing::Values(
        EndingCase{"AbandonedVideo", "OnClickReviveButton", false, 0.0, 1, false},
        EndingCase{"AbandonedVideoThenClose", "OnClickReviveButton", false, 0.0, 1, false,
                   "OnClickCloseButton"},
        EndingCase{"CloseDuringTheFadeIn", "OnClickCloseButton", true, 0.0, 0, false},
        EndingCase{"CloseTappedTwice", "OnClickCloseButton", true, 0.0, 0, false, "OnClickCloseButton"},
        // The bar sums frame times of 0.025 s, which are not exact in binary.
        EndingCase{"TimerRunsOut", nullptr, true, 5.75, 0, true},
        EndingCase{"TimerRunsOutThenClose", nullptr, true, 5.75, 0, true, "OnClickCloseButton"},
        EndingCase{"TimerRunsOutThenRevive", nullptr, true, 5.75, 0, true, "OnClickReviveButton"}),
    [](const auto& test) { return test.param.name; });

} // namespace
} // namespace Velmora::Testing
