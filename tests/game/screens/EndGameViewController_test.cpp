// The end-game screen: the outcome of the run as the game flow has it, the stored level, its
// entrance and closed pose, and the buttons that leave the level.
#include "game/screens/EndGameViewController.h"

#include "game/screens/LoadingManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "tests/support/ScreensFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The "Ingame" scene at the end of a run.
class EndGameScreenTest : public ScreensTest {
protected:
    // Puts the run's outcome and the stored level in place before the scene loads, then shows the
    // screen. With no state given, no run flow is created at all, which stands for arriving
    // without a played level. Calls recorded on the way in are dropped, so a test sees only what
    // its own clicks cause.
    void ShowEndGame(std::optional<IngameState> state, int32_t storedLevel) {
        if (state) {
            flow = std::make_unique<FakeRunFlow>(runtime.GetClock());
            flow->state = *state;
        }
        prefs.SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, storedLevel);
        Load("Ingame");
        Views().OnShowView(ViewType::ENDGAME_VIEW);
        serviceCalls.clear();
    }
    EndGameViewController& EndGame() const { return *Views().EndGameViewController(); }
    // Hides the fixture's two-argument Element, which is why the call is qualified.
    Engine::UiNode& Element(std::string_view name) const { return ScreensTest::Element(EndGame(), name); }

    // Stays null when no level was played. As a member of the derived class it is destroyed before
    // the inherited runtime whose clock it was given.
    std::unique_ptr<FakeRunFlow> flow;
};

// One way a run can end. Anything but a completed level, including a run still reviving or none at
// all, has completed false; rule is left out where the default level rule applies.
struct OutcomeCase {
    const char* name;
    std::optional<IngameState> state;
    int32_t storedLevel;
    const char* label;
    bool completed;
    LevelRule rule{};
};

class OutcomeTest : public EndGameScreenTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(OutcomeTest, ShowsTheResultImageTheMatchingButtonAndTheLevelTheButtonPlays) {
    const OutcomeCase& c = GetParam();
    // Set before the load, so the rule is in force by the time the screen picks its label.
    levelRule = c.rule;
    ShowEndGame(c.state, c.storedLevel);
    EXPECT_EQ(Text(EndGame(), "currentLevelText"), c.label);
    // Image and button are checked as pairs: exactly one result image and the button that goes
    // with it may be visible.
    EXPECT_EQ(Element("levelCompletedImageTrans").visible, c.completed);
    EXPECT_EQ(Element("nextLevelButtonTrans").visible, c.completed);
    EXPECT_EQ(Element("levelFailedImageTrans").visible, !c.completed);
    EXPECT_EQ(Element("replayLevelButtonTrans").visible, !c.completed);
}

// Completing level 4 has stored 5 before the screen shows; failing it leaves 4. Completing the
// last level stores one past it, and the last level is played again; a designer's test level
// stores nothing and is played again.
INSTANTIATE_TEST_SUITE_P(
    Runs, OutcomeTest,
    ::testing::Values(OutcomeCase{"CompletedLevel4", IngameState::Ingame_CompleteLevel, 5, "Level: 5", true},
                      OutcomeCase{"FailedLevel4", IngameState::Ingame_GameOver, 4, "Level: 4", false},
                      OutcomeCase{"StillReviving", IngameState::Ingame_Revive, 4, "Level: 4", false},
                      OutcomeCase{"NoLevelPlayed", std::nullopt, 4, "Level: 4", false},
                      OutcomeCase{"CompletedTheLargestLevel", IngameState::Ingame_CompleteLevel, 2147483647,
                                  "Level: 2147483646", true},
                      OutcomeCase{"CompletedTheLastLevel",
                                  IngameState::Ingame_CompleteLevel,
                                  30,
                                  "Level: 29",
                                  true,
                                  {.highestLevel = 29}},
                      OutcomeCase{"CompletedATestLevel",
                                  IngameState::Ingame_CompleteLevel,
                                  1,
                                  "Level: 9",
                                  true,
                                  {.testingLevel = 9}}),
    Engine::Testing::CaseName{});

TEST_F(EndGameScreenTest, FadesInWithItsPanelsAndClosesToItsHiddenPose) {
    ShowEndGame(IngameState::Ingame_GameOver, 4);
    // After one frame each value must have left its hidden pose without jumping to the end:
    // opacity from 0, top panel from 300, bottom panel from -500.
    Step(1);
    EXPECT_GT(Element("mainCanvasGroup").opacity, 0.0f);
    EXPECT_LT(Element("mainCanvasGroup").opacity, 0.5f);
    EXPECT_LT(Element("topPanelTrans").rect.anchoredPosition.y, 300.0f);
    EXPECT_GT(Element("bottonPanelTrans").rect.anchoredPosition.y, -500.0f);
    Step(50);
    EXPECT_NEAR(Element("mainCanvasGroup").opacity, 1.0f, 0.01f);
    EXPECT_NEAR(Element("topPanelTrans").rect.anchoredPosition.y, 0.0f, 0.01f);
    EXPECT_NEAR(Element("bottonPanelTrans").rect.anchoredPosition.y, 0.0f, 0.01f);
    EXPECT_NEAR(Element("mainButtonsPanelTrans").rect.scale.x, 1.0f, 0.01f);

    // Showing another view closes this one. No frame runs before the checks and they compare
    // exactly, so the hidden pose has to be set at once rather than animated.
    Views().OnShowView(ViewType::LOADING_VIEW);
    EXPECT_FALSE(EndGame().Object().ActiveSelf());
    EXPECT_EQ(Element("mainCanvasGroup").opacity, 0.0f);
    EXPECT_EQ(Element("topPanelTrans").rect.anchoredPosition, Engine::Vector2(0.0f, 300.0f));
    EXPECT_EQ(Element("bottonPanelTrans").rect.anchoredPosition, Engine::Vector2(0.0f, -500.0f));
    EXPECT_EQ(Element("mainButtonsPanelTrans").rect.scale, Engine::Vector2(0.0f, 0.0f));
}

struct LeaveCase {
    const char* name;
    const char* handler;
    const char* target;
};

class LeaveTest : public EndGameScreenTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, GoesThroughTheLoadingSceneAfterAQuarterSecond) {
    ShowEndGame(IngameState::Ingame_CompleteLevel, 5);
    LoadingManager::SetTargetScene("");
    Click(EndGame(), GetParam().handler);
    // At 60 frames a second 14 frames are 0.233 s, just short of the delay, and two more make
    // 0.267 s, just past it.
    Step(14);
    EXPECT_EQ(ActiveScene(), "Ingame");
    Step(2);
    EXPECT_EQ(ActiveScene(), "Loading");
    EXPECT_EQ(LoadingManager::TargetScene(), GetParam().target);
    EXPECT_THAT(serviceCalls, ElementsAre("play button"));
}

// A screen switched off before the delay has passed takes its load with it.
TEST_P(LeaveTest, LoadsNothingWhenTheScreenClosesFirst) {
    ShowEndGame(IngameState::Ingame_CompleteLevel, 5);
    // A scene neither button leads to. The target is kept statically by LoadingManager, so finding
    // it unchanged shows that the pending load did not even set it.
    LoadingManager::SetTargetScene("Elsewhere");
    Click(EndGame(), GetParam().handler);
    Step(14);
    // The click is 14 frames old here, so its load is still pending; the 30 frames that follow
    // would carry it well past the delay.
    Views().OnShowView(ViewType::INGAME_VIEW);
    Step(30);
    EXPECT_EQ(ActiveScene(), "Ingame");
    EXPECT_EQ(LoadingManager::TargetScene(), "Elsewhere");
    EXPECT_THAT(Events("scene_load"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeaveTest,
                         ::testing::Values(LeaveCase{"Play", "OnClickPlayButton", "Ingame"},
                                           LeaveCase{"Home", "OnClickHomeButton", "Home"}),
                         Engine::Testing::CaseName{});

TEST_F(EndGameScreenTest, ShareAndRateReachTheirServicesAfterTheClick) {
    ShowEndGame(IngameState::Ingame_GameOver, 4);
    Click(EndGame(), "OnClickShareButton");
    Click(EndGame(), "OnClickRateAppButton");
    // Two clicks leave three entries: the rate button's own effect is opening the store page,
    // which the opener records instead.
    EXPECT_THAT(serviceCalls, ElementsAre("play button", "share screenshot", "play button"));
    EXPECT_THAT(opener.opened, ElementsAre(FakeShare::StoreUrl));
}

} // namespace
} // namespace Velmora::Testing
