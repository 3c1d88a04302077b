#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/MeshIds.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// How one particle effect looks and moves: a burst of `count` small meshes thrown out from
// the effect's position when it plays. Authored as content.
struct ParticleSettings {
    int32_t count = 0;              // particles per Play()
    float lifetime = 1.0f;          // seconds each particle lives
    float lifetimeVariation = 0.0f; // each lifetime is scaled by 1 ± this, at random
    Vector2 speed{0.0f, 0.0f};      // initial speed, at random between x and y
    Vector3 direction{0.0f, 1.0f, 0.0f};
    float spread = 1.0f;        // 0 throws along `direction`, 1 in any direction
    float gravity = 0.0f;       // downward pull, units per second squared
    float drag = 0.0f;          // share of its speed a particle loses per second
    Vector2 size{0.2f, 0.2f};   // size at birth (x) and at death (y), blended over life
    float spin = 0.0f;          // top tumbling rate, degrees per second
    std::string mesh = "Cube";  // what each particle is drawn as
    float trailTime = 0.0f;     // seconds of travel a particle's trail shows; 0 for none
    std::vector<Color> palette; // when not empty, each particle takes one of these colours
};

// One live particle, in world space. Over its life its size blends from the settings'
// size.x to size.y, and over the last 30% of it its colour's alpha fades from what it was
// born with to 0.
struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    Quaternion rotation = IdentityRotation;
    Vector3 spinAxis{0.0f, 1.0f, 0.0f};
    float spinRate = 0.0f; // degrees per second
    float age = 0.0f;
    float lifetime = 1.0f;
    float lifeRate = 1.0f; // 1 / lifetime: the share of its life a second takes
    float size = 0.0f;
    Color color{1.0f};
    float birthAlpha = 1.0f; // the alpha it was born with, which the fade starts from
};

// A particle effect in the render model. Play() starts it from the beginning, together
// with the particle systems below it (an effect's parts play with it): each throws its burst
// from where its object is at that moment, and the particles then move in the world on their
// own, whatever the object does. They move in Update, so only while the object is active.
// A system keeps room for one burst; playing again replaces the particles still alive.
class ParticleSystem : public Behaviour<ParticleSystem, Drawable<ParticleSystem>> {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings settings);

    void Play();
    // Stops it and clears its particles.
    void Stop();
    // From Play() until its last particle dies or Stop().
    bool IsPlaying() const { return playing; }
    // How often Play() was called, for effects and tests that count bursts.
    int PlayCount() const { return playCount; }

    const ParticleSettings& Settings() const { return settings; }
    void SetSettings(ParticleSettings value);
    // The id of the settings' mesh, looked up when the settings are set.
    MeshId ParticleMesh() const { return particleMesh; }

    // The particles alive now.
    std::span<const Particle> Particles() const { return {particles.data(), alive}; }

    const Color& StartColor() const { return startColor; }
    void SetStartColor(const Color& value) { startColor = value; }
    // The colour of the particles' trails over their lifetime and along the trail; a
    // single colour each (a one-colour gradient).
    const Color& TrailColorOverLifetime() const { return trailColorOverLifetime; }
    void SetTrailColorOverLifetime(const Color& value) { trailColorOverLifetime = value; }
    const Color& TrailColorOverTrail() const { return trailColorOverTrail; }
    void SetTrailColorOverTrail(const Color& value) { trailColorOverTrail = value; }

    void Update() override;

private:
    void PlaySelf();
    // Gives room for one burst of the current settings.
    void MakeRoom();

    ParticleSettings settings;
    MeshId particleMesh = MeshIdOf(settings.mesh);
    std::vector<Particle> particles; // capacity for one burst, reused by every Play()
    size_t alive = 0;
    Color startColor = Colors::White;
    Color trailColorOverLifetime = Colors::White;
    Color trailColorOverTrail = Colors::White;
    bool playing = false;
    int playCount = 0;
};

} // namespace Engine
