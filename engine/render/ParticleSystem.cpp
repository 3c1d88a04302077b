#include "engine/render/ParticleSystem.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Engine {
namespace {

constexpr float shortestLifetime = 1e-4f; // a burst's particles always live to be seen once
constexpr float fadeShare = 0.3f;         // the last part of a life over which the alpha fades out

// Spawning draws from a generator of its own, seeded by the play number, so that a burst
// never disturbs the global generator the level building draws from and the same plays
// throw the same particles.
class BurstRandom {
public:
    explicit BurstRandom(int playNumber) : generator(seed + playNumber) {}

    // Uniform in [0, 1], both ends included.
    float Value() { return static_cast<float>(static_cast<double>(generator.Next()) / largestNext); }
    float Range(float low, float high) { return low + (high - low) * Value(); }
    size_t Index(size_t count) { return static_cast<size_t>(generator.Next()) % count; }

private:
    static constexpr int64_t seed = 0x5EEDB0A5;
    static constexpr double largestNext = 2147483647.0;
    SeededRandom generator;
};

// The directions a burst throws into: within acos(lowestCos) of the axis.
struct Cone {
    Vector3 axis;
    float lowestCos;
};

Cone ConeOf(const ParticleSettings& settings) {
    const float length = glm::length(settings.direction);
    const Vector3 axis = length > 0.0f ? settings.direction / length : Vec3::Up;
    return {axis, std::cos(Clamp01(settings.spread) * glm::pi<float>())};
}

// Uniform over the cone's cap of the unit sphere: the cosine from the axis is uniform.
Vector3 DirectionIn(const Cone& cone, BurstRandom& random) {
    const float cosFromAxis = random.Range(cone.lowestCos, 1.0f);
    const float sinFromAxis = std::sqrt(std::max(0.0f, 1.0f - cosFromAxis * cosFromAxis));
    const float around = random.Range(0.0f, glm::two_pi<float>());
    const Vector3 helper = std::abs(cone.axis.y) < 0.9f ? Vec3::Up : Vec3::Right;
    const Vector3 side = glm::normalize(glm::cross(cone.axis, helper));
    const Vector3 across = glm::cross(cone.axis, side);
    return cone.axis * cosFromAxis + (side * std::cos(around) + across * std::sin(around)) * sinFromAxis;
}

// Uniform over all rotations (Shoemake's method).
Quaternion AnyRotation(BurstRandom& random) {
    const float u = random.Value();
    const float a = random.Range(0.0f, glm::two_pi<float>());
    const float b = random.Range(0.0f, glm::two_pi<float>());
    const float s = std::sqrt(1.0f - u);
    const float t = std::sqrt(u);
    return glm::normalize(Quaternion(s * std::sin(a), s * std::cos(a), t * std::sin(b), t * std::cos(b)));
}

Particle Spawn(const ParticleSettings& settings, const Cone& cone, const Vector3& origin,
               const Color& startColor, BurstRandom& random) {
    Particle particle;
    particle.position = origin;
    particle.velocity = DirectionIn(cone, random) * random.Range(settings.speed.x, settings.speed.y);
    const float variation = settings.lifetimeVariation;
    particle.lifetime =
        std::max(shortestLifetime, settings.lifetime * (1.0f + random.Range(-variation, variation)));
    particle.lifeRate = 1.0f / particle.lifetime;
    particle.rotation = AnyRotation(random);
    particle.spinAxis = DirectionIn({Vec3::Up, -1.0f}, random);
    particle.spinRate = random.Range(-settings.spin, settings.spin);
    particle.size = settings.size.x;
    particle.color =
        settings.palette.empty() ? startColor : settings.palette[random.Index(settings.palette.size())];
    particle.birthAlpha = particle.color.a;
    return particle;
}

// What a frame of dt does to every particle alike, worked out once for the frame.
struct FrameStep {
    float dt;
    float fall;        // the speed gravity takes off in the frame
    float kept;        // the share of its speed a particle keeps against drag
    float halfRadians; // half the frame's turn, in radians, per degree a second of spin
};

FrameStep StepOf(const ParticleSettings& settings, float dt) {
    return {dt, settings.gravity * dt, std::max(0.0f, 1.0f - settings.drag * dt), glm::radians(0.5f * dt)};
}

void Fly(Particle& particle, const ParticleSettings& settings, const FrameStep& step) {
    particle.velocity.y -= step.fall;
    particle.velocity *= step.kept;
    particle.position += particle.velocity * step.dt;
    // A frame's turn is a few degrees: its quaternion's first-order form turns within a
    // thousandth of the angle, without a sine and a cosine a particle. The product, a hair
    // longer than a unit, is brought back to one by a Newton step (no square root): the
    // error left is the square of a hair's, and the next frame's step takes it off again.
    const Vector3 halfTurn = particle.spinAxis * (particle.spinRate * step.halfRadians);
    const Quaternion turned = Quaternion(1.0f, halfTurn.x, halfTurn.y, halfTurn.z) * particle.rotation;
    particle.rotation = turned * (0.5f * (3.0f - glm::dot(turned, turned)));
    const float lived = particle.age * particle.lifeRate;
    particle.size = Lerp(settings.size.x, settings.size.y, lived);
    particle.color.a = particle.birthAlpha * Clamp01((1.0f - lived) / fadeShare);
}

} // namespace

ParticleSystem::ParticleSystem(ParticleSettings value) : settings(std::move(value)) {
    MakeRoom();
}

void ParticleSystem::SetSettings(ParticleSettings value) {
    settings = std::move(value);
    particleMesh = MeshIdOf(settings.mesh);
    MakeRoom();
}

void ParticleSystem::MakeRoom() {
    const auto room = static_cast<size_t>(std::max(settings.count, 0));
    particles.resize(room);
    alive = std::min(alive, room); // those already thrown fly on, as many as fit
}

void ParticleSystem::Play() {
    // Shared scratch, so that playing allocates nothing once the largest effect has played.
    // PlaySelf never plays another system, so it is not refilled while in use.
    static std::vector<ParticleSystem*> parts;
    Object().GetComponentsInChildren(parts, true);
    for (ParticleSystem* part : parts) {
        part->PlaySelf();
    }
}

void ParticleSystem::PlaySelf() {
    playing = true;
    ++playCount;
    BurstRandom random(playCount);
    const Cone cone = ConeOf(settings);
    const Vector3 origin = Object().Position();
    alive = particles.size();
    for (size_t i = 0; i < alive; ++i) {
        particles[i] = Spawn(settings, cone, origin, startColor, random);
    }
}

void ParticleSystem::Stop() {
    playing = false;
    alive = 0;
}

void ParticleSystem::Update() {
    const float dt = Time().DeltaTime();
    const FrameStep step = StepOf(settings, dt);
    size_t i = 0;
    while (i < alive) {
        Particle& particle = particles[i];
        particle.age += dt;
        if (particle.age >= particle.lifetime) {
            --alive;
            particle = particles[alive];
            continue;
        }
        Fly(particle, settings, step);
        ++i;
    }
    if (alive == 0) {
        playing = false;
    }
}

} // namespace Engine
