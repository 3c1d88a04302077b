// The in-game HUD: the bar follows the rolling ball between the start and the finish and
// freezes otherwise, the level texts, and the bottom panel that slides up on every show.
#include "game/screens/Easing.h"
#include "game/screens/IngameViewController.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace Velmora::Testing {
namespace {

using Engine::Testing::ExpectNear;

class HudTest : public ScreenFixture {
protected:
    float Fill() const { return Element(Hud(), "levelSlider").image->fill; }
    Engine::Vector2 Panel() const { return Element(Hud(), "bottomPanelTrans").rect.anchoredPosition; }
    std::string Label(const char* name) const { return Element(Hud(), name).label->text; }
};

struct BarCase {
    std::string name;
    float finishZ;
    PlayerState state;
    float ballZ;
    float fill; // the layout's bar starts at 0.5
};

class HudBarTest : public HudTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(HudBarTest, FillsWithTheRollingBallsShareOfTheFinishDistance) {
    const BarCase& c = GetParam();
    Hud().SetFinishZPosition(c.finishZ);
    Views().OnShowView(ViewType::INGAME_VIEW);
    ball.state = c.state;
    ball.position = {3.0f, 0.5f, c.ballZ};
    Step();
    EXPECT_FLOAT_EQ(Fill(), c.fill);
}

INSTANTIATE_TEST_SUITE_P(
    Bar, HudBarTest,
    ::testing::Values(BarCase{"BehindTheStartShowsEmpty", 200.0f, PlayerState::Player_Living, -12.0f, 0.0f},
                      BarCase{"OnTheWay", 200.0f, PlayerState::Player_Living, 50.0f, 0.25f},
                      BarCase{"BeyondTheFinishShowsFull", 200.0f, PlayerState::Player_Living, 260.0f, 1.0f},
                      BarCase{"BeforePlayKeepsTheBar", 200.0f, PlayerState::Player_Prepare, 50.0f, 0.5f},
                      BarCase{"BurstKeepsTheBar", 200.0f, PlayerState::Player_Died, 50.0f, 0.5f},
                      BarCase{"FinishedKeepsTheBar", 200.0f, PlayerState::Player_CompletedLevel, 260.0f,
                              0.5f},
                      // Before any level handed its finish over there is no distance to share.
                      BarCase{"NoFinishYetKeepsTheBar", 0.0f, PlayerState::Player_Living, 50.0f, 0.5f}),
    Engine::Testing::CaseName{});

TEST_F(HudTest, KeepsTheLastLevelsFillUntilTheNextLevelsBallRolls) {
    Hud().SetFinishZPosition(100.0f);
    Views().OnShowView(ViewType::INGAME_VIEW);
    ball.position.z = 80.0f;
    Step();
    ASSERT_FLOAT_EQ(Fill(), 0.8f);

    // The next level: a new finish, the ball back at the start and not yet rolling.
    Hud().SetFinishZPosition(400.0f);
    Views().OnShowView(ViewType::INGAME_VIEW);
    ball.state = PlayerState::Player_Prepare;
    ball.position.z = 0.0f;
    Step(10);
    EXPECT_FLOAT_EQ(Fill(), 0.8f);
    ball.state = PlayerState::Player_Living;
    ball.position.z = 40.0f;
    Step();
    EXPECT_FLOAT_EQ(Fill(), 0.1f);
}

// The next circle names the level completing this one leads to: past the last level served
// that is the last level again, never a number no level has.
TEST_F(HudTest, ShowsTheLevelBeingPlayedAndTheOneItLeadsTo) {
    const int32_t last = LevelRule{}.highestLevel;
    for (const auto& [level, next] :
         {std::pair{12, 13}, {1, 2}, {999, 1000}, {last - 1, last}, {last, last}}) {
        flow.level = level;
        Views().OnShowView(ViewType::INGAME_VIEW);
        EXPECT_EQ(Label("currentLevelText"), std::to_string(level));
        EXPECT_EQ(Label("nextLevelText"), std::to_string(next));
    }
}

// The panel's x stays where the layout put it (40); y runs from -150 to 250 in 0.5 s.
TEST_F(HudTest, SlidesThePanelUpOnEveryShowAndDropsItWhenClosed) {
    EXPECT_EQ(Panel(), Engine::Vector2(40.0f, -150.0f)) << "closed when made";
    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE(show == 0 ? "first show" : "shown again after the revive screen");
        Views().OnShowView(ViewType::INGAME_VIEW);
        for (int frame = 1; frame <= 16; ++frame) {
            const float eased = QuarticEaseOut(static_cast<float>(frame) * FrameSeconds / 0.5f);
            ExpectNear(Panel(), Engine::Vector2(40.0f, -150.0f + 400.0f * eased), 1e-3f);
            Step();
        }
        EXPECT_EQ(Panel(), Engine::Vector2(40.0f, 250.0f));

        Views().OnShowView(ViewType::REVIVE_VIEW);
        EXPECT_FALSE(Hud().Object().ActiveSelf());
        EXPECT_EQ(Panel(), Engine::Vector2(40.0f, -150.0f));
    }
}

} // namespace
} // namespace Velmora::Testing
