#pragma once

#include "engine/render/Material.h"

#include <memory>

namespace Velmora {

using MaterialRef = std::shared_ptr<Engine::Material>;

// The two ball materials of one colour group, made by the level builder.
class MaterialParamsConfiguration {
public:
    const MaterialRef& BuilderBallMaterial() const { return builderBallMaterial; }
    const MaterialRef& DestroyerBallMaterial() const { return destroyerBallMaterial; }

    void SetBuilderBallMaterial(MaterialRef value) { builderBallMaterial = std::move(value); }
    void SetDestroyerBallMaterial(MaterialRef value) { destroyerBallMaterial = std::move(value); }

private:
    MaterialRef builderBallMaterial;
    MaterialRef destroyerBallMaterial;
};

} // namespace Velmora
