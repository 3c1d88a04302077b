#pragma once

#include "engine/content/ContentBound.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Velmora {

// How the "Ingame" scene looks, from content/look.json: the materials of its pieces and the
// particle artwork of its effects. The level records give the colours that change per level
// (background, ball groups); these are the rest.
struct LookContent {
    // Base materials; the scene copies what it changes.
    struct Materials {
        std::shared_ptr<Engine::Material> track, builderBall, destroyerBall, brick, brickShade, finish,
            player, obstacle, redLine, effectShell, shadow;
    };
    struct Effects {
        // The shrink burst and its debris (which takes the colour of what shrank the ball).
        Engine::ParticleSettings shrinkBurst, shrinkDebris;
        // The ball bursting and its debris, in the ball's colour.
        Engine::ParticleSettings explosion, explosionDebris;
        // One burst of confetti over the finish platform; the scene has several.
        Engine::ParticleSettings confetti;
    };
    Materials materials;
    Effects effects;
};

// What a look may ask for at most, checked at load.
inline constexpr Engine::ContentBound ParticlesPerBurstBound{2000, "particles per burst"};
inline constexpr Engine::ContentBound PaletteColorsBound{100, "palette colours"};
// The lists of materials and effects name each slot once; the bound only keeps a runaway list
// from being read at all.
inline constexpr Engine::ContentBound LookListBound{100, "records in a look list"};

// look.json as written: its lists name each material and effect once, in any order.
struct MaterialData {
    std::string name;
    std::string shader = "Lit";
    Engine::Color color = Engine::Colors::White;
};

template <class Visitor>
void Visit(MaterialData& material, Visitor& visit) {
    visit("name", material.name);
    visit("shader", material.shader);
    visit("color", material.color);
}

template <class Visitor>
void Visit(Engine::ParticleSettings& effect, Visitor& visit) {
    visit("count", effect.count);
    visit("lifetime", effect.lifetime);
    visit("lifetimeVariation", effect.lifetimeVariation);
    visit("speed", effect.speed);
    visit("direction", effect.direction);
    visit("spread", effect.spread);
    visit("gravity", effect.gravity);
    visit("drag", effect.drag);
    visit("size", effect.size);
    visit("spin", effect.spin);
    visit("mesh", effect.mesh);
    visit("trailTime", effect.trailTime);
    visit("palette", effect.palette, PaletteColorsBound);
}

struct EffectData {
    std::string name;
    Engine::ParticleSettings settings;
};

template <class Visitor>
void Visit(EffectData& effect, Visitor& visit) {
    visit("name", effect.name);
    Visit(effect.settings, visit);
}

struct LookData {
    std::vector<MaterialData> materials;
    std::vector<EffectData> effects;
};

template <class Visitor>
void Visit(LookData& look, Visitor& visit) {
    visit("materials", look.materials, LookListBound);
    visit("effects", look.effects, LookListBound);
}

// Throws Engine::ContentError naming the file, the record and the field on bad data; every
// material and effect must be given, once.
LookContent LoadLookContent(const std::filesystem::path& file);

} // namespace Velmora
