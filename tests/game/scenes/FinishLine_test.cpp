// The end of a level of the game's own content: the finish platform lies beyond the last
// wall's slot, and its line is crossed only after the last wall, and only by a living ball.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/levelplay/IngameManager.h"
#include "game/levelplay/PoolManager.h"
#include "game/player/PlayerController.h"
#include "tests/support/ShippedGame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Level 3 lays three to five walls.
constexpr int32_t level = 3;

class FinishLineTest : public ShippedGameTest {
protected:
    void SetUp() override {
        StartLevel(level);
        ASSERT_TRUE(StepUntil(
            [] { return IngameManager::Instance()->IngameState() == IngameState::Ingame_Playing; }, 1.0));
        // The rest of the level at once, the walls and the finish platform with it.
        for (int piece = 0; !Finish().ActiveSelf(); ++piece) {
            ASSERT_LT(piece, 1000) << "the finish platform was never placed";
            IngameManager::Instance()->CreateNextPlatform();
        }
        ASSERT_GE(PoolManager::Instance()->Walls().size(), 2u);
    }

    Engine::GameObject& Finish() {
        for (const auto& root : runtime.Scenes().Active().RootObjects()) {
            if (root->Name() == "FinishPlatform") {
                return *root;
            }
        }
        throw std::logic_error("the scene has no finish platform");
    }
    float FinishLineNearZ() {
        const Engine::GameObject& line = *Finish().FindChild("FinishLine");
        return line.Position().z - line.GetComponent<Engine::BoxCollider>()->Size().z * 0.5f;
    }
    // Where the last wall's slot of the track ends.
    float LastWallSlotEnd() const {
        const float step = PoolManager::Instance()->GetPlatformSize().z;
        return PoolManager::Instance()->Walls().back()->Object().Position().z + step * 0.5f;
    }
    PlayerController& Player() const { return *PlayerController::Instance(); }
    float BallRadius() const {
        return Player()
            .Object()
            .FindChild("Mesh")
            ->GetComponent<Engine::MeshRenderer>()
            ->WorldBounds()
            .Extents()
            .x;
    }
    // The ball a little before the last wall's bricks, playing on.
    void PutBallBeforeTheLastWall() {
        const Engine::Vector3 wall = PoolManager::Instance()->Walls().back()->Object().Position();
        Player().Object().SetPosition({0.0f, wall.y, wall.z - 3.0f});
        events.str({});
    }
    std::vector<std::string> States() const {
        std::vector<std::string> states;
        for (const nlohmann::json& event : Events("ingame_state")) {
            states.push_back(event["state"]);
        }
        return states;
    }
};

TEST_F(FinishLineTest, ThePlatformAndItsLineStartWhereTheLastWallsSlotEnds) {
    const float slotEnd = LastWallSlotEnd();
    EXPECT_NEAR(Finish().GetComponent<Engine::MeshRenderer>()->WorldBounds().Min().z, slotEnd, 1e-3f);
    EXPECT_GE(FinishLineNearZ(), slotEnd - 1e-3f);
    EXPECT_LT(FinishLineNearZ(), slotEnd + 1.0f) << "the line is at the platform's near edge";
}

TEST_F(FinishLineTest, ABallThatBurstsOnTheLastWallOnlyFails) {
    PutBallBeforeTheLastWall();
    Player().OnPlayerScaleDown(false);
    Player().OnPlayerScaleDown(false); // the last wall's step is its last
    ASSERT_EQ(Player().PlayerState(), PlayerState::Player_Living);
    ASSERT_TRUE(StepUntil([&] { return Player().PlayerState() != PlayerState::Player_Living; }, 2.0));
    EXPECT_EQ(Player().PlayerState(), PlayerState::Player_Died);
    StepUntil([] { return false; }, 3.0);
    EXPECT_THAT(States(), ElementsAre("Ingame_GameOver"));
    EXPECT_THAT(SoundClips(Events("sound")), Not(Contains("level_completed")));
}

TEST_F(FinishLineTest, ALivingBallCompletesOnceItReachesThePlatform) {
    PutBallBeforeTheLastWall();
    float ballZ = 0.0f;
    ASSERT_TRUE(StepUntil(
        [&] {
            ballZ = Player().Object().Position().z;
            return IngameManager::Instance()->IngameState() == IngameState::Ingame_CompleteLevel;
        },
        3.0));
    EXPECT_THAT(States(), ElementsAre("Ingame_CompleteLevel"));
    EXPECT_GE(ballZ + BallRadius(), FinishLineNearZ() - 1e-3f) << "the ball's front is on the platform";
    EXPECT_GE(ballZ + BallRadius(), LastWallSlotEnd() - 1e-3f) << "and past the last wall's slot";
}

// The roll-out after the finish line, at the doubled speed of the walls, keeps the ball on
// the finish platform and on its surface until the end-game screen shows and after.
TEST_F(FinishLineTest, TheRollOutComesToRestOnThePlatform) {
    const Engine::Vector3 firstWall = PoolManager::Instance()->Walls().front()->Object().Position();
    Player().Object().SetPosition({0.0f, firstWall.y, firstWall.z - 8.0f});
    // Light enough to pay for every wall and still finish.
    for (size_t wall = 0; wall < PoolManager::Instance()->Walls().size(); ++wall) {
        Player().OnPlayerScaleUp();
    }
    ASSERT_TRUE(StepUntil([&] { return Player().PlayerState() != PlayerState::Player_Living; }, 10.0));
    ASSERT_EQ(Player().PlayerState(), PlayerState::Player_CompletedLevel);
    const Engine::Bounds platform = Finish().GetComponent<Engine::MeshRenderer>()->WorldBounds();
    const auto onThePlatform = [&] {
        const Engine::Vector3 ball = Player().Object().Position();
        EXPECT_GE(ball.z - BallRadius(), platform.Min().z - 1e-3f);
        EXPECT_LE(ball.z + BallRadius(), platform.Max().z + 1e-3f);
        EXPECT_NEAR(ball.y, platform.Max().y, 1e-3f) << "on the platform's surface";
    };
    bool endGameShown = false;
    StepUntil(
        [&] {
            onThePlatform();
            for (const nlohmann::json& shown : Events("view_shown")) {
                endGameShown = endGameShown || shown["view"] == "ENDGAME_VIEW";
            }
            return false;
        },
        6.0);
    EXPECT_TRUE(endGameShown);
    const Engine::Vector3 rested = Player().Object().Position();
    StepUntil([] { return false; }, 1.0);
    EXPECT_EQ(Player().Object().Position(), rested) << "at rest";
}

// The longest frame a window gives (0.1 s) carries the ball a couple of units: one such frame
// from just before the line to well beyond where a thin line would end still finishes.
TEST_F(FinishLineTest, ABallCrossingTheLineInOneLongFrameStillCompletes) {
    constexpr float longFrame = 0.1f;
    // Through the first wall's trigger, which doubles the speed for the rest of the level.
    const Engine::Vector3 firstWall = PoolManager::Instance()->Walls().front()->Object().Position();
    Player().Object().SetPosition({0.0f, firstWall.y, firstWall.z - 8.0f});
    const float speed = Player().MovementSpeed();
    ASSERT_TRUE(StepUntil([&] { return Player().MovementSpeed() > speed; }, 1.0));
    const float stride = Player().MovementSpeed() * longFrame;
    ASSERT_GT(stride, 2.0f * BallRadius() + 0.5f) << "the frame outruns a line 0.5 deep";
    const Engine::Vector3 at = Player().Object().Position();
    Player().Object().SetPosition({0.0f, at.y, FinishLineNearZ() - BallRadius() - 0.01f});
    events.str({});
    runtime.Step(longFrame);
    runtime.Step(longFrame);
    EXPECT_THAT(States(), ElementsAre("Ingame_CompleteLevel"));
}

} // namespace
} // namespace Velmora::Testing
