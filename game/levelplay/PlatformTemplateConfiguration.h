#pragma once

#include "engine/core/EngineObject.h"
#include "game/levelplay/PlatformController.h"
#include "game/levelplay/PlatformDifficulty.h"

#include <vector>

namespace Velmora {

// The tile templates of one difficulty; one is picked at random for each tile.
struct PlatformTemplateConfiguration {
    Velmora::PlatformDifficulty platformDifficulty = Velmora::PlatformDifficulty::LEVEL_1;
    std::vector<Engine::Ref<PlatformController>> platformControllerTemplates;

    Velmora::PlatformDifficulty PlatformDifficulty() const { return platformDifficulty; }
    const std::vector<Engine::Ref<PlatformController>>& PlatformControllerTemplates() const {
        return platformControllerTemplates;
    }
};

} // namespace Velmora
