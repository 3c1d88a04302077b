#pragma once

#include "engine/render/Material.h"

#include <memory>

namespace Velmora {

using MaterialRef = std::shared_ptr<Engine::Material>;

// The two ball materials of one colour group, made by the level builder.
struct MaterialParamsConfiguration {
    MaterialRef builderBallMaterial;
    MaterialRef destroyerBallMaterial;

    const MaterialRef& BuilderBallMaterial() const { return builderBallMaterial; }
    const MaterialRef& DestroyerBallMaterial() const { return destroyerBallMaterial; }
};

} // namespace Velmora
