/*
 * Checks how the player's ball changes size, bursts and blends its colour. The tests call the size
 * and colour methods on the player directly, then compare the mesh transform, the particle systems
 * and the event log with values worked out by hand. The shared fixture first brings the ball to
 * scale 1.3 with an empty log, and the expected scales and event lists count from there. Size
 * changes and the burst are checked right after the call, with no frame in between, while blends
 * and the end view need the clock stepped forward.
 */
#include "engine/core/GameObject.h"
#include "game/screens/ViewManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TrackFixture.h"

#include <gmock/gmock.h>

#include <ostream>
#include <string>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr Engine::Color White = Engine::Colors::White;
constexpr Engine::Color Red = Engine::Colors::Red;
// Four different channel values, alpha included, so a swapped or skipped channel shows in a
// comparison.
constexpr Engine::Color Blue{0.1f, 0.2f, 0.9f, 0.5f};

// Used for colours halfway through a blend, where rounding may differ from the expected Lerp.
// Colours that must arrive unchanged are compared exactly instead.
void ExpectColorNear(const Engine::Color& actual, const Engine::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// The sounds, effects and state changes of a log, in order, with the clip or state they carry.
std::vector<std::string> Happenings(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> happened;
    for (const nlohmann::json& event : events) {
        const std::string name = event["event"];
        if (name == "sound") {
            happened.push_back("sound " + event["clip"].get<std::string>());
        } else if (name == "player_state" || name == "ingame_state") {
            happened.push_back(name + " " + event["state"].get<std::string>());
        } else if (name == "effect") {
            // The kind is dropped here; the growth test reads it from the event itself.
            happened.push_back(name);
        }
    }
    return happened;
}

// The player's ball of editor scale 1, in a game that plays no level: nothing else touches it
// and it does not move.
class PlayerSizeTest : public IngameFixture {
protected:
    // The level list has to be emptied before the load. A fatal failure in here keeps the test
    // body from running, so each test can rely on scale 1.3, the playing state and a log without
    // the start-up events.
    void SetUp() override {
        settings.listLevelConfiguration.clear();
        LoadIngame();
        Step();
        ASSERT_FLOAT_EQ(PlayerMesh().Object().LocalScale().x, 1.0f + 3 * step)
            << "three steps on the first frame";
        StepUntil(0.15);
        ASSERT_EQ(Manager().IngameState(), IngameState::Ingame_Playing);
        ClearEvents();
    }

    // The mesh keeps one scale on all axes and rests on the track: its bottom at the player's
    // height.
    void ExpectSeatedAt(float scale) {
        const Engine::GameObject& mesh = PlayerMesh().Object();
        EXPECT_NEAR(Player().MeshScale(), scale, 1e-4f);
        EXPECT_NEAR(mesh.LocalScale().y, scale, 1e-4f);
        EXPECT_NEAR(mesh.LocalScale().z, scale, 1e-4f);
        EXPECT_NEAR(mesh.LocalPosition().x, 0.0f, 1e-6f);
        // Half the scale is the ball's radius: at scale 1.3 the centre sits 0.65 above the
        // player's origin.
        EXPECT_NEAR(mesh.LocalPosition().y, scale * 0.5f, 1e-4f);
        EXPECT_NEAR(mesh.LocalPosition().z, 0.0f, 1e-6f);
        // The same seating in world space. This holds for an unrolled ball only, as the box of a
        // slanted one reaches below the ball.
        EXPECT_NEAR(PlayerMesh().WorldBounds().Min().y, Player().Object().Position().y, 1e-4f);
    }

    static constexpr float step = 0.1f;
};

using PlayerStartTest = IngameFixture;

// Built on the plain fixture because PlayerSizeTest has already grown the ball and cleared the log
// by the time a test body starts. Here the log still holds everything since the load, so a sound
// or effect during the growth would show.
TEST_F(PlayerStartTest, GrowsThreeStepsSilentlyOnTheFirstFrame) {
    layout.playerStart = {1.0f, 2.0f, 3.0f};
    LoadIngame();
    EXPECT_FLOAT_EQ(Player().MeshScale(), 1.0f);
    Step();
    EXPECT_FLOAT_EQ(Player().MeshScale(), 1.3f);
    EXPECT_FLOAT_EQ(PlayerMesh().Object().LocalPosition().y, 0.65f);
    // The start height of 2.0 is the track: the centre is at 2.65 and the radius is 0.65.
    EXPECT_FLOAT_EQ(PlayerMesh().WorldBounds().Min().y, 2.0f);
    EXPECT_THAT(Events("sound"), IsEmpty());
    EXPECT_THAT(Events("effect"), IsEmpty());
}

// Hits and growths in turn: '+' a builder ball, '-' a destroyer ball or an obstacle (with the
// shrink sound), 'w' a brick wall (without).
struct SizeCase {
    std::string name;
    std::string steps;
    size_t burstsAt; // index of the step that bursts the ball; npos: none does
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class BurstTest : public PlayerSizeTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(BurstTest, BurstsWhenADecreaseLeavesTheBallAtTheMinimum) {
    const SizeCase& c = GetParam();
    float scale = 1.3f;
    for (size_t i = 0; i < c.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i) + " '" + c.steps[i] + "'");
        ClearEvents();
        if (c.steps[i] == '+') {
            Player().OnPlayerScaleUp();
            scale += step;
        } else {
            Player().OnPlayerScaleDown(c.steps[i] == '-');
            scale -= step;
        }
        ExpectSeatedAt(scale);
        std::vector<std::string> expected;
        if (c.steps[i] == '+') {
            expected = {"sound player_scale_up", "effect"};
        } else if (c.steps[i] == '-') {
            expected = {"sound player_scale_down"};
        }
        // The order matters: the death is announced before its sound, and the game over follows
        // with its own. A wall hit lacks the shrink sound but still brings these four.
        if (i == c.burstsAt) {
            for (const char* after : {"player_state Player_Died", "sound player_died",
                                      "ingame_state Ingame_GameOver", "sound level_failed"}) {
                expected.emplace_back(after);
            }
        }
        EXPECT_EQ(Happenings(Events()), expected);
        // With npos this is false for every index, so a case without a burst needs no branch of
        // its own.
        const bool burst = i >= c.burstsAt;
        EXPECT_EQ(PlayerMesh().Object().ActiveSelf(), !burst);
        EXPECT_EQ(PlayerExplosion().Object().ActiveSelf(), burst);
        EXPECT_EQ(PlayerExplosion().PlayCount(), burst ? 1 : 0);
        EXPECT_EQ(Player().PlayerState() == PlayerState::Player_Died, burst);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BurstTest,
    ::testing::Values(SizeCase{"ThirdDestroyerBurstsTheStartingBall", "---", 2},
                      SizeCase{"ThirdWallBurstsItSilently", "www", 2},
                      SizeCase{"AGrowthPostponesTheBurstByOneHit", "+-w--", 4},
                      SizeCase{"TwoHitsLeaveTheSmallestLivingBall", "--", std::string::npos},
                      SizeCase{"DownAndUpAgainNeverBursts", "--+-+-+-", std::string::npos}),
    Engine::Testing::CaseName());

// A rolling ball at any roll angle: its world box at a slant is taller than the ball (up to
// 1.41 times), but every size step seats it by its radius, its bottom on the track.
class RolledBallSeatTest : public PlayerSizeTest, public ::testing::WithParamInterface<float> {};

TEST_P(RolledBallSeatTest, EverySizeStepKeepsTheRolledBallOnTheTrack) {
    PlayerMesh().Object().SetLocalEulerAngles({GetParam(), 0.0f, 0.0f});
    const float track = Player().Object().Position().y;
    Player().OnPlayerScaleUp();
    // The bottom is worked out from the radius, 1.4 / 2 = 0.7, because the world box would give a
    // lower point at a slant. The two hits below then leave 1.2, a radius of 0.6.
    EXPECT_NEAR(PlayerMesh().Object().Position().y - 1.4f * 0.5f, track, 1e-4f) << "grown";
    Player().OnPlayerScaleDown(true);
    Player().OnPlayerScaleDown(true);
    EXPECT_NEAR(PlayerMesh().Object().Position().y - 1.2f * 0.5f, track, 1e-4f) << "shrunk";
}

INSTANTIATE_TEST_SUITE_P(RollAngles, RolledBallSeatTest,
                         ::testing::Values(0.0f, 30.0f, 45.0f, 90.0f, 135.0f, 200.0f), [](const auto& test) {
                             // Test names must be unique and made of letters, digits or
                             // underscores, so a negative angle, or two that share a whole part,
                             // would not work here.
                             return std::to_string(static_cast<int>(test.param)) + "degrees";
                         });

// What the burst had done by the time the player is announced dead.
struct DeathSnapshot {
    // The references follow the live objects and must not outlive the scene; the plain values
    // below keep what was true at the moment of the announcement.
    const Engine::GameObject& mesh;
    const Engine::ParticleSystem& explosion;
    const Engine::ParticleSystem& debris;
    int deaths = 0;
    bool meshActive = true;
    int explosionPlays = 0;
    Engine::Color debrisColor = White;

    // A static function with a context pointer, the shape the event's Handler takes. Other states
    // are ignored, so the count covers deaths alone.
    static void Take(void* context, PlayerState state) {
        auto* snapshot = static_cast<DeathSnapshot*>(context);
        if (state != PlayerState::Player_Died) {
            return;
        }
        ++snapshot->deaths;
        snapshot->meshActive = snapshot->mesh.ActiveSelf();
        snapshot->explosionPlays = snapshot->explosion.PlayCount();
        snapshot->debrisColor = snapshot->debris.StartColor();
    }
};

TEST_F(PlayerSizeTest, BurstHidesTheBallPlaysTheExplosionInItsColourThenEndsTheRun) {
    Player().SwitchColor(Red);
    // After n frames a blend stands at (n + 1) tenths, so two frames give 0.3. Bursting mid-blend
    // proves that the debris takes the ball's current colour, neither the old nor the target one.
    Step(2); // three tenths of the way
    const Engine::Color midBlend = Player().BallColor();
    ExpectColorNear(midBlend, Engine::Lerp(White, Red, 0.3f));
    DeathSnapshot snapshot{PlayerMesh().Object(), PlayerExplosion(), PlayerDebris()};
    const Engine::StaticEvent<PlayerState>::Handler handler{&snapshot, &DeathSnapshot::Take};
    PlayerController::PlayerStateChanged.Subscribe(handler);
    for (int hit = 0; hit < 3; ++hit) {
        Player().OnPlayerScaleDown(true);
    }
    // The event is static and the handler points at a local, so it must be removed before the
    // snapshot goes out of scope.
    PlayerController::PlayerStateChanged.Unsubscribe(handler);

    EXPECT_EQ(snapshot.deaths, 1);
    EXPECT_FALSE(snapshot.meshActive);
    EXPECT_EQ(snapshot.explosionPlays, 1);
    EXPECT_EQ(snapshot.debrisColor, midBlend);
    EXPECT_EQ(PlayerDebris().TrailColorOverLifetime(), midBlend);
    EXPECT_EQ(PlayerDebris().TrailColorOverTrail(), midBlend);
    EXPECT_EQ(PlayerDebris().PlayCount(), 1) << "the debris plays as part of the explosion";
    EXPECT_TRUE(Player().IsStopControl());
    EXPECT_EQ(Manager().IngameState(), IngameState::Ingame_GameOver);

    // No frame has run since the burst, so this is the time of death. The end view is due exactly
    // one second later, and once.
    const double died = Now();
    StepUntil(died + 1.0);
    const auto shown = Events("view_shown");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["view"], "ENDGAME_VIEW");
    EXPECT_NEAR(shown[0]["time"].get<double>(), died + 1.0, 1e-6);
}

TEST_F(PlayerSizeTest, BuilderBallsGrowTheBallWithoutLimit) {
    float scale = 1.3f;
    for (int growth = 0; growth < 60; ++growth) {
        Player().OnPlayerScaleUp();
        scale += step;
        ExpectSeatedAt(scale);
    }
    // 1.3 + 60 * 0.1 = 7.3. Sixty float additions gather rounding error, hence the wider
    // tolerance.
    EXPECT_NEAR(Player().MeshScale(), 7.3f, 1e-3f);
    const auto effects = Events("effect");
    ASSERT_EQ(effects.size(), 60u);
    const Engine::Vector3 seat = PlayerMesh().Object().LocalPosition();
    EXPECT_EQ(effects.back()["kind"], "scale_up");
    EXPECT_FLOAT_EQ(effects.back()["position"][1].get<float>(), seat.y) << "placed relative to the player";
    EXPECT_EQ(SoundClips(Events()), std::vector<std::string>(60, "player_scale_up"));
}

// A blend from white to white cannot be seen, so the test paints the material blue before each
// frame and looks for the blend painting it white again. Once the blue survives a frame, the blend
// has ended.
TEST_F(PlayerSizeTest, SwitchingToTheSameColourStillPlaysTheSoundAndRunsTheBlend) {
    ASSERT_EQ(Player().BallColor(), White);
    Player().SwitchColor(White);
    EXPECT_THAT(SoundClips(Events()), ElementsAre("player_changed_color"));
    Engine::Material& material = *PlayerMesh().GetMaterial();
    // While the blend runs, it writes its colour every frame, over anything else.
    for (int frame = 1; frame <= 9; ++frame) {
        SCOPED_TRACE(frame);
        material.SetMainColor(Blue);
        Step();
        EXPECT_EQ(Player().BallColor(), White);
    }
    Step(2); // a quarter of a second has passed
    material.SetMainColor(Blue);
    Step();
    EXPECT_EQ(Player().BallColor(), Blue) << "the blend is over";
}

TEST_F(PlayerSizeTest, OfTwoOverlappingBlendsTheLaterOneWinsAndLeavesItsColour) {
    Player().SwitchColor(Red);
    Step(3);
    // Four tenths of the way to red; the second blend has to start from here, not from white.
    const Engine::Color secondStart = Player().BallColor();
    Player().SwitchColor(Blue);
    EXPECT_THAT(SoundClips(Events()), ElementsAre("player_changed_color", "player_changed_color"));
    // At frame 5 the first blend is at (3 + 5 + 1) / 10 = 0.9 and the second at 0.6, so both are
    // running in all five frames and the second's colour must be the one left.
    for (int frame = 1; frame <= 5; ++frame) { // the first blend is still running
        SCOPED_TRACE(frame);
        Step();
        ExpectColorNear(Player().BallColor(),
                        Engine::Lerp(secondStart, Blue, 0.1f * static_cast<float>(frame + 1)));
    }
    // Fifteen frames after the second switch both blends are over, and the colour must be exactly
    // the later target.
    Step(10);
    EXPECT_EQ(Player().BallColor(), Blue);
}

} // namespace
} // namespace Velmora::Testing
