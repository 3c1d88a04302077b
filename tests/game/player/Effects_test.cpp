/*
 * Plays burst and shell effects through an EffectManager and checks their reuse, placement,
 * colours and timing frame by frame. A play call takes the first free instance in the manager's
 * list or adds one, and an instance is free again once its object goes inactive. Bursts stay in
 * the world for 1.5 s, while shells ride as children of the player for a quarter of a second and
 * are then detached. The templates come from content shared by a whole suite, so a test that
 * altered them would affect the tests after it.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/EffectManager.h"
#include "game/player/PlayerController.h"
#include "game/scenes/GameContent.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ExpectNear.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Velmora {
namespace {

using Engine::Testing::ExpectNear;

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

constexpr Color Red = Engine::Colors::Red;
// With an alpha below 1, a fade has to scale the caller's own alpha: halfway through, 0.8 must
// become 0.4 and not 0.5.
constexpr Color Blue{0.1f, 0.2f, 0.9f, 0.8f};
constexpr Color Green = Engine::Colors::Green;

// The effect manager with the game's own effect templates, and a player's ball (editor scale
// 1, so 1.3 after its first frame) that stands still unless the test moves it.
class EffectsTest : public Engine::Testing::EngineTest {
protected:
    static void SetUpTestSuite() { content = GameContent::Load(VELMORA_CONTENT_DIR); }
    static void TearDownTestSuite() { content.reset(); }

    void SetUp() override {
        player.SetPosition({2.0f, 0.0f, 5.0f});
        PlayerController::Parts parts;
        // The mesh has to be the player's first child, because BallMesh() finds it by index 0 and
        // shells join the same parent later.
        parts.meshRenderer = player.CreateChild("Mesh").AddComponent<Engine::MeshRenderer>(
            content->GetMeshes().sphere, std::make_shared<Engine::Material>());
        player.AddComponent<PlayerController>(parts);
        EffectManager::Templates templates;
        templates.scaleDownEffectControllerTemplate =
            content->ScaleDownEffectTemplate().GetComponent<ScaleDownEffectController>();
        templates.scaleUpEffectControllerTemplate =
            content->ScaleUpEffectTemplate().GetComponent<ScaleUpEffectController>();
        effects = &runtime.CreateObject("EffectManager").AddComponent<EffectManager>(templates);
        Step();
        ASSERT_FLOAT_EQ(PlayerController::Instance()->MeshScale(), 1.3f);
    }

    // The index is a place in the manager's list, which an instance keeps while it is freed and
    // reused.
    ScaleDownEffectController& Burst(size_t index) const {
        return *effects->ScaleDownEffects().at(index).Get();
    }
    ScaleUpEffectController& Shell(size_t index) const { return *effects->ScaleUpEffects().at(index).Get(); }
    GameObject& BallMesh() const { return player.Child(0); }
    static Color ShellColor(const ScaleUpEffectController& shell) {
        return shell.MeshRenderer()->GetMaterial()->GetMainColor();
    }

    static inline std::unique_ptr<GameContent> content;
    GameObject& player = runtime.CreateObject("Player");
    EffectManager* effects = nullptr;
};

constexpr int burstFrames = 90; // 1.5 s at 60 frames per second

TEST_F(EffectsTest, BurstsAskedForWhileOthersPlayGetInstancesOfTheirOwn) {
    effects->PlayScaleDownEffect(Red, {1.0f, 0.5f, 10.0f});
    effects->PlayScaleDownEffect(Blue, {-1.0f, 0.5f, 12.0f});
    ASSERT_EQ(effects->ScaleDownEffects().size(), 2u) << "two in one frame";
    // After 89 of the 90 frames both bursts are still active, so the next request can reuse
    // neither and has to add a third.
    Step(burstFrames - 1);
    effects->PlayScaleDownEffect(Green, {0.0f, 0.5f, 14.0f});
    ASSERT_EQ(effects->ScaleDownEffects().size(), 3u) << "the first two are still busy";

    const std::vector<Vector3> places{{1.0f, 0.5f, 10.0f}, {-1.0f, 0.5f, 12.0f}, {0.0f, 0.5f, 14.0f}};
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE("burst " + std::to_string(i));
        EXPECT_TRUE(Burst(i).Object().ActiveInHierarchy());
        EXPECT_EQ(Burst(i).Object().Parent(), nullptr) << "left in the world";
        ExpectNear(Burst(i).Object().Position(), places[i]);
        EXPECT_EQ(Burst(i).MainParticleSystem()->PlayCount(), 1);
        EXPECT_EQ(Burst(i).DebrisParticleSystem()->PlayCount(), 1) << "the debris plays as a part";
    }
}

TEST_F(EffectsTest, AFinishedBurstIsFreedAfterOneAndAHalfSecondsAndTheFirstFreeIsReused) {
    effects->PlayScaleDownEffect(Red, {1.0f, 0.5f, 10.0f});
    effects->PlayScaleDownEffect(Blue, {-1.0f, 0.5f, 12.0f});
    Step(burstFrames - 1);
    EXPECT_TRUE(Burst(0).Object().ActiveSelf());
    EXPECT_TRUE(Burst(1).Object().ActiveSelf());
    // The 90th frame completes the 1.5 s, and both bursts go inactive together since they were
    // requested in the same frame.
    Step();
    EXPECT_FALSE(Burst(0).Object().ActiveSelf());
    EXPECT_FALSE(Burst(1).Object().ActiveSelf());

    effects->PlayScaleDownEffect(Green, {0.0f, 0.5f, 30.0f});
    ASSERT_EQ(effects->ScaleDownEffects().size(), 2u) << "nothing new while one is free";
    EXPECT_TRUE(Burst(0).Object().ActiveSelf()) << "the first in list order";
    EXPECT_FALSE(Burst(1).Object().ActiveSelf());
    ExpectNear(Burst(0).Object().Position(), {0.0f, 0.5f, 30.0f});
    // The count goes from 1 to 2 because the same particle system is started again for the new
    // request.
    EXPECT_EQ(Burst(0).MainParticleSystem()->PlayCount(), 2);
}

TEST_F(EffectsTest, TheDebrisOfEachBurstTakesItsCallersColour) {
    effects->PlayScaleDownEffect(Red, Engine::Vec3::Zero);
    effects->PlayScaleDownEffect(Blue, Engine::Vec3::Zero);
    Step(burstFrames);
    effects->PlayScaleDownEffect(Green, Engine::Vec3::Zero); // reuses the first

    // Index 0 was red until the green request took it over, so any red left here would mean reuse
    // kept the old colour. Index 1 has finished but still holds its blue.
    const std::vector<Color> colors{Green, Blue};
    for (size_t i = 0; i < colors.size(); ++i) {
        SCOPED_TRACE("burst " + std::to_string(i));
        const Engine::ParticleSystem& debris = *Burst(i).DebrisParticleSystem();
        ExpectNear(debris.StartColor(), colors[i]);
        ExpectNear(debris.TrailColorOverLifetime(), colors[i]);
        ExpectNear(debris.TrailColorOverTrail(), colors[i]);
    }
}

TEST_F(EffectsTest, TheShellRidesOnTheBallWhileItPlaysThenStaysBehindFree) {
    const Vector3 localPos = BallMesh().LocalPosition();
    effects->PlayScaleUpEffect(Blue, localPos);
    ScaleUpEffectController& shell = Shell(0);
    EXPECT_EQ(shell.Object().Parent(), &player);
    ExpectNear(shell.Object().LocalPosition(), localPos);

    int frames = 0;
    // The cap of 20 frames turns a shell that never ends into a failed check below instead of an
    // endless loop.
    for (; shell.Object().ActiveSelf() && frames < 20; ++frames) {
        EXPECT_EQ(shell.Object().Parent(), &player);
        // The player moves before the frame runs, and the shell is checked in between, so it must
        // follow through its parent and not through an update of its own.
        player.SetPosition(player.Position() + Vector3(0.1f, 0.0f, 0.5f));
        ExpectNear(shell.Object().Position(), player.Position() + localPos);
        Step();
    }
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 16) << "a quarter of a second and at most one frame more";
    EXPECT_EQ(shell.Object().Parent(), nullptr);
    // The player has not moved since the frame that detached the shell, so its position still
    // gives the place where the shell was let go.
    const Vector3 leftAt = player.Position() + localPos;
    ExpectNear(shell.Object().Position(), leftAt);
    player.SetPosition(player.Position() + Vector3(0.0f, 0.0f, 10.0f));
    Step();
    ExpectNear(shell.Object().Position(), leftAt);

    effects->PlayScaleUpEffect(Red, localPos);
    EXPECT_EQ(effects->ScaleUpEffects().size(), 1u) << "the free shell is reused";
    EXPECT_EQ(shell.Object().Parent(), &player);
}

struct ShellCase {
    std::string name;
    float ballScale;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the raw bytes.
void PrintTo(const ShellCase& c, std::ostream* os) {
    *os << c.name;
}

class ShellSwellTest : public EffectsTest, public ::testing::WithParamInterface<ShellCase> {};

// Step n of 15 has k = n / 15. For the 1.3 ball, step 1 gives a scale of about 1.47 and an alpha
// of about 0.75, and step 15 gives 3.9 and 0.
TEST_P(ShellSwellTest, SwellsFromTheBallsSizeToThreeTimesItWhileFadingOut) {
    const float size = GetParam().ballScale;
    BallMesh().SetLocalScale(Vector3(size));
    effects->PlayScaleUpEffect(Blue, BallMesh().LocalPosition());
    ScaleUpEffectController& shell = Shell(0);

    // The first step is taken in the frame of the request, then one a frame.
    for (int step = 1; step <= 15; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const float k = static_cast<float>(step) * FrameSeconds / 0.25f;
        ExpectNear(shell.Object().LocalScale(), Vector3(size * (1.0f + 2.0f * k)));
        ExpectNear(ShellColor(shell), {Blue.r, Blue.g, Blue.b, Blue.a * (1.0f - k)});
        Step();
    }
    // The loop has already run 15 frames after the request; this one more covers the extra frame
    // that rounding of the summed frame times can cost.
    Step();
    ASSERT_FALSE(shell.Object().ActiveSelf());
    // Once free, the shell is back at its starting size and full colour, not left at three times
    // the size and invisible.
    ExpectNear(shell.Object().LocalScale(), Vector3(size));
    ExpectNear(ShellColor(shell), Blue);
}

INSTANTIATE_TEST_SUITE_P(BallSizes, ShellSwellTest,
                         ::testing::Values(ShellCase{"StartingBall", 1.3f}, ShellCase{"GrownBall", 2.4f}),
                         Engine::Testing::CaseName());

TEST_F(EffectsTest, ShellsPlayingAtOnceEachFadeTheirOwnMaterial) {
    // Copied before any shell plays, so that the last check can tell whether a fade reached the
    // template's material.
    const Color templateColor = content->ScaleUpEffectTemplate()
                                    .GetComponent<ScaleUpEffectController>()
                                    ->MeshRenderer()
                                    ->GetMaterial()
                                    ->GetMainColor();
    effects->PlayScaleUpEffect(Red, BallMesh().LocalPosition());
    effects->PlayScaleUpEffect(Blue, BallMesh().LocalPosition());
    ASSERT_EQ(effects->ScaleUpEffects().size(), 2u);
    Step(5);

    // One step is taken in the request and five in the frames since, so k = 6 / 15 = 0.4 and
    // blue's alpha is down from 0.8 to 0.48. If the two shells shared a material, they could not
    // show red and blue at once.
    const float k = 6.0f * FrameSeconds / 0.25f;
    ExpectNear(ShellColor(Shell(0)), {Red.r, Red.g, Red.b, Red.a * (1.0f - k)});
    ExpectNear(ShellColor(Shell(1)), {Blue.r, Blue.g, Blue.b, Blue.a * (1.0f - k)});
    ExpectNear(content->ScaleUpEffectTemplate()
                   .GetComponent<ScaleUpEffectController>()
                   ->MeshRenderer()
                   ->GetMaterial()
                   ->GetMainColor(),
               templateColor);
}

} // namespace
} // namespace Velmora
