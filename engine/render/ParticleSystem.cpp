#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"

#include <vector>

namespace Engine {

void ParticleSystem::Play() {
    std::vector<ParticleSystem*> parts;
    Object().GetComponentsInChildren(parts, true);
    for (ParticleSystem* part : parts) {
        part->PlaySelf();
    }
}

} // namespace Engine
