#pragma once

#include "engine/content/ContentBound.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

#include <filesystem>
#include <memory>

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

// Throws Engine::ContentError naming the file, the record and the field on bad data; every
// material and effect must be given, once.
LookContent LoadLookContent(const std::filesystem::path& file);

} // namespace Velmora
