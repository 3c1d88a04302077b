#include "engine/core/GameObject.h"
#include "engine/math/SmoothDamp.h"
#include "engine/render/Camera.h"
#include "game/common/IngameState.h"
#include "game/player/CameraController.h"
#include "game/player/PlayerController.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Velmora {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using Engine::Testing::Call;
using Engine::Testing::Probe;

constexpr float tolerance = 1e-5f;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A player that moves only when the test's mover moves it, and the main camera behind and
// above it. The mover steps after the camera controller's own per-frame step, so a camera
// that followed before the end of the updates would be a move behind.
class CameraControllerTest : public Engine::Testing::EngineTest {
protected:
    static constexpr Vector3 playerStart{1.0f, 0.0f, 2.0f};
    static constexpr Vector3 cameraStart{0.0f, 9.0f, -12.0f};

    void SetUp() override {
        player.SetPosition(playerStart);
        player.AddComponent<PlayerController>();
        camera.SetPosition(cameraStart);
        lens = &camera.AddComponent<Engine::Camera>();
        lens->SetMain(true);
        settings.smoothTime = 0.3f;
        camera.AddComponent<CameraController>(settings);
        Spawn("Mover").On(Call::Update, [this](Probe&) { player.SetPosition(player.Position() + move); });
        Step(); // the camera's offset is taken on its first frame
        expected = camera.Position();
    }

    static void SetGameFlow(IngameState state) { IngameEvents::IngameStateChanged.Raise(state, false); }

    // Runs frames, checking each against the follow: critically damped towards the ball plus
    // the first frame's offset, at the camera's own height, with the velocity kept throughout.
    void StepFollowing(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            const Vector3 ball = player.Position();
            const Vector3 target{ball.x + offset.x, expected.y, ball.z + offset.z};
            expected = Engine::SmoothDamp(expected, target, velocity, settings.smoothTime, FrameSeconds);
            ExpectNear(camera.Position(), expected);
        }
    }

    void StepStill(int frames) {
        const Vector3 still = camera.Position();
        for (int i = 0; i < frames; ++i) {
            Step();
            EXPECT_EQ(camera.Position(), still);
        }
    }

    GameObject& player = runtime.CreateObject("Player");
    GameObject& camera = runtime.CreateObject("Main Camera");
    Engine::Camera* lens = nullptr;
    CameraController::Settings settings;
    Vector3 move{0.05f, 0.0f, 0.3f}; // the ball's motion per frame
    const Vector3 offset = cameraStart - playerStart;
    Vector3 expected{0.0f};
    Vector3 velocity{0.0f};
};

TEST_F(CameraControllerTest, AsksItsCameraForADepthTexture) {
    EXPECT_EQ(lens->GetDepthTextureMode(), Engine::DepthTextureMode::Depth);
}

TEST_F(CameraControllerTest, FollowsTheBallAfterEveryUpdateOfTheFrame) {
    SetGameFlow(IngameState::Ingame_Playing);
    StepFollowing(40);
}

TEST_F(CameraControllerTest, NeverChangesItsHeightWhileFollowing) {
    move = {-0.1f, 0.2f, 0.4f};
    SetGameFlow(IngameState::Ingame_Playing);
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        EXPECT_EQ(camera.Position().y, cameraStart.y);
    }
    EXPECT_GT(camera.Position().z, cameraStart.z + 5.0f) << "it did follow";
}

TEST_F(CameraControllerTest, FollowsOnlyWhileThePlayerIsLiving) {
    StepStill(10); // Player_Prepare
    SetGameFlow(IngameState::Ingame_Playing);
    expected = camera.Position();
    StepFollowing(20);
    SetGameFlow(IngameState::Ingame_CompleteLevel);
    ASSERT_EQ(PlayerController::Instance()->PlayerState(), PlayerState::Player_CompletedLevel);
    StepStill(30);
}

TEST_F(CameraControllerTest, StandsStillAfterABurstAndPicksUpItsVelocityOnARevive) {
    SetGameFlow(IngameState::Ingame_Playing);
    StepFollowing(10);
    ASSERT_GT(velocity.z, 0.0f);
    PlayerController::Instance()->PlayerDied(); // also starts the shake
    const Vector3 atBurst = camera.Position();
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        EXPECT_EQ(camera.Position().z, atBurst.z) << "the shake never moves it along the track";
    }
    EXPECT_EQ(camera.Position(), atBurst);

    SetGameFlow(IngameState::Ingame_Playing); // revived
    ASSERT_EQ(PlayerController::Instance()->PlayerState(), PlayerState::Player_Living);
    expected = atBurst;
    StepFollowing(10);
}

TEST_F(CameraControllerTest, TheShakeWaitsThenEndsExactlyWhereItBegan) {
    const Vector3 start = camera.Position();
    CameraController::Instance()->Shake();
    // It begins 0.15 s later: in the ninth frame from now.
    StepStill(8);
    int shaken = 0;
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        const Vector3 at = camera.Position();
        EXPECT_EQ(at.z, start.z);
        EXPECT_LE(std::hypot(at.x - start.x, at.y - start.y), settings.shakeAmount + tolerance);
        shaken += at != start ? 1 : 0;
    }
    // 0.5 of budget used up at 1.5 a second: 20 frames at 60 frames per second.
    EXPECT_GE(shaken, 20);
    EXPECT_LE(shaken, 21);
    EXPECT_EQ(camera.Position(), start);
}

} // namespace
} // namespace Velmora
