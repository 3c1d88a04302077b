/*
 * Tests the bursts a particle effect throws, from the state at birth through flight, tumbling,
 * fading and death to replaying, copying and switching off. The usual path is to fill in
 * ParticleSettings, have Effect put a component on a new object, call Play, which creates the
 * whole burst at once, and let Step run frames before the particle list is read. Particles move
 * only in Step, so what is read straight after Play is their state at birth. That list changes
 * with each Play and Step, so tests that compare moments copy it first.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Random.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ExpectNear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::ExpectNear;

class ParticleSystemTest : public Testing::EngineTest {
protected:
    // Takes the settings by value, so a test can go on changing its own and build further effects
    // from them. The object is placed before the component is added, and each call creates a new
    // object.
    ParticleSystem& Effect(ParticleSettings settings, const Vector3& position = Vec3::Zero,
                           std::string name = "Effect") {
        GameObject& object = runtime.CreateObject(std::move(name));
        object.SetPosition(position);
        return object.AddComponent<ParticleSystem>(std::move(settings));
    }
};

float DegreesBetween(const Vector3& a, const Vector3& b) {
    // Rounding can push the dot product of two parallel unit vectors just past 1, where acos would
    // give NaN, hence the clamp. Neither vector may be zero.
    return glm::degrees(std::acos(Clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

// Compares exactly and in order. The same draws and the same steps must give the same bits, so no
// tolerance is needed. Bursts of different length are unequal, because std::equal is given both
// ends.
bool SameBurst(std::span<const Particle> a, std::span<const Particle> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Particle& p, const Particle& q) {
        return p.position == q.position && p.velocity == q.velocity && p.rotation == q.rotation &&
               p.spinAxis == q.spinAxis && p.spinRate == q.spinRate && p.age == q.age &&
               p.lifetime == q.lifetime && p.size == q.size && p.color == q.color;
    });
}

TEST_F(ParticleSystemTest, ABurstLeavesTheObjectWithinTheConeAtSpeedsInRange) {
    const Vector3 origin{3.0f, -2.0f, 5.0f};
    const Vector3 direction{1.0f, 1.0f, 0.0f}; // not unit length: only its direction counts
    constexpr int32_t count = 400;
    // Runs from a single direction over a half sphere at 0.5 to the full sphere at 1. The earlier
    // effects stay in the runtime while the next is tested.
    for (const float spread : {0.0f, 0.1f, 0.5f, 0.75f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "spread " << spread);
        ParticleSettings settings;
        settings.count = count;
        settings.speed = {2.0f, 5.0f};
        settings.direction = direction;
        settings.spread = spread;
        ParticleSystem& effect = Effect(settings, origin);
        effect.Play();
        ASSERT_EQ(effect.Particles().size(), static_cast<size_t>(count));

        // Starting values beyond the range of speeds, so that the first particle replaces them.
        float slowest = 1e9f;
        float fastest = 0.0f;
        float widest = 0.0f;
        float cosineSum = 0.0f;
        for (const Particle& particle : effect.Particles()) {
            ExpectNear(particle.position, origin);
            const float speed = glm::length(particle.velocity);
            slowest = std::min(slowest, speed);
            fastest = std::max(fastest, speed);
            widest = std::max(widest, DegreesBetween(particle.velocity, direction));
            cosineSum += glm::dot(particle.velocity / speed, glm::normalize(direction));
        }
        EXPECT_GE(slowest, 2.0f - 1e-4f);
        EXPECT_LE(fastest, 5.0f + 1e-4f);
        // The speeds span 2 to 5, and 400 particles should leave neither the lowest nor the
        // highest 0.2 of that empty.
        EXPECT_LT(slowest, 2.2f) << "the whole range of speeds is used";
        EXPECT_GT(fastest, 4.8f);

        // The spread is a share of 180 degrees measured from the axis, so 0.5 opens to 90 degrees
        // either side.
        const float halfAngle = spread * 180.0f;
        EXPECT_LE(widest, halfAngle + 0.1f);
        EXPECT_GE(widest, halfAngle * 0.9f) << "the cone is filled out to its edge";
        // Even over the cone's cap of the sphere, not bunched about the axis: the cosine from
        // the axis is then uniform, its mean halfway between 1 and that of the half-angle.
        const float edgeCosine = std::cos(glm::radians(halfAngle));
        // For a spread of 0.5 the edge's cosine is 0, the mean 0.5 and the allowance 0.06, about
        // four standard errors of a uniform draw of 400. For a spread of 0 the allowance shrinks
        // to the rounding term, as all directions are then the same.
        EXPECT_NEAR(cosineSum / static_cast<float>(count), (1.0f + edgeCosine) / 2.0f,
                    0.06f * (1.0f - edgeCosine) + 1e-4f);
    }
}

TEST_F(ParticleSystemTest, EachParticleIsBornWithItsOwnLifetimeTumbleAndTheStartLook) {
    ParticleSettings settings;
    settings.count = 200;
    settings.lifetime = 2.0f;
    // A share of the lifetime, to either side: 2 s times 0.75 to 1.25 gives 1.5 to 2.5 s.
    settings.lifetimeVariation = 0.25f;
    settings.spin = 90.0f;
    settings.size = {0.3f, 0.1f};
    ParticleSystem& effect = Effect(settings);
    const Color start{0.2f, 0.4f, 0.6f, 0.8f};
    // With no palette in the settings the particles take this colour.
    effect.SetStartColor(start);
    effect.Play();

    float shortest = 1e9f;
    float longest = 0.0f;
    float slowestSpin = 0.0f;
    float fastestSpin = 0.0f;
    float leastTurned = 1.0f; // |w| of the rotation, 1 for none
    Vector3 axisSum = Vec3::Zero;
    for (const Particle& particle : effect.Particles()) {
        EXPECT_EQ(particle.age, 0.0f);
        // The first of the two sizes is the one at birth.
        EXPECT_EQ(particle.size, 0.3f);
        ExpectNear(particle.color, start);
        EXPECT_NEAR(glm::length(particle.spinAxis), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::length(particle.rotation), 1.0f, 1e-5f);
        shortest = std::min(shortest, particle.lifetime);
        longest = std::max(longest, particle.lifetime);
        slowestSpin = std::min(slowestSpin, particle.spinRate);
        fastestSpin = std::max(fastestSpin, particle.spinRate);
        // q and -q are the same rotation, so the sign of w is dropped. A |w| under 0.2 means a
        // turn of more than 156 degrees.
        leastTurned = std::min(leastTurned, std::abs(particle.rotation.w));
        axisSum += particle.spinAxis;
    }
    EXPECT_GE(shortest, 1.5f - 1e-5f);
    EXPECT_LE(longest, 2.5f + 1e-5f);
    EXPECT_LT(shortest, 1.6f) << "lifetimes vary over the whole range";
    EXPECT_GT(longest, 2.4f);
    EXPECT_GE(slowestSpin, -90.0f);
    EXPECT_LE(fastestSpin, 90.0f);
    // The spin setting is the limit in both directions: rates run from -90 to 90 degrees a second.
    EXPECT_LT(slowestSpin, -80.0f) << "both ways round";
    EXPECT_GT(fastestSpin, 80.0f);
    EXPECT_LT(leastTurned, 0.2f) << "rotations are random, not the identity";
    // The mean of 200 random unit vectors has a length of about 1/√200 = 0.07, while a shared axis
    // would give 1.
    EXPECT_LT(glm::length(axisSum) / 200.0f, 0.2f) << "spin axes point every way";

    // Taken literally the shortest lifetime would be 2 × (1 - 2) = -2 s. Lifetimes must stay above
    // zero even so.
    settings.lifetimeVariation = 2.0f; // more than the lifetime itself
    ParticleSystem& wild = Effect(settings);
    wild.Play();
    for (const Particle& particle : wild.Particles()) {
        EXPECT_GT(particle.lifetime, 0.0f);
    }
}

TEST_F(ParticleSystemTest, PaletteColoursComeOnlyFromThePalette) {
    const std::vector<Color> palette{Colors::Red, Colors::Green, {0.1f, 0.2f, 0.9f, 0.5f}};
    ParticleSettings settings;
    settings.count = 90;
    settings.palette = palette;
    ParticleSystem& effect = Effect(settings);
    // White is not in the palette, so a particle that took the start colour instead would be
    // caught below.
    effect.SetStartColor(Colors::White);
    effect.Play();

    std::vector<int> uses(palette.size(), 0);
    for (const Particle& particle : effect.Particles()) {
        // Exact comparison, alpha included: a palette colour is taken as it is and not mixed or
        // tinted.
        const auto found = std::find(palette.begin(), palette.end(), particle.color);
        // Fatal, because the index on the next line would lie outside uses if nothing was found.
        ASSERT_NE(found, palette.end()) << "a colour from outside the palette";
        ++uses[static_cast<size_t>(found - palette.begin())];
    }
    for (const int used : uses) {
        // Ninety particles over three colours come to about 30 each, so 10 leaves ample room for
        // chance.
        EXPECT_GT(used, 10) << "every palette colour is drawn";
    }
}

// Where a particle thrown at v0 is after t seconds of pull and drag, in the limit of small
// frames: dv/dt = (0, -gravity, 0) - drag * v.
struct Flight {
    Vector3 offset;
    Vector3 velocity;
};

// The exact solution of that equation. At t = 0 the decay is 1, which leaves no offset and the
// velocity v0; as t grows the velocity approaches the terminal one.
Flight ExpectedFlight(const Vector3& v0, float gravity, float drag, float t) {
    const Vector3 pull{0.0f, -gravity, 0.0f};
    // Without drag there is no terminal velocity, and the formula below would divide by zero.
    if (drag == 0.0f) {
        return {v0 * t + pull * (0.5f * t * t), v0 + pull * t};
    }
    // The speed at which drag balances gravity: with 9.8 and 1.5 it is 6.53 downwards.
    const Vector3 terminal = pull / drag;
    const float decay = std::exp(-drag * t);
    return {terminal * t + (v0 - terminal) * ((1.0f - decay) / drag), terminal + (v0 - terminal) * decay};
}

struct FlightCase {
    const char* name;
    float gravity;
    float drag;
};

TEST_F(ParticleSystemTest, GravityAndDragShapeTheFlight) {
    const Vector3 origin{0.0f, 1.0f, -3.0f};
    // A speed of 6 at 45 degrees upwards. The settings below narrow speed and spread to exactly
    // this throw, so the one particle can be compared with the formula.
    const Vector3 v0 = glm::normalize(Vector3(0.0f, 1.0f, 1.0f)) * 6.0f;
    const FlightCase cases[] = {
        {"coasting", 0.0f, 0.0f},
        {"falling", 9.8f, 0.0f},
        {"braking", 0.0f, 1.5f},
        {"falling through air", 9.8f, 1.5f},
    };
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSettings settings;
        settings.count = 1;
        // Longer than the second flown, so the particle is still there to be measured.
        settings.lifetime = 3.0f;
        settings.speed = {6.0f, 6.0f};
        settings.direction = v0;
        settings.spread = 0.0f;
        settings.gravity = c.gravity;
        settings.drag = c.drag;
        ParticleSystem& effect = Effect(settings, origin);
        effect.Play();
        // Sixty frames make the one second passed to ExpectedFlight. Stepping in frames strays by
        // about 9.8 × 1 / 120 = 0.08 under gravity, within the 0.15 allowed.
        Step(60);
        ASSERT_EQ(effect.Particles().size(), 1u);
        const Particle& particle = effect.Particles()[0];
        const Flight expected = ExpectedFlight(v0, c.gravity, c.drag, 1.0f);
        // Frame steps of 1/60 s stay within a few hundredths of the smooth flight.
        ExpectNear(particle.position - origin, expected.offset, 0.15f);
        ExpectNear(particle.velocity, expected.velocity, 0.15f);
    }
}

TEST_F(ParticleSystemTest, DragOfMoreThanTheWholeSpeedInAFrameStopsParticlesDead) {
    ParticleSettings settings;
    settings.count = 5;
    settings.speed = {3.0f, 4.0f};
    // One frame takes away 100 / 60 = 1.67 times the speed. Unless the factor is held at zero, the
    // velocity would become -0.67 of itself and the particles would fly backwards.
    settings.drag = 100.0f; // would reverse them at 60 frames per second
    ParticleSystem& effect = Effect(settings, {2.0f, 0.0f, 0.0f});
    effect.Play();
    Step(10);
    for (const Particle& particle : effect.Particles()) {
        // They have not moved at all, so drag acts before the first move: otherwise a speed of at
        // least 3 would have carried them 0.05 away in that frame.
        ExpectNear(particle.position, {2.0f, 0.0f, 0.0f});
        ExpectNear(particle.velocity, Vec3::Zero);
    }
}

TEST_F(ParticleSystemTest, ParticlesTumbleAboutTheirSpinAxisAtTheirRate) {
    ParticleSettings settings;
    settings.count = 20;
    settings.lifetime = 2.0f;
    // At most 150 degrees in the second stepped, so the turn stays under 180 and can be read back
    // without doubt.
    settings.spin = 150.0f;
    ParticleSystem& effect = Effect(settings);
    effect.Play();
    // A copy, as Step changes the particles in place.
    const std::vector<Particle> born(effect.Particles().begin(), effect.Particles().end());
    Step(60); // none dies, so none is moved to another place in the list
    ASSERT_EQ(effect.Particles().size(), born.size());
    for (size_t i = 0; i < born.size(); ++i) {
        SCOPED_TRACE("particle " + std::to_string(i));
        const Particle& particle = effect.Particles()[i];
        // The turn from the birth rotation, as an angle about an axis.
        Quaternion turn = particle.rotation * glm::conjugate(born[i].rotation);
        // Of the two quaternions for one rotation this picks the one with the angle up to 180
        // degrees.
        if (turn.w < 0.0f) {
            turn = -turn;
        }
        const float degrees = glm::degrees(2.0f * std::acos(Clamp(turn.w, -1.0f, 1.0f)));
        // The angle comes out positive whichever way the particle spins, so it is compared with
        // the size of the rate.
        EXPECT_NEAR(degrees, std::abs(born[i].spinRate), 0.05f);
        // For a very small turn the vector part is close to zero, and its direction would be
        // mostly rounding noise.
        if (std::abs(born[i].spinRate) > 5.0f) {
            const Vector3 axis = glm::normalize(Vector3(turn.x, turn.y, turn.z));
            // A negative rate turns up as a positive angle about the opposite axis, so either sign
            // of the dot product is right.
            EXPECT_NEAR(std::abs(glm::dot(axis, born[i].spinAxis)), 1.0f, 1e-3f);
        }
    }
}

TEST_F(ParticleSystemTest, ParticlesGrowAcrossTheirLifeAndFadeOutOverItsLastPart) {
    ParticleSettings settings;
    settings.count = 1;
    settings.lifetime = 1.0f;
    settings.size = {0.2f, 1.0f};
    settings.palette = {{0.1f, 0.2f, 0.3f, 0.8f}};
    ParticleSystem& effect = Effect(settings);
    effect.Play();

    struct Moment {
        int frame;
        float size;
        float alpha;
    };
    // The size grows evenly: 0.2 + 0.8 × 0.5 = 0.6 at frame 30. The alpha holds until 70% of the
    // life and then falls evenly to zero: at frame 51 the age is 0.85, so 0.15 / 0.3 = half of 0.8
    // is left, and at frame 57 it is 0.05 / 0.3 = a sixth.
    const Moment moments[] = {
        {30, 0.6f, 0.8f},        // half way
        {41, 0.7467f, 0.8f},     // still whole just before the last 30%
        {51, 0.88f, 0.4f},       // half way through the fade
        {57, 0.96f, 0.8f / 6.0f} // a twentieth of its life left
    };
    int frame = 0;
    for (const Moment& moment : moments) {
        SCOPED_TRACE(testing::Message() << "frame " << moment.frame);
        // The frames in the table count from the start of the burst, so only the difference is
        // stepped.
        Step(moment.frame - frame);
        frame = moment.frame;
        ASSERT_EQ(effect.Particles().size(), 1u);
        const Particle& particle = effect.Particles()[0];
        EXPECT_NEAR(particle.size, moment.size, 1e-3f);
        EXPECT_NEAR(particle.color.a, moment.alpha, 1e-3f);
        // Just the alpha fades; red, green and blue stay as they were born.
        ExpectNear(Vector3(particle.color), {0.1f, 0.2f, 0.3f}, 1e-6f);
    }
}

TEST_F(ParticleSystemTest, EachDiesAtItsLifetimeAndPlayingEndsWithTheLast) {
    ParticleSettings settings;
    settings.count = 60;
    settings.lifetime = 1.0f;
    settings.lifetimeVariation = 0.5f;
    settings.speed = {1.0f, 2.0f};
    ParticleSystem& effect = Effect(settings);
    effect.Play();
    // Noted at birth, since dead particles leave the list and take their lifetimes with them.
    std::vector<float> lifetimes;
    for (const Particle& particle : effect.Particles()) {
        lifetimes.push_back(particle.lifetime);
    }
    const float longest = *std::max_element(lifetimes.begin(), lifetimes.end());

    // Ages add up frame by frame, so a lifetime right at a frame's end may go either way.
    const auto livingAfter = [&](float seconds) {
        return static_cast<size_t>(
            std::count_if(lifetimes.begin(), lifetimes.end(), [&](float t) { return t > seconds; }));
    };
    constexpr float rounding = 1e-4f;
    int frames = 0;
    // The longest possible life is 1.5 s, or 90 frames. The limit keeps an effect that does not
    // end from hanging the test.
    while (effect.IsPlaying() && frames < 200) {
        Step();
        ++frames;
        const float elapsed = static_cast<float>(frames) * FrameSeconds;
        SCOPED_TRACE(testing::Message() << "at " << elapsed << " s");
        // Together the two bounds fix the number alive in each frame, except for particles whose
        // lifetime falls within rounding of that very moment.
        ASSERT_GE(effect.Particles().size(), livingAfter(elapsed + rounding));
        ASSERT_LE(effect.Particles().size(), livingAfter(elapsed - rounding));
    }
    EXPECT_TRUE(effect.Particles().empty());
    const float playedFor = static_cast<float>(frames) * FrameSeconds;
    EXPECT_GE(playedFor, longest - rounding);
    EXPECT_LT(playedFor, longest + FrameSeconds + rounding) << "it stops in the frame the last dies";
    // Shows that the burst did hold a particle well beyond the mean lifetime of 1 s, so the last
    // death is not the average one.
    EXPECT_GT(longest, 1.4f);
    EXPECT_EQ(effect.PlayCount(), 1);
}

TEST_F(ParticleSystemTest, AnEmptyEffectPlaysForAFrameAndStopClearsAtOnce) {
    // Default settings throw no particles, yet playing still counts and lasts until the next
    // update notices that nothing is left.
    ParticleSystem& empty = Effect({});
    empty.Play();
    EXPECT_TRUE(empty.IsPlaying());
    EXPECT_EQ(empty.PlayCount(), 1);
    EXPECT_TRUE(empty.Particles().empty());
    Step();
    EXPECT_FALSE(empty.IsPlaying());

    ParticleSettings settings;
    settings.count = 8;
    settings.lifetime = 5.0f;
    ParticleSystem& stopped = Effect(settings);
    stopped.Play();
    Step();
    stopped.Stop();
    EXPECT_FALSE(stopped.IsPlaying());
    EXPECT_TRUE(stopped.Particles().empty());
    // A frame after Stop must neither bring the burst back nor change the play count.
    Step();
    EXPECT_FALSE(stopped.IsPlaying());
    EXPECT_EQ(stopped.PlayCount(), 1);
}

TEST_F(ParticleSystemTest, ParticlesFlyOnInTheWorldWhateverTheirObjectDoes) {
    ParticleSettings settings;
    settings.count = 50;
    settings.lifetime = 5.0f;
    settings.speed = {1.0f, 3.0f};
    settings.drag = 0.5f; // without gravity, so that none comes back to where it started
    settings.spin = 120.0f;
    const Vector3 origin{1.0f, 2.0f, 3.0f};
    // Two effects with equal settings throw equal first bursts, so the one left in place shows
    // what the moved one should do.
    ParticleSystem& still = Effect(settings, origin, "Still");
    ParticleSystem& moved = Effect(settings, origin, "Moved");
    still.Play();
    moved.Play();
    // The object moves only after a frame of flight, so the burst is already under way when its
    // transform changes.
    Step();
    GameObject& object = moved.Object();
    object.SetPosition({10.0f, 0.0f, -4.0f});
    object.SetLocalEulerAngles({0.0f, 90.0f, 30.0f});
    object.SetLocalScale({3.0f, 3.0f, 3.0f});
    Step(30);

    // Exact equality: position, rotation and scale of the object must not enter into the flight at
    // all after birth.
    EXPECT_TRUE(SameBurst(moved.Particles(), still.Particles()));
    ASSERT_FALSE(still.Particles().empty());
    for (const Particle& particle : still.Particles()) {
        // Even the slowest, at speed 1 with a drag of 0.5, covers about 0.45 in the 31 frames.
        EXPECT_GT(glm::length(particle.position - origin), 0.3f) << "they do move";
    }
}

TEST_F(ParticleSystemTest, TheSamePlaysThrowTheSameParticlesAndLeaveTheGlobalGeneratorAlone) {
    ParticleSettings settings;
    settings.count = 30;
    settings.speed = {1.0f, 4.0f};
    settings.lifetimeVariation = 0.5f;
    settings.spin = 90.0f;
    settings.palette = {Colors::Red, Colors::Green, Colors::Black};
    ParticleSystem& first = Effect(settings, Vec3::One, "First");
    ParticleSystem& second = Effect(settings, Vec3::One, "Second");

    // Finds out what the global generator gives next for this seed. It is then seeded again, so a
    // single draw made by the plays below would shift the value read after them.
    Random::InitState(1234);
    const float nextGlobalDraw = Random::Value();
    Random::InitState(1234);
    first.Play();
    // Copied out, because the next Play overwrites the list.
    const std::vector<Particle> firstBurst(first.Particles().begin(), first.Particles().end());
    first.Play();
    second.Play();
    second.Play();
    EXPECT_EQ(Random::Value(), nextGlobalDraw) << "playing drew from the global generator";

    // Both effects have played twice, so their second bursts are compared: the sequence depends on
    // how often an effect has played and not on which object it is.
    EXPECT_TRUE(SameBurst(first.Particles(), second.Particles()));
    EXPECT_FALSE(SameBurst(firstBurst, first.Particles())) << "each play throws a burst of its own";
}

TEST_F(ParticleSystemTest, PlayingAgainReplacesTheBurstInTheSameRoom) {
    ParticleSettings settings;
    settings.count = 40;
    settings.lifetime = 1.0f;
    settings.lifetimeVariation = 0.5f;
    settings.speed = {1.0f, 2.0f};
    ParticleSystem& effect = Effect(settings);
    effect.Play();
    // The address of the particle storage. It must be the same after playing again, which shows
    // that the room is reused and not allocated anew.
    const Particle* room = effect.Particles().data();
    // 54 frames are 0.9 s and the lifetimes run from 0.5 to 1.5 s, so the burst is caught with
    // part of it dead.
    Step(54);
    ASSERT_LT(effect.Particles().size(), 40u) << "some have died";
    ASSERT_GT(effect.Particles().size(), 0u) << "some are still alive";

    const Vector3 elsewhere{-5.0f, 1.0f, 8.0f};
    effect.Object().SetPosition(elsewhere);
    effect.Play();
    EXPECT_EQ(effect.PlayCount(), 2);
    EXPECT_TRUE(effect.IsPlaying());
    // The full count again: the survivors are replaced, not added to.
    ASSERT_EQ(effect.Particles().size(), 40u);
    EXPECT_EQ(effect.Particles().data(), room);
    for (const Particle& particle : effect.Particles()) {
        // A new burst starts from where the object is now, not from where the first one was
        // thrown.
        ExpectNear(particle.position, elsewhere);
        EXPECT_EQ(particle.age, 0.0f);
    }

    settings.count = 10;
    effect.SetSettings(settings);
    // A smaller count takes effect on the living burst at once, before the next Play.
    EXPECT_LE(effect.Particles().size(), 10u);
    effect.Play();
    EXPECT_EQ(effect.Particles().size(), 10u);
}

TEST_F(ParticleSystemTest, PlayingAnEffectPlaysItsPartsEachFromItsOwnPlace) {
    ParticleSettings settings;
    settings.count = 5;
    ParticleSystem& effect = Effect(settings, {1.0f, 2.0f, 3.0f});
    // The scale reaches down to the parts: the sparks' offset of 1 upwards becomes 2, which puts
    // them at (1, 4, 3), and the smoke's offset of 1 along x puts it at (3, 4, 3).
    effect.Object().SetLocalScale({2.0f, 2.0f, 2.0f});
    GameObject& sparksObject = effect.Object().CreateChild("Sparks");
    sparksObject.SetLocalPosition({0.0f, 1.0f, 0.0f});
    // The effect above keeps its own copy with a count of 5. The three counts differ, so a part
    // playing with another's settings would show.
    settings.count = 3;
    ParticleSystem& sparks = sparksObject.AddComponent<ParticleSystem>(settings);
    GameObject& smokeObject = sparksObject.CreateChild("Smoke");
    smokeObject.SetLocalPosition({1.0f, 0.0f, 0.0f});
    smokeObject.SetActive(false); // parts play even while switched off
    settings.count = 4;
    ParticleSystem& smoke = smokeObject.AddComponent<ParticleSystem>(settings);

    effect.Play();
    // References to the systems, which stay in place as components of their objects.
    struct Part {
        const ParticleSystem& system;
        size_t count;
        Vector3 origin;
    };
    const Part parts[] = {
        {effect, 5, {1.0f, 2.0f, 3.0f}}, {sparks, 3, {1.0f, 4.0f, 3.0f}}, {smoke, 4, {3.0f, 4.0f, 3.0f}}};
    for (const Part& part : parts) {
        SCOPED_TRACE(part.system.Object().Name());
        EXPECT_EQ(part.system.PlayCount(), 1);
        EXPECT_TRUE(part.system.IsPlaying());
        ASSERT_EQ(part.system.Particles().size(), part.count);
        for (const Particle& particle : part.system.Particles()) {
            ExpectNear(particle.position, part.origin);
        }
    }

    // Play runs down the hierarchy from wherever it starts: the sparks take the smoke below them
    // along but leave the effect above alone.
    sparks.Play();
    EXPECT_EQ(sparks.PlayCount(), 2);
    EXPECT_EQ(smoke.PlayCount(), 2);
    EXPECT_EQ(effect.PlayCount(), 1) << "a part does not play what it is part of";
}

// A way of switching an effect off and on again; the test runs the same checks for each.
struct SwitchOffCase {
    const char* name;
    std::function<void(ParticleSystem&, bool on)> set;
};

TEST_F(ParticleSystemTest, ParticlesOfAnEffectThatIsSwitchedOffWaitForItToComeBack) {
    const SwitchOffCase cases[] = {
        {"object inactive",
         [](ParticleSystem& effect, bool on) {
             effect.Object().SetActive(on);
         }},
        {"parent inactive",
         [](ParticleSystem& effect, bool on) {
             effect.Object().Parent()->SetActive(on);
         }},
        {"component disabled",
         [](ParticleSystem& effect, bool on) {
             effect.SetEnabled(on);
         }},
    };
    for (const SwitchOffCase& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSettings settings;
        settings.count = 10;
        settings.lifetime = 1.0f;
        settings.speed = {1.0f, 2.0f};
        GameObject& holder = runtime.CreateObject("Holder");
        // The effect sits on a child, so that its parent can be switched off while its own object
        // stays active.
        ParticleSystem& effect = holder.CreateChild("Effect").AddComponent<ParticleSystem>(settings);
        effect.Play();
        Step(5);
        const std::vector<Particle> before(effect.Particles().begin(), effect.Particles().end());

        c.set(effect, false);
        // Two seconds, twice the lifetime: had the particles gone on ageing, none would be left.
        Step(120);
        EXPECT_TRUE(SameBurst(effect.Particles(), before));
        // Waiting is not stopping: the effect still counts as playing while it is off.
        EXPECT_TRUE(effect.IsPlaying());

        c.set(effect, true);
        Step();
        ASSERT_EQ(effect.Particles().size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            // Just one frame is added to the age. The time spent switched off is not made up for.
            EXPECT_NEAR(effect.Particles()[i].age, before[i].age + FrameSeconds, 1e-6f);
        }
    }
}

TEST_F(ParticleSystemTest, ACopyOfAnEffectHasItsSettingsAndARoomOfItsOwn) {
    ParticleSettings settings;
    settings.count = 12;
    settings.speed = {2.0f, 3.0f};
    settings.palette = {Colors::Green};
    ParticleSystem& original = Effect(settings);
    // Set on the component after it was built and not part of its settings, so the copy has to
    // take it over separately.
    original.SetStartColor(Colors::Red);

    const Vector3 place{5.0f, 0.0f, 0.0f};
    // Copies the object with its components and puts the copy at the given place.
    GameObject& copyObject = runtime.Instantiate(original.Object(), place, IdentityRotation);
    ParticleSystem& copy = *copyObject.GetComponent<ParticleSystem>();
    ASSERT_NE(&copy, &original);
    EXPECT_EQ(copy.Settings().count, 12);
    EXPECT_EQ(copy.Settings().palette, settings.palette);
    ExpectNear(copy.StartColor(), Colors::Red);

    copy.Play();
    original.Play();
    ASSERT_EQ(copy.Particles().size(), 12u);
    // Both bursts are alive at once, so a shared storage would have one overwrite the other.
    EXPECT_NE(copy.Particles().data(), original.Particles().data());
    // One play of its own and none from the copy's.
    EXPECT_EQ(original.PlayCount(), 1) << "playing the copy left the original alone";
    for (const Particle& particle : copy.Particles()) {
        ExpectNear(particle.position, place);
        // Green from the copied palette, which goes before the red start colour.
        ExpectNear(particle.color, Colors::Green);
    }
}

} // namespace
} // namespace Engine
