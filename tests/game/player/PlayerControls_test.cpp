// The ball's controls: the wait for play, the finger, the forward motion and roll, and what
// its four touch queries do, with the timed sequences after an obstacle, a revive and the
// finish line.
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/SteeringInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Vibration.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/CanvasScale.h"
#include "game/common/Layers.h"
#include "game/levelplay/WallController.h"
#include "game/levelplay/content/LevelContent.h"
#include "game/services/ServicesManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/IngameTempDir.h"
#include "tests/support/PlayerFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using Engine::PointerAction;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr float tolerance = 1e-4f;
// A frame's sideways step is the finger's world travel × the steering speed × this.
constexpr float SteeringStep = PlayerController::SteeringReferenceStep;

// Each event of a log as "name" or "name detail" (the clip, state or effect kind).
std::vector<std::string> Happenings(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> happened;
    for (const nlohmann::json& event : events) {
        std::string line = event.at("event");
        for (const char* detail : {"clip", "state", "kind"}) {
            if (event.contains(detail)) {
                line += " " + event.at(detail).get<std::string>();
            }
        }
        happened.push_back(line);
    }
    return happened;
}

size_t IndexOf(const std::vector<std::string>& happened, const std::string& what) {
    return static_cast<size_t>(std::find(happened.begin(), happened.end(), what) - happened.begin());
}

Engine::Vector3 Vector(const nlohmann::json& triple) {
    return {triple.at(0).get<float>(), triple.at(1).get<float>(), triple.at(2).get<float>()};
}

void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Two rotations are the same when their quaternions agree up to sign.
void ExpectSameRotation(const Engine::Quaternion& actual, const Engine::Quaternion& expected) {
    const float sign = glm::dot(actual, expected) < 0.0f ? -1.0f : 1.0f;
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i] * sign, expected[i], tolerance) << "component " << i;
    }
}

using PlayerControlsTest = PlayerFixture;

TEST_F(PlayerControlsTest, WaitsSilentlyAndStillForThePlayToStart) {
    LoadPlayer();
    PlayerStateRecorder announced;
    Step();
    EXPECT_FLOAT_EQ(Player().MeshScale(), 1.3f) << "three growth steps on the first frame";
    EXPECT_THAT(SoundClips(Events()), IsEmpty());
    EXPECT_THAT(Events("effect"), IsEmpty());
    EXPECT_EQ(Player().PlayerState(), PlayerState::Player_Prepare);
    EXPECT_THAT(announced.States(), IsEmpty()) << "Player_Prepare is the state it already had";
    EXPECT_THAT(Events("player_state"), IsEmpty());
    EXPECT_TRUE(Player().IsStopControl());
    EXPECT_FALSE(PlayerExplosion().Object().ActiveSelf());

    const Engine::Vector3 start = BallPosition();
    const Engine::Quaternion roll = PlayerMesh().Object().LocalRotation();
    while (Manager().IngameState() != IngameState::Ingame_Playing) {
        ASSERT_LT(Now(), 1.0);
        Step();
        EXPECT_EQ(BallPosition(), start);
        EXPECT_EQ(PlayerMesh().Object().LocalRotation(), roll);
    }
    EXPECT_THAT(announced.States(), ElementsAre(PlayerState::Player_Living));
    EXPECT_FALSE(Player().IsStopControl());
    Step();
    EXPECT_NEAR(BallPosition().z - start.z, MovementSpeed * FrameSeconds, 1e-5f);

    // Announcing play again leaves the living player living, without a word.
    IngameEvents::IngameStateChanged.Raise(IngameState::Ingame_Playing, false);
    EXPECT_THAT(announced.States(), ElementsAre(PlayerState::Player_Living));
    EXPECT_EQ(Events("player_state").size(), 1u);
}

class SteeringTest : public PlayerFixture {
protected:
    void SetUp() override {
        LoadPlayer();
        StartPlaying();
    }

    // Runs a frame and checks the forward motion; returns the ball's sideways step.
    float StepSideways() {
        const Engine::Vector3 before = BallPosition();
        Step();
        EXPECT_NEAR(BallPosition().z - before.z, MovementSpeed * FrameSeconds, 1e-4f);
        EXPECT_EQ(BallPosition().y, before.y);
        return BallPosition().x - before.x;
    }
};

TEST_F(SteeringTest, FollowsTheFingersTravelNotWhereItIs) {
    // Pressed and then held still well right of the centre.
    Finger(PointerAction::Down, 800.0f);
    EXPECT_FLOAT_EQ(StepSideways(), 0.0f) << "a press steers nothing in its own frame";
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FLOAT_EQ(StepSideways(), 0.0f) << "a finger held still";
    }
    float from = 800.0f;
    for (const float to : {860.0f, 950.0f, 950.0f, 955.0f, 900.0f, 700.0f, 300.0f}) {
        SCOPED_TRACE("drag to " + std::to_string(to));
        Finger(PointerAction::Move, to);
        const float step = StepSideways();
        EXPECT_NEAR(step, (FingerWorldX(to) - FingerWorldX(from)) * SteeringSpeed * SteeringStep, 1e-5f);
        if (to != from) {
            EXPECT_GT(step * (to - from), 0.0f) << "the ball goes the way the finger is dragged";
        }
        from = to;
    }
    // Lifted straight after a drag: the last frame's travel is not carried on.
    Finger(PointerAction::Up, from);
    EXPECT_FLOAT_EQ(StepSideways(), 0.0f);
    EXPECT_FLOAT_EQ(StepSideways(), 0.0f);
    Finger(PointerAction::Move, 900.0f);
    EXPECT_FLOAT_EQ(StepSideways(), 0.0f) << "a lifted finger steers nothing";
}

TEST_F(SteeringTest, APressAndAReleaseInOneFrameSteerNothing) {
    Finger(PointerAction::Down, 200.0f);
    Finger(PointerAction::Up, 1000.0f);
    EXPECT_FLOAT_EQ(StepSideways(), 0.0f);
    EXPECT_FLOAT_EQ(StepSideways(), 0.0f);
    // Also right after a drag, lifted and tapped again within one frame.
    Finger(PointerAction::Down, 200.0f);
    StepSideways();
    Finger(PointerAction::Move, 400.0f);
    EXPECT_NE(StepSideways(), 0.0f);
    Finger(PointerAction::Up, 400.0f);
    Finger(PointerAction::Down, 600.0f);
    Finger(PointerAction::Up, 1000.0f);
    EXPECT_FLOAT_EQ(StepSideways(), 0.0f);
    EXPECT_FLOAT_EQ(StepSideways(), 0.0f);
}

TEST_F(SteeringTest, KeepsTheBallOnTheTrackHoweverFarTheFingerGoes) {
    params->playerSteeringSpeed = 60.0f; // one stroke crosses the whole track
    const auto stroke = [&](float from, float to, float edge) {
        Finger(PointerAction::Down, from);
        StepSideways();
        for (int i = 1; i <= 10; ++i) {
            Finger(PointerAction::Move, from + (to - from) * static_cast<float>(i) / 10.0f);
            StepSideways();
            EXPECT_LE(std::abs(BallPosition().x), 5.0f);
        }
        EXPECT_FLOAT_EQ(BallPosition().x, edge);
        Finger(PointerAction::Up, to);
        StepSideways();
    };
    stroke(40.0f, 1040.0f, 5.0f);
    stroke(1040.0f, 40.0f, -5.0f);
}

// The feel the shipped camera and levels give: one swipe across the portrait column (the whole
// screen of a 9:16 phone) carries the ball across most of the track's width (10), and not so
// far that the smallest twitch throws it off the middle. The slowest and the quickest steering
// of the shipped level records both must give that.
TEST_F(SteeringTest, ASwipeAcrossTheColumnCrossesTheTrackWithTheShippedLevels) {
    constexpr float trackWidth = 10.0f;
    const float swipe = FingerWorldX(Engine::Input::ScreenSize().x) - FingerWorldX(0.0f);
    const LevelContent shipped = LoadLevelContent(VELMORA_CONTENT_DIR);
    ASSERT_FALSE(shipped.levels.empty());
    for (const LevelConfiguration& level : shipped.levels) {
        SCOPED_TRACE("levels from " + std::to_string(level.MinLevel()));
        for (const int32_t steering : {level.MinPlayerSteeringSpeed(), level.MaxPlayerSteeringSpeed() - 1}) {
            const float travel = swipe * static_cast<float>(steering) * SteeringStep;
            EXPECT_GE(travel, 0.8f * trackWidth) << "steering " << steering;
            EXPECT_LE(travel, 2.0f * trackWidth) << "steering " << steering;
        }
    }
}

// The same swipe, the same 0.4 s long, played at several frame rates: the ball goes as far
// at each, the distance the game's 60 frames a second give, while the forward motion follows
// the frame time.
class FrameRateSteeringTest : public PlayerFixture, public ::testing::WithParamInterface<int> {};

TEST_P(FrameRateSteeringTest, ASwipeCarriesTheBallAsFarAtEveryFrameRate) {
    stepSeconds = 1.0f / static_cast<float>(GetParam());
    LoadPlayer();
    StartPlaying();
    constexpr float from = 300.0f;
    constexpr float to = 800.0f;
    Finger(PointerAction::Down, from);
    Step();
    const Engine::Vector3 start = BallPosition();
    const int frames = static_cast<int>(std::lround(0.4f / stepSeconds));
    for (int frame = 1; frame <= frames; ++frame) {
        Finger(PointerAction::Move,
               from + (to - from) * static_cast<float>(frame) / static_cast<float>(frames));
        Step();
    }
    EXPECT_NEAR(BallPosition().x - start.x,
                (FingerWorldX(to) - FingerWorldX(from)) * SteeringSpeed * SteeringStep, 1e-4f);
    EXPECT_NEAR(BallPosition().z - start.z, MovementSpeed * stepSeconds * static_cast<float>(frames), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, FrameRateSteeringTest, ::testing::Values(30, 60, 120, 144),
                         [](const auto& test) { return std::to_string(test.param) + "fps"; });

// Keys held to the right, or not.
class HeldKeys final : public Engine::SteeringInput {
public:
    float Sideways() const override { return sideways; }
    float sideways = 0.0f;
};

// Keys held for 0.2 s at several frame rates carry the ball as far at each: the track's width
// (10) in the content's crossing time (0.5 s) at full speed, whatever the frame time.
class FrameRateKeySteeringTest : public PlayerFixture, public ::testing::WithParamInterface<int> {
protected:
    HeldKeys keys;
    const Engine::BackendSlot<const Engine::SteeringInput>::Scope keysInstalled =
        Engine::SteeringInput::Use(keys);
};

TEST_P(FrameRateKeySteeringTest, HeldKeysCarryTheBallAsFarAtEveryFrameRate) {
    stepSeconds = 1.0f / static_cast<float>(GetParam());
    LoadPlayer();
    Player().SetKeySteering({.crossingSeconds = 0.5f, .stickDeadZone = 0.25f});
    StartPlaying();
    const Engine::Vector3 start = BallPosition();
    keys.sideways = 1.0f;
    const int frames = static_cast<int>(std::lround(0.2f / stepSeconds));
    Step(frames);
    const float held = stepSeconds * static_cast<float>(frames);
    EXPECT_NEAR(BallPosition().x - start.x, 10.0f / 0.5f * held, 1e-3f);
    keys.sideways = 0.0f;
    Step(3);
    EXPECT_NEAR(BallPosition().x - start.x, 10.0f / 0.5f * held, 1e-3f) << "let go, the ball keeps its line";
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, FrameRateKeySteeringTest, ::testing::Values(30, 60, 144),
                         [](const auto& test) { return std::to_string(test.param) + "fps"; });

// While the finger is down it steers alone: keys held against it do not pull the ball back.
TEST_F(PlayerFixture, KeysHeldWhileTheFingerIsDownDoNotFightIt) {
    HeldKeys keys;
    const auto keysInstalled = Engine::SteeringInput::Use(keys);
    LoadPlayer();
    StartPlaying();
    keys.sideways = -1.0f;
    Finger(PointerAction::Down, 300.0f);
    Step();
    const Engine::Vector3 start = BallPosition();
    Finger(PointerAction::Move, 400.0f);
    Step();
    EXPECT_NEAR(BallPosition().x - start.x,
                (FingerWorldX(400.0f) - FingerWorldX(300.0f)) * SteeringSpeed * SteeringStep, 1e-4f);
    Finger(PointerAction::Up, 400.0f);
    Step();
    const float released = BallPosition().x;
    Step();
    EXPECT_LT(BallPosition().x, released) << "the finger lifted, the keys steer again";
}

// The portrait column the screens are laid out in, on a screen of this size: its width in
// pixels.
float ColumnPixels(const Engine::Vector2& screen) {
    return Engine::ReferenceCanvasSize.x * Engine::CanvasPlacement(screen).scale.x;
}

// Steering on windows of several sizes and shapes, with the camera following the ball as in
// the game. The finger is measured on the portrait column, so a swipe over the same share of
// it carries the ball as far everywhere: as far as on a 9:16 phone, where the column is the
// whole screen and the ball goes by the finger's travel in the world the camera shows.
class ScreenSteeringTest : public PlayerFixture, public ::testing::WithParamInterface<Engine::Vector2> {
protected:
    // Within the shipped levels' range.
    static constexpr float steering = 40.0f;

    void SetUp() override {
        params->playerSteeringSpeed = steering;
        LoadPlayer();
        // Measured on the 1080 x 1920 screen the stage starts with, before the camera moves.
        columnWorld = FingerWorldX(Engine::Input::DefaultScreenSize.x) - FingerWorldX(0.0f);
        SetScreen(GetParam());
        StartPlaying();
    }

    // Presses in the middle of the screen and drags by share of the column, over frames
    // frames; the finger stays down. Returns the ball's x when the press was seen.
    float Drag(float share, int frames) {
        const float from = GetParam().x * 0.5f;
        Finger(PointerAction::Down, from);
        Step();
        const float startX = BallPosition().x;
        for (int frame = 1; frame <= frames; ++frame) {
            const float done = static_cast<float>(frame) / static_cast<float>(frames);
            Finger(PointerAction::Move, from + share * done * ColumnPixels(GetParam()));
            Step();
        }
        return startX;
    }

    // The finger's last position, lifted.
    void Lift(float share) {
        Finger(PointerAction::Up, GetParam().x * 0.5f + share * ColumnPixels(GetParam()));
        Step();
    }

    float columnWorld = 0.0f;
};

TEST_P(ScreenSteeringTest, ASwipeOverTheSameShareOfTheColumnCarriesTheBallAsFar) {
    for (const float share : {0.1f, -0.25f}) {
        SCOPED_TRACE("share " + std::to_string(share));
        const float startX = Drag(share, 8);
        Lift(share);
        EXPECT_NEAR(BallPosition().x - startX, share * columnWorld * steering * SteeringStep, 1e-4f);
    }
}

TEST_P(ScreenSteeringTest, AFingerHeldStillAfterADragMovesTheBallByNothing) {
    Drag(0.2f, 8);
    const float stoppedAt = BallPosition().x;
    ASSERT_GT(stoppedAt, 0.5f) << "the drag steers";
    const double heldFrom = Now();
    while (Now() < heldFrom + 2.0) {
        Step();
        ASSERT_LT(std::abs(BallPosition().x - stoppedAt), 0.01f) << Now() - heldFrom << " s held still";
    }
}

TEST_P(ScreenSteeringTest, ADragThenReleaseStopsTheBallWithinOneFrameOfTheRelease) {
    Drag(-0.2f, 8);
    Lift(-0.2f);
    const float releasedAt = BallPosition().x;
    ASSERT_LT(releasedAt, -0.5f) << "the drag steers";
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        EXPECT_EQ(BallPosition().x, releasedAt) << "frame " << frame << " after the release";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenSteeringTest,
                         ::testing::Values(Engine::Vector2{540.0f, 960.0f}, Engine::Vector2{1080.0f, 1920.0f},
                                           Engine::Vector2{1280.0f, 720.0f},
                                           Engine::Vector2{1920.0f, 1080.0f}),
                         [](const auto& test) {
                             return std::to_string(static_cast<int>(test.param.x)) + "x" +
                                    std::to_string(static_cast<int>(test.param.y));
                         });

// A finger that went down before the ball could see it.
struct EarlyPress {
    std::string name;
    int64_t frame; // 0: before the first frame
};

void PrintTo(const EarlyPress& press, std::ostream* os) {
    *os << press.name;
}

class EarlyPressTest : public PlayerFixture, public ::testing::WithParamInterface<EarlyPress> {};

TEST_P(EarlyPressTest, IsNotSeenUntilLiftedAndPressedAgain) {
    LoadPlayer();
    finger.Queue(GetParam().frame, PointerAction::Down, {540.0f, FingerY});
    StartPlaying();
    Step();
    const float startX = BallPosition().x;
    for (const float x : {600.0f, 700.0f, 800.0f}) {
        Finger(PointerAction::Move, x);
        Step();
        EXPECT_EQ(BallPosition().x, startX);
    }
    Finger(PointerAction::Up, 800.0f);
    Step();
    Finger(PointerAction::Down, 800.0f);
    Step();
    Finger(PointerAction::Move, 900.0f);
    Step();
    EXPECT_NEAR(BallPosition().x - startX,
                (FingerWorldX(900.0f) - FingerWorldX(800.0f)) * SteeringSpeed * SteeringStep, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Presses, EarlyPressTest,
                         ::testing::Values(EarlyPress{"BeforeTheGameRuns", 0},
                                           EarlyPress{"WhileWaitingForPlay", 2}),
                         Engine::Testing::CaseName());

TEST_F(PlayerControlsTest, RollsAtFifteenTimesTheSteeringSpeed) {
    LoadPlayer();
    const Engine::Vector3 editorAngles{10.0f, 20.0f, 0.0f};
    PlayerMesh().Object().SetLocalEulerAngles(editorAngles);
    StartPlaying();
    Finger(PointerAction::Down, 540.0f);
    for (int frame = 1; frame <= 30; ++frame) {
        // The finger's drag plays no part in the roll.
        Finger(PointerAction::Move, 540.0f + static_cast<float>(frame % 3) * 50.0f);
        Step();
        const float rolled = static_cast<float>(frame) * SteeringSpeed * 15.0f * FrameSeconds;
        ExpectSameRotation(PlayerMesh().Object().LocalRotation(),
                           Engine::EulerDegrees(editorAngles + Engine::Vector3(rolled, 0.0f, 0.0f)));
    }
}

TEST_F(PlayerControlsTest, AnObstacleInContactShrinksTheBallAfterEachCoolDownUntilItBursts) {
    LoadPlayer();
    StartPlaying();
    Player().OnPlayerScaleUp();
    Player().OnPlayerScaleUp();
    const Engine::Color ballColor{0.2f, 0.4f, 0.6f, 1.0f};
    PlayerMesh().GetMaterial()->SetMainColor(ballColor);
    // Alongside the ball's path from z = 2 on, its near side 0.3 right of the ball's centre,
    // higher than the ball.
    AddBox("Saw", Layers::Obstacle, {1.3f, 1.5f, 52.0f}, {2.0f, 3.0f, 100.0f});

    std::vector<int> shrinkFrames;
    for (int frame = 0; frame < 120 && Player().PlayerState() == PlayerState::Player_Living; ++frame) {
        ClearEvents();
        const float before = Player().MeshScale();
        const float meshY = PlayerMesh().Object().Position().y;
        Step();
        if (Player().MeshScale() == before) {
            EXPECT_THAT(Events("effect"), IsEmpty());
            continue;
        }
        SCOPED_TRACE("frame " + std::to_string(frame));
        shrinkFrames.push_back(frame);
        EXPECT_NEAR(Player().MeshScale(), before - 0.1f, 1e-5f);
        const std::vector<std::string> sounds = SoundClips(Events());
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "player_scale_down"), 1);
        const auto effects = Events("effect");
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(effects[0]["kind"], "scale_down");
        ExpectNear(Vector(effects[0]["position"]), {0.3f, meshY, std::max(BallPosition().z, 2.0f)});
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_FLOAT_EQ(effects[0]["color"][channel].get<float>(), ballColor[channel]);
        }
    }
    ASSERT_EQ(shrinkFrames.size(), 5u) << "1.5 down to 1.0, where it bursts";
    EXPECT_EQ(Player().PlayerState(), PlayerState::Player_Died);
    EXPECT_FALSE(PlayerMesh().Object().ActiveSelf());
    // The cool-down of 0.15 s, then the next frame's query finds the obstacle again.
    const int coolDownFrames = shrinkFrames[1] - shrinkFrames[0];
    EXPECT_GE(static_cast<float>(coolDownFrames) * FrameSeconds, 0.15f - 1e-5f);
    EXPECT_LE(static_cast<float>(coolDownFrames - 1) * FrameSeconds, 0.15f + 1e-5f);
    for (size_t i = 1; i < shrinkFrames.size(); ++i) {
        EXPECT_EQ(shrinkFrames[i] - shrinkFrames[i - 1], coolDownFrames);
    }
    Step(20);
    EXPECT_FLOAT_EQ(Player().MeshScale(), 1.0f) << "a burst ball touches nothing more";
}

TEST_F(PlayerControlsTest, TheFirstWallDoublesTheSpeedForTheRestOfTheLevelARevivedRunIncluded) {
    LoadPlayer();
    StartPlaying();
    Engine::GameObject& wallRoot = runtime.CreateObject("Wall");
    Engine::GameObject& trigger =
        AddBox("FirstWallTrigger", Layers::FirstWall, {0.0f, 1.0f, 4.0f}, {10.0f, 2.0f, 6.0f}, &wallRoot);
    trigger.GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    WallController& wall = wallRoot.AddComponent<WallController>(Engine::Ref<Engine::GameObject>(trigger));

    const auto forwardStep = [&] {
        const float z = BallPosition().z;
        Step();
        return BallPosition().z - z;
    };
    while (trigger.ActiveSelf()) {
        ASSERT_LT(BallPosition().z, 1.0f) << "the trigger was never found";
        EXPECT_NEAR(forwardStep(), MovementSpeed * FrameSeconds, 1e-4f);
    }
    // Still inside the trigger's space, which is off now.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_NEAR(forwardStep(), 2.0f * MovementSpeed * FrameSeconds, 1e-4f);
    }
    // Switched on again under the ball: doubled, not doubled again.
    wall.ActiveFirstWall(true);
    EXPECT_NEAR(forwardStep(), 2.0f * MovementSpeed * FrameSeconds, 1e-4f);
    EXPECT_FALSE(trigger.ActiveSelf());
    EXPECT_NEAR(forwardStep(), 2.0f * MovementSpeed * FrameSeconds, 1e-4f);

    // Burst, with a rewarded video ready: the game offers the revive and the player takes it.
    rewardedVideo.SetReady(true);
    for (int hit = 0; hit < 3; ++hit) {
        Player().OnPlayerScaleDown(false);
    }
    ASSERT_EQ(Player().PlayerState(), PlayerState::Player_Died);
    ASSERT_EQ(Manager().IngameState(), IngameState::Ingame_Revive);
    const Engine::Vector3 burstAt = BallPosition();
    Step(10);
    EXPECT_EQ(BallPosition(), burstAt);
    Manager().SetContinueGame();
    while (Player().PlayerState() != PlayerState::Player_Living) {
        ASSERT_LT(Now(), 20.0);
        Step();
    }
    EXPECT_TRUE(PlayerMesh().Object().ActiveSelf());
    EXPECT_FALSE(PlayerExplosion().Object().ActiveSelf());
    EXPECT_NEAR(Player().MeshScale(), 1.3f, 1e-5f) << "0.3 larger than at the burst";
    const double revivedAt = Now();
    Finger(PointerAction::Down, 540.0f);
    float fingerX = 540.0f;
    while (Now() + 1e-5 < revivedAt + 0.5) {
        Finger(PointerAction::Move, fingerX += 40.0f);
        Step();
        EXPECT_EQ(BallPosition(), burstAt) << "at " << Now() - revivedAt << " s after the revive";
    }
    Finger(PointerAction::Move, fingerX += 40.0f);
    EXPECT_NEAR(forwardStep(), 2.0f * MovementSpeed * FrameSeconds, 1e-4f);
    EXPECT_EQ(BallPosition().x, burstAt.x) << "the finger went down while the ball could not see it";
}

// A finger still dragging when the ball bursts and lifted while it is dead: the revived ball
// stands where it burst and, with no finger on the screen, goes straight on.
TEST_F(PlayerControlsTest, AFingerLiftedWhileTheBallIsDeadLeavesARevivedBallNoDrift) {
    LoadPlayer();
    StartPlaying();
    rewardedVideo.SetReady(true);
    Finger(PointerAction::Down, 300.0f);
    Step();
    Finger(PointerAction::Move, 420.0f);
    Step();
    ASSERT_NE(BallPosition().x, 0.0f) << "the drag steers";
    for (int hit = 0; hit < 3; ++hit) {
        Player().OnPlayerScaleDown(false);
    }
    ASSERT_EQ(Manager().IngameState(), IngameState::Ingame_Revive);
    Finger(PointerAction::Up, 420.0f);
    Step(4);
    Manager().SetContinueGame();
    while (Player().IsStopControl()) {
        ASSERT_LT(Now(), 20.0);
        Step();
    }
    const float x = BallPosition().x;
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        EXPECT_EQ(BallPosition().x, x) << "frame " << frame << " after control came back";
    }
}

// One outcome a frame: an obstacle's hit bursts the ball in a frame where it also touches a
// brick of a wall and the finish line. The ball dies once; the wall and the finish line are
// no longer its business.
TEST_F(PlayerControlsTest, ABallBurstByOneTouchIgnoresTheOtherTouchesOfThatFrame) {
    LoadPlayer();
    StartPlaying();
    Player().OnPlayerScaleDown(false);
    Player().OnPlayerScaleDown(false);
    ASSERT_NEAR(Player().MeshScale(), 1.1f, 1e-5f) << "one step from bursting";
    const float ahead = BallPosition().z + 1.0f;
    AddBox("Saw", Layers::Obstacle, {0.0f, 0.5f, ahead}, {2.0f, 1.0f, 1.0f});
    Engine::GameObject& wallRoot = runtime.CreateObject("Wall");
    Engine::GameObject& brick =
        AddBox("Brick", Layers::Brick, {0.0f, 0.5f, ahead}, {2.0f, 1.0f, 1.0f}, &wallRoot);
    auto& body = brick.AddComponent<Engine::Rigidbody>();
    body.SetIsKinematic(true);
    wallRoot.AddComponent<WallController>(
        Engine::Ref<Engine::GameObject>(),
        std::vector<Engine::Ref<Engine::Rigidbody>>{Engine::Ref<Engine::Rigidbody>(body)});
    AddBox("FinishLine", Layers::FinishLine, {0.0f, 1.0f, ahead}, {10.0f, 2.0f, 0.5f})
        .GetComponent<Engine::BoxCollider>()
        ->SetIsTrigger(true);
    ClearEvents();
    PlayerStateRecorder announced;
    while (Player().PlayerState() == PlayerState::Player_Living) {
        ASSERT_LT(BallPosition().z, ahead) << "the ball never reached the touches";
        Step();
    }
    Step(10);
    EXPECT_THAT(announced.States(), ElementsAre(PlayerState::Player_Died));
    const std::vector<std::string> sounds = SoundClips(Events());
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "player_died"), 1);
    EXPECT_THAT(sounds, Not(Contains("player_smashed_wall")));
    EXPECT_THAT(sounds, Not(Contains("level_completed")));
    EXPECT_THAT(Happenings(Events("ingame_state")), ElementsAre("ingame_state Ingame_GameOver"));
    EXPECT_TRUE(body.IsKinematic()) << "the wall was not smashed by a dead ball";
}

// Walls of bricks: a wall root with brick children on the brick layer.
class BrickWallTest : public PlayerFixture {
protected:
    void SetUp() override {
        LoadPlayer();
        StartPlaying();
        ClearEvents();
    }

    // A wall whose bricks start at the given z, one after another along the track, each
    // 1 unit deep; bricks with bodies are freed when the wall bursts.
    WallController& AddWall(float nearZ, int bricks, bool withBodies) {
        Engine::GameObject& root = runtime.CreateObject("Wall");
        std::vector<Engine::Ref<Engine::Rigidbody>> held;
        for (int i = 0; i < bricks; ++i) {
            Engine::GameObject& brick =
                AddBox("Brick", Layers::Brick, {0.0f, 0.5f, nearZ + 0.5f + static_cast<float>(i)},
                       {4.0f, 1.0f, 1.0f}, &root);
            if (withBodies) {
                auto& body = brick.AddComponent<Engine::Rigidbody>();
                body.SetIsKinematic(true);
                held.emplace_back(body);
            }
        }
        return root.AddComponent<WallController>(Engine::Ref<Engine::GameObject>(), std::move(held));
    }
};

TEST_F(BrickWallTest, EachWallCostsOneStepAndTheOneThatReachesTheMinimumBurstsTheBallAfterItself) {
    AddWall(4.0f, 2, false);
    AddWall(10.0f, 1, false);
    const WallController& lastWall = AddWall(16.0f, 1, true);
    PlayerStateRecorder announced;
    bool lastWallFreedFirst = false;
    announced.onChange = [&](PlayerState state) {
        if (state == PlayerState::Player_Died) {
            lastWallFreedFirst = !lastWall.BrickRigidbodies().front()->IsKinematic();
        }
    };

    float afterFirstWall = 0.0f;
    float afterSecondWall = 0.0f;
    while (Player().PlayerState() == PlayerState::Player_Living) {
        ASSERT_LT(BallPosition().z, 20.0f);
        Step();
        const float z = BallPosition().z;
        if (z > 7.0f && z < 9.0f) {
            afterFirstWall = Player().MeshScale();
        } else if (z > 12.0f && z < 14.0f) {
            afterSecondWall = Player().MeshScale();
        }
    }
    EXPECT_NEAR(afterFirstWall, 1.2f, 1e-5f) << "two bricks of one wall, in successive frames, cost one step";
    EXPECT_NEAR(afterSecondWall, 1.1f, 1e-5f);
    EXPECT_NEAR(Player().MeshScale(), 1.0f, 1e-5f);

    const std::vector<std::string> sounds = SoundClips(Events());
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "player_smashed_wall"), 3) << "one per wall";
    EXPECT_THAT(sounds, Not(Contains("player_scale_down")));
    const auto effects = Events("effect");
    ASSERT_EQ(effects.size(), 3u);
    const float nearFaces[] = {4.0f, 10.0f, 16.0f};
    for (size_t i = 0; i < effects.size(); ++i) {
        EXPECT_EQ(effects[i]["kind"], "scale_down");
        EXPECT_NEAR(Vector(effects[i]["position"]).z, nearFaces[i], 1e-4f) << "at the brick touched";
    }
    // The last wall: smashed, freed and paid for, and only then the burst.
    EXPECT_TRUE(lastWallFreedFirst);
    std::vector<nlohmann::json> lastFrame = Events();
    std::erase_if(lastFrame, [&](const nlohmann::json& event) { return event["frame"] != Frame(); });
    const std::vector<std::string> happened = Happenings(lastFrame);
    ASSERT_GE(happened.size(), 3u);
    EXPECT_THAT(std::vector(happened.begin(), happened.begin() + 3),
                ElementsAre("sound player_smashed_wall", "effect scale_down", "player_state Player_Died"));
    EXPECT_THAT(happened, Contains("ingame_state Ingame_GameOver"));
}

// Every buzz asked of the phone, in milliseconds.
class RecordingVibration final : public Engine::Vibration {
public:
    void Vibrate(std::chrono::milliseconds length) override { buzzes.push_back(length.count()); }

    std::vector<int64_t> buzzes;
};

// Three walls of one brick each: the third bursts the ball. The sound switch is a stored
// setting, so the stage has a store.
class WallBuzzTest : public BrickWallTest {
protected:
    WallBuzzTest() : prefs(dataDir.Path() / "settings.json") {}

    // The buzzes of the run, the sound switched off once the ball is past the first wall when
    // asked to.
    std::vector<int64_t> BuzzesOfTheRun(bool soundOffPastTheFirstWall) {
        RecordingVibration motor;
        const auto installed = Engine::Vibration::Use(motor);
        const float start = BallPosition().z;
        AddWall(start + 4.0f, 1, false);
        AddWall(start + 10.0f, 1, false);
        AddWall(start + 16.0f, 1, true);
        while (Player().PlayerState() == PlayerState::Player_Living && BallPosition().z < start + 20.0f) {
            Step();
            if (soundOffPastTheFirstWall && BallPosition().z > start + 7.0f &&
                !ServicesManager::Sound().IsSoundOff()) {
                ServicesManager::Sound().ToggleSound();
            }
        }
        EXPECT_EQ(Player().PlayerState(), PlayerState::Player_Died);
        return motor.buzzes;
    }

    IngameTempDir dataDir;
    Engine::PreferenceStore prefs;
    Engine::BackendSlot<Engine::Preferences>::Scope prefsInstalled = Engine::PlayerPrefs::Use(prefs);
};

TEST_F(WallBuzzTest, ThePhoneBuzzesShortlyAtEachWallAndLongerAtTheBurst) {
    EXPECT_THAT(BuzzesOfTheRun(false), ElementsAre(30, 30, 30, 80)) << "the walls', then the burst's";
}

TEST_F(WallBuzzTest, WithTheSoundSwitchedOffThePhoneNoLongerBuzzes) {
    EXPECT_THAT(BuzzesOfTheRun(true), ElementsAre(30)) << "the first wall's only";
}

// The finish line lies over the finish platform, here from z = 3 to 23. After it the ball
// rolls out by itself, ignoring the finger, braking evenly to rest with its front a radius
// short of the far end; it never leaves the platform. The roll slows with it.
TEST_F(PlayerControlsTest, AfterTheFinishLineRollsOutIgnoringTheFingerAndComesToRestOnThePlatform) {
    constexpr float nearEnd = 3.0f;
    constexpr float farEnd = 23.0f;
    LoadPlayer();
    StartPlaying();
    AddBox("FinishLine", Layers::FinishLine, {0.0f, 1.0f, (nearEnd + farEnd) / 2.0f},
           {10.0f, 2.0f, farEnd - nearEnd})
        .GetComponent<Engine::BoxCollider>()
        ->SetIsTrigger(true);
    ClearEvents();
    while (Player().PlayerState() == PlayerState::Player_Living) {
        ASSERT_LT(BallPosition().z, nearEnd + 1.0f);
        const float z = BallPosition().z;
        Step();
        if (Player().PlayerState() == PlayerState::Player_CompletedLevel) {
            // The roll-out's first step comes at once, on top of this frame's own, a little
            // braked already.
            EXPECT_GT(BallPosition().z - z, 1.9f * MovementSpeed * FrameSeconds);
            EXPECT_LT(BallPosition().z - z, 2.0f * MovementSpeed * FrameSeconds);
        }
    }
    EXPECT_TRUE(Player().IsStopControl());
    const std::vector<std::string> happened = Happenings(Events());
    const size_t completed = IndexOf(happened, "player_state Player_CompletedLevel");
    ASSERT_LT(completed, happened.size());
    EXPECT_LT(IndexOf(happened, "ingame_state Ingame_CompleteLevel"), completed);
    EXPECT_LT(completed, IndexOf(happened, "sound level_completed"))
        << "completed before the game flow's CompletedLevel() went on to its sound";

    const float radius = PlayerMesh().WorldBounds().Extents().x; // the roll leaves x alone
    const double finishedAt = Now();
    const Engine::Vector3 crossed = BallPosition();
    Finger(PointerAction::Down, 540.0f);
    float fingerX = 540.0f;
    float lastStride = MovementSpeed * FrameSeconds;
    float lastRoll = SteeringSpeed * FrameSeconds;
    double restedAt = 0.0;
    while (Now() < finishedAt + 6.0) {
        SCOPED_TRACE(testing::Message() << Now() - finishedAt << " s after the finish line");
        const Engine::Vector3 before = BallPosition();
        const float angle = Engine::ToEulerDegrees(PlayerMesh().Object().LocalRotation()).x;
        Finger(PointerAction::Move, fingerX = fingerX > 900.0f ? 100.0f : fingerX + 60.0f);
        Step();
        EXPECT_EQ(BallPosition().x, crossed.x);
        EXPECT_EQ(BallPosition().y, crossed.y) << "on the track";
        EXPECT_LE(BallPosition().z + radius, farEnd - radius + 1e-4f) << "on the platform";
        const float stride = BallPosition().z - before.z;
        const float roll = Engine::ToEulerDegrees(PlayerMesh().Object().LocalRotation()).x - angle;
        EXPECT_GE(stride, 0.0f);
        EXPECT_LE(stride, lastStride + 1e-5f) << "braking, never speeding up";
        EXPECT_NEAR(roll / SteeringSpeed, stride / MovementSpeed, 1e-4f) << "the roll slows with the ball";
        EXPECT_LE(roll, lastRoll + 1e-4f);
        if (stride == 0.0f && restedAt == 0.0) {
            restedAt = Now() - finishedAt;
        }
        lastStride = stride;
        lastRoll = roll;
    }
    EXPECT_GT(restedAt, 0.0) << "the ball came to rest";
    EXPECT_LT(restedAt, 5.0);
    EXPECT_NEAR(BallPosition().z, farEnd - 2.0f * radius, 1e-3f) << "its front a radius short of the far end";
}

} // namespace
} // namespace Velmora::Testing
