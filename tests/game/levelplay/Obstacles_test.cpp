/*
 * Places saw, spinner and swinger obstacles in a running scene, steps it frame by frame and
 * compares the moving parts with values worked out from a formula. The random generator is the
 * state the tests and controllers share: a test seeds it, makes the same draws itself to learn the
 * expected speed and direction, then seeds it again just before the obstacle is enabled. That
 * works only if the test's draws match the controller's in kind and order, and nothing else draws
 * in between. Other tests search for a seed with a wanted coin, or check the spread of many draws.
 */
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "game/levelplay/SawObstacleController.h"
#include "game/levelplay/SpinnerObstacleController.h"
#include "game/levelplay/SwingerObstacleController.h"
#include "game/scenes/ObstacleTemplates.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ExpectNear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

namespace Velmora {
namespace {

using Engine::Testing::ExpectNear;

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Random;
using Engine::Vector3;

// The fixture steps frames of 1/60 s.
constexpr float dt = 1.0f / 60.0f;
constexpr float tolerance = 1e-4f;

// A seed after which `drawsBefore` uniform values are followed by a coin with this outcome.
uint32_t SeedWithCoin(bool heads, int drawsBefore) {
    // The search has no upper bound and ends at the first seed that fits. It leaves the generator
    // past the coin, so callers must pass the returned seed to InitState before placing an
    // obstacle.
    for (uint32_t seed = 1;; ++seed) {
        Random::InitState(seed);
        for (int i = 0; i < drawsBefore; ++i) {
            Random::Value();
        }
        if (Random::Coin() == heads) {
            return seed;
        }
    }
}

// Tiles carrying one obstacle each, built the way the content builds them and placed in the
// running scene.
class ObstacleTest : public Engine::Testing::EngineTest {
protected:
    // The tile's template, to adjust before it is placed.
    Engine::Template& MakeTemplate(const ObstacleSettings& settings) {
        // Each template is held by pointer, so a reference handed out earlier stays valid when the
        // vector grows.
        templates.push_back(std::make_unique<Engine::Template>("Tile"));
        BuildObstacle(templates.back()->Root(), ObstacleData{Engine::Vec3::Zero, settings}, looks);
        return *templates.back();
    }
    GameObject& Place(const Engine::Template& tile) { return runtime.Instantiate(tile.Root()); }
    // A specific type such as SawObstacleSettings reaches this overload by converting to
    // ObstacleSettings.
    GameObject& Place(const ObstacleSettings& settings) { return Place(MakeTemplate(settings)); }

    template <class Controller>
    static Controller& ControllerOn(const GameObject& tile) {
        Controller* controller = tile.GetComponentInChildren<Controller>(true);
        EXPECT_NE(controller, nullptr);
        return *controller;
    }

    const ObstacleLooks looks{
        std::make_shared<const Engine::Mesh>("Cube", Engine::Bounds{{}, Engine::Vec3::One}),
        std::make_shared<const Engine::Mesh>("Cylinder", Engine::Bounds{{}, Engine::Vec3::One}),
        std::make_shared<const Engine::Mesh>("SawBlade", Engine::Bounds{{}, Engine::Vec3::One}),
        std::make_shared<Engine::Material>(), std::make_shared<Engine::Material>()};
    std::vector<std::unique_ptr<Engine::Template>> templates;
};

struct SawCase {
    const char* name;
    // Sets how far the blade travels, not how long it takes: the corners lie at x = plus and minus
    // (length - 1), so 5 gives 4 and 3 gives 2.
    int32_t horizontalLength;
    bool firstCoinHeads;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of SawCase.
// Failure messages then show the case name.
void PrintTo(const SawCase& c, std::ostream* os) {
    *os << c.name;
}

class SawMotion : public ObstacleTest, public ::testing::WithParamInterface<SawCase> {};

// With equal bounds the speed is known: 5.5 gives legs of 4 / 5.5 = 0.727 s (44 frames at
// 60 fps) and then 8 / 5.5 = 1.455 s (88 frames).
TEST_P(SawMotion, BladeRunsItsLegsInTheDrawnTimesSpinningTheWayItGoes) {
    const SawCase& c = GetParam();
    constexpr float speed = 5.5f;
    const SawObstacleSettings settings{speed, speed, 200.0f, c.horizontalLength};
    const float reach = static_cast<float>(c.horizontalLength - 1);
    // Heads sends the blade to negative x first, tails to positive x.
    const Vector3 firstCorner{c.firstCoinHeads ? -reach : reach, 0.0f, 0.0f};
    const Vector3 otherCorner = -firstCorner;
    // Plus towards the left corner, minus towards the right one.
    const float firstSpin = c.firstCoinHeads ? 200.0f : -200.0f;

    // The one draw before the coin is the speed, which uses up a value even though both bounds are
    // equal.
    Random::InitState(SeedWithCoin(c.firstCoinHeads, 1));
    GameObject& tile = Place(settings);
    const SawObstacleController& saw = ControllerOn<SawObstacleController>(tile);
    GameObject& blade = *saw.SawObjectTrans();
    // The red line has scale 1 at length 5, so length 6 gives 1.2 and length 3 gives 0.6.
    EXPECT_EQ(saw.RedLineTrans()->LocalScale(),
              Vector3(static_cast<float>(c.horizontalLength) / 5.0f, 1.0f, 1.0f));
    // Left away from the centre: the first leg still lasts 4 / speed, and pulls y and z to 0.
    const Vector3 start{1.5f, 0.4f, 0.3f};
    // Moved after placing but before the first step, so the expected leg begins here and not at
    // the position the template gave.
    blade.SetLocalPosition(start);

    Step(20);
    // 20 frames are 0.333 s of a 0.727 s leg, a fraction of 0.458. With heads and length 5, x goes
    // from 1.5 to about -1.02.
    ExpectNear(blade.LocalPosition(), Engine::Lerp(start, firstCorner, 20.0f * dt / (4.0f / speed)));
    Step(23);
    // After 43 frames 0.717 s have passed, just short of 0.727 s, so the blade must not have
    // arrived yet. Frame 44 passes the end of the leg and the position stops exactly at the
    // corner.
    EXPECT_GT(glm::distance(blade.LocalPosition(), firstCorner), 1e-3f);
    Step();
    ExpectNear(blade.LocalPosition(), firstCorner);
    // The spin covers the whole of frame 44 although the move ends partway through it: 200 * 44 /
    // 60 = 146.67 degrees.
    EXPECT_NEAR(blade.LocalEulerAngles().z, firstSpin * 44.0f * dt, tolerance);

    // It turns at the corner without a pause and spins the other way.
    Step();
    const float fullLeg = 8.0f / speed;
    // The new leg starts from zero in this frame. The 0.006 s by which frame 44 overran the first
    // leg is not carried over, otherwise the blade would be slightly further along.
    ExpectNear(blade.LocalPosition(), Engine::Lerp(firstCorner, otherCorner, dt / fullLeg));
    Step(9);
    ExpectNear(blade.LocalPosition(), Engine::Lerp(firstCorner, otherCorner, 10.0f * dt / fullLeg));
    // 44 frames one way less 10 frames back leave 34 frames of spin, about 113.3 degrees.
    EXPECT_NEAR(blade.LocalEulerAngles().z, firstSpin * 34.0f * dt, tolerance);
    // 1 + 9 + 78 = 88 frames, or 1.467 s, which is the first frame past the 1.455 s of a full leg.
    Step(78);
    ExpectNear(blade.LocalPosition(), otherCorner);

    // And back again.
    Step(30);
    ExpectNear(blade.LocalPosition(), Engine::Lerp(otherCorner, firstCorner, 30.0f * dt / fullLeg));
}

// Lengths 6 and 3 run against the same frame counts as 5, which shows that leg times depend on the
// speed setting alone.
INSTANTIATE_TEST_SUITE_P(Obstacles, SawMotion,
                         ::testing::Values(SawCase{"HeadsGoesLeftFirst", 5, true},
                                           SawCase{"TailsGoesRightFirst", 5, false},
                                           SawCase{"LongerPathSameLegTimes", 6, true},
                                           SawCase{"ShorterPathSameLegTimes", 3, false}),
                         Engine::Testing::CaseName());

TEST_F(ObstacleTest, SawDrawsAgainOnEveryEnablingAndStartsFromWhereItWasLeft) {
    constexpr uint32_t seed = 4242u;
    Random::InitState(seed);
    const float firstSpeed = Random::Range(3.0f, 15.0f);
    // The result is dropped, but the draw is needed: the first enabling uses a speed and a coin,
    // so the second enabling's values come third and fourth.
    Random::Coin();
    const float secondSpeed = Random::Range(3.0f, 15.0f);
    const bool secondHeads = Random::Coin();
    // The two speeds must differ clearly, or a saw that kept its first speed could pass the test.
    ASSERT_GT(std::abs(firstSpeed - secondSpeed), 1.0f);

    Random::InitState(seed);
    GameObject& tile = Place(SawObstacleSettings{});
    GameObject& blade = *ControllerOn<SawObstacleController>(tile).SawObjectTrans();
    Step(10);
    tile.SetActive(false);
    const Vector3 leftAt = blade.LocalPosition();
    // If the blade were still at the centre, resuming from where it was left could not be told
    // from starting over.
    ASSERT_NE(leftAt, Engine::Vec3::Zero);

    tile.SetActive(true);
    Step(5);
    const Vector3 corner{secondHeads ? -4.0f : 4.0f, 0.0f, 0.0f};
    // At the top speed of 15 a first leg lasts 4 / 15 = 0.267 s, so the 0.083 s stepped here
    // always fall inside it. The corners at 4 correspond to a length of 5.
    ExpectNear(blade.LocalPosition(), Engine::Lerp(leftAt, corner, 5.0f * dt / (4.0f / secondSpeed)));
}

TEST_F(ObstacleTest, SpinnerTurnsWithinItsRangeEitherWayWithEvenOddsAndRedrawsOnEveryEnabling) {
    Random::InitState(99u);
    GameObject& tile = Place(SpinnerObstacleSettings{});
    GameObject& rotor = *ControllerOn<SpinnerObstacleController>(tile).SpinnerTrans();
    constexpr int enablings = 200;
    int leftTurns = 0;
    float slowest = 1000.0f;
    float fastest = 0.0f;
    for (int i = 0; i < enablings; ++i) {
        tile.SetActive(false);
        tile.SetActive(true);
        // Read after the enabling and before the step, so the difference holds one frame of
        // turning, at most 150 / 60 = 2.5 degrees.
        const float before = rotor.LocalEulerAngles().y;
        // The speed is drawn after a frame's wait, and the first turn follows in that step.
        Step();
        const float turnRate = (rotor.LocalEulerAngles().y - before) / dt;
        // The angles add up over the enablings, so a turn is read back a little rounded.
        ASSERT_GE(std::abs(turnRate), 20.0f - 0.01f);
        ASSERT_LE(std::abs(turnRate), 150.0f + 0.01f);
        leftTurns += turnRate > 0.0f ? 1 : 0;
        slowest = std::min(slowest, std::abs(turnRate));
        fastest = std::max(fastest, std::abs(turnRate));
    }
    // The limits are 70 and 130 out of 200. An even coin has a standard deviation of about 7 turns
    // here, so they lie more than four deviations from the mean of 100, and the fixed seed makes
    // the outcome repeatable.
    EXPECT_GT(leftTurns, enablings * 35 / 100);
    EXPECT_LT(leftTurns, enablings * 65 / 100);
    // Of the range 20 to 150, the parts below 40 and above 130 each take about 15 percent, so 200
    // even draws should reach both ends.
    EXPECT_LT(slowest, 40.0f);
    EXPECT_GT(fastest, 130.0f);
}

TEST_F(ObstacleTest, SpinnerKeepsTheDrawnSpeedFrameAfterFrame) {
    constexpr uint32_t seed = 7u;
    Random::InitState(seed);
    const float speed = Random::Range(20.0f, 150.0f);
    // The spinner draws its speed first and its coin second, and heads turns it towards positive
    // y.
    const float sign = Random::Coin() ? 1.0f : -1.0f;

    Random::InitState(seed);
    GameObject& tile = Place(SpinnerObstacleSettings{});
    const GameObject& rotor = *ControllerOn<SpinnerObstacleController>(tile).SpinnerTrans();
    Step(30);
    // 30 steps give 30 frames of turning, so the first step after placing already counts. The
    // angle lies between 10 and 75 degrees in size.
    EXPECT_NEAR(rotor.LocalEulerAngles().y, sign * speed * 30.0f * dt, 1e-3f);
    EXPECT_EQ(rotor.LocalEulerAngles().x, 0.0f);
    EXPECT_EQ(rotor.LocalEulerAngles().z, 0.0f);
}

// The swing from a rest rotation q0 at game time T.
Quaternion Swing(const Quaternion& rest, float direction, float factor, float speed, double time) {
    Quaternion q = rest;
    // The offset goes onto the raw z component, not onto an angle, so the result must be
    // normalised to be a rotation again. Starting from the rest on every call keeps errors from
    // adding up, and the sine is taken in double so that a long game time loses no precision.
    q.z += direction * factor * static_cast<float>(std::sin(time * static_cast<double>(speed)));
    return glm::normalize(q);
}

TEST_F(ObstacleTest, SwingersWithTheSameDrawsSwingInStepByTheGameClock) {
    constexpr uint32_t seed = 2024u;
    Random::InitState(seed);
    // The swinger draws its coin before its speed, the reverse of the saw and the spinner.
    // Swapping these two lines would give other values.
    const float direction = Random::Coin() ? 1.0f : -1.0f;
    const float speed = Random::Range(1.0f, 3.0f);

    const SwingerObstacleSettings settings{1.0f, 3.0f, 0.5f};
    Engine::Template& tileTemplate = MakeTemplate(settings);
    const Quaternion rest = Engine::EulerDegrees({0.0f, 30.0f, 0.0f});
    // Set on the template before either copy is placed, so both copies take this turned pose as
    // their rest.
    ControllerOn<SwingerObstacleController>(tileTemplate.Root()).SwingerTrans()->SetLocalRotation(rest);

    Random::InitState(seed);
    GameObject& early = Place(tileTemplate);
    // The copies start 37 frames apart. They can only agree if the swing follows the game clock
    // and not the time since each was enabled.
    Step(37);
    Random::InitState(seed);
    GameObject& late = Place(tileTemplate);
    const SwingerObstacleController& lateSwinger = ControllerOn<SwingerObstacleController>(late);
    EXPECT_EQ(lateSwinger.Direction(), direction);
    EXPECT_EQ(lateSwinger.SwingingSpeed(), speed);
    ExpectNear(lateSwinger.StartQuaternion(), rest);

    const GameObject& earlyPivot = *ControllerOn<SwingerObstacleController>(early).SwingerTrans();
    const GameObject& latePivot = *lateSwinger.SwingerTrans();
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        // The clock is read after the step, so it gives the time of the frame that has just been
        // applied.
        const Quaternion expected = Swing(rest, direction, 0.5f, speed, runtime.GetClock().Time());
        ExpectNear(earlyPivot.LocalRotation(), expected);
        ExpectNear(latePivot.LocalRotation(), expected);
    }
}

TEST_F(ObstacleTest, SwingerFromRestSwingsAboutZWithinTwiceTheArctangentOfItsFactor) {
    // The swinger's coin is its first draw, hence no draws before it.
    Random::InitState(SeedWithCoin(true, 0));
    GameObject& tile = Place(SwingerObstacleSettings{2.0f, 2.0f, 0.5f});
    const GameObject& pivot = *ControllerOn<SwingerObstacleController>(tile).SwingerTrans();
    float widest = 0.0f;
    // One period is pi seconds at 2 radians per second.
    for (int frame = 0; frame < 200; ++frame) {
        Step();
        const Quaternion rotation = pivot.LocalRotation();
        EXPECT_NEAR(rotation.x, 0.0f, tolerance);
        EXPECT_NEAR(rotation.y, 0.0f, tolerance);
        // For a turn about z, z and w are the sine and cosine of half the angle, so the arctangent
        // is doubled.
        widest = std::max(widest, std::abs(2.0f * std::atan2(rotation.z, rotation.w)));
    }
    // From an unturned rest z / w is factor * sine, which peaks at 0.5, giving 2 * atan(0.5) =
    // 0.927 radians or about 53 degrees. The 200 frames cover 3.33 s, more than one period, and
    // some frame comes close enough to the peak for the tolerance.
    EXPECT_NEAR(widest, 2.0f * std::atan(0.5f), 1e-3f);
}

// A pooled tile comes back with its hammer wherever the last swing left it; the swing goes on
// about the rest the swinger was made with, in step with a fresh copy of the same draws.
TEST_F(ObstacleTest, SwingerRedrawsOnEveryEnablingAndKeepsTheRestItWasMadeWith) {
    Engine::Template& tileTemplate = MakeTemplate(SwingerObstacleSettings{});
    const Quaternion rest = Engine::EulerDegrees({0.0f, 30.0f, 0.0f});
    ControllerOn<SwingerObstacleController>(tileTemplate.Root()).SwingerTrans()->SetLocalRotation(rest);
    Random::InitState(5u);
    GameObject& tile = Place(tileTemplate);
    const SwingerObstacleController& swinger = ControllerOn<SwingerObstacleController>(tile);
    Step(20);
    tile.SetActive(false);
    // The dot product is the cosine of half the angle between the two rotations, so 0.999 asks for
    // at least about 5 degrees. The absolute value is needed because q and -q are the same
    // rotation.
    ASSERT_LT(std::abs(glm::dot(swinger.SwingerTrans()->LocalRotation(), rest)), 0.999f)
        << "the hammer was left mid-swing";

    constexpr uint32_t seed = 6u;
    Random::InitState(seed);
    const float direction = Random::Coin() ? 1.0f : -1.0f;
    const float speed = Random::Range(1.0f, 3.0f);
    Random::InitState(seed);
    tile.SetActive(true);
    // Seeded once more because enabling the old tile has used up the draws that the fresh copy
    // must repeat.
    Random::InitState(seed);
    const SwingerObstacleController& fresh = ControllerOn<SwingerObstacleController>(Place(tileTemplate));
    EXPECT_EQ(swinger.Direction(), direction);
    EXPECT_EQ(swinger.SwingingSpeed(), speed);
    // Had the rest been taken again on enabling, it would now be the mid-swing pose checked above.
    ExpectNear(swinger.StartQuaternion(), rest);
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        // The factor 0.5 and the speed range 1 to 3 must match the defaults of
        // SwingerObstacleSettings, which this tile was built with.
        const Quaternion expected = Swing(rest, direction, 0.5f, speed, runtime.GetClock().Time());
        ExpectNear(swinger.SwingerTrans()->LocalRotation(), expected);
        ExpectNear(fresh.SwingerTrans()->LocalRotation(), expected);
    }
}

struct StopCase {
    const char* name;
    ObstacleSettings settings;
};
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class SwitchedOffObstacle : public ObstacleTest, public ::testing::WithParamInterface<StopCase> {};

// The moving part of whichever obstacle the tile carries.
const GameObject& MovingPart(const GameObject& tile) {
    // A tile carries one obstacle, so the order of these checks does not matter. A tile with
    // neither saw nor spinner must have a swinger.
    if (const auto* saw = tile.GetComponentInChildren<SawObstacleController>(true)) {
        return *saw->SawObjectTrans();
    }
    if (const auto* spinner = tile.GetComponentInChildren<SpinnerObstacleController>(true)) {
        return *spinner->SpinnerTrans();
    }
    return *tile.GetComponentInChildren<SwingerObstacleController>(true)->SwingerTrans();
}

TEST_P(SwitchedOffObstacle, StopsMovingAndEndsItsTasksWithItsTile) {
    Random::InitState(11u);
    GameObject& tile = Place(GetParam().settings);
    const GameObject& part = MovingPart(tile);
    Step(5);
    const Engine::Matrix4 earlier = part.LocalMatrix();
    Step(5);
    const Engine::Matrix4 movedTo = part.LocalMatrix();
    // Shows that the part was moving, without which the check for standing still would prove
    // nothing.
    EXPECT_NE(movedTo, earlier);

    tile.SetActive(false);
    // Checked before another step, so switching the tile off must end its tasks at once and not on
    // the next frame.
    EXPECT_EQ(runtime.Tasks().RunningTaskCount(), 0u);
    Step(30);
    // Compared exactly, as a part that nothing moves keeps the very same matrix over the 30
    // frames.
    EXPECT_EQ(part.LocalMatrix(), movedTo);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, SwitchedOffObstacle,
                         ::testing::Values(StopCase{"Saw", SawObstacleSettings{}},
                                           StopCase{"Spinner", SpinnerObstacleSettings{}},
                                           StopCase{"Swinger", SwingerObstacleSettings{}}),
                         Engine::Testing::CaseName());

} // namespace
} // namespace Velmora
